// A family of paths when an allocation fails, each one in turn, in a child process: the
// paths are drawn as with all the memory, or std::bad_alloc comes back with the picture
// as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pixel_lines.h"
#include "support/child_process.h"
#include "support/memory_cap.h"
#include "support/random_paths.h"

namespace zelkor {
namespace {

using test::allocations_of;
using test::in_children;
using test::throws_bad_alloc;

TEST(PixelLinesShortOfMemory, PathsAreAllDrawnOrNoneWhateverAllocationFails) {
  constexpr int width = 97, height = 61;
  constexpr std::size_t paths = 200, points = 60;
  const test::RandomPaths random_paths(paths, points);
  const PathPoints path = random_paths.points();
  const std::vector<std::uint32_t> earlier(width * height, 0xffffffff);
  std::vector<std::uint32_t> pixels = earlier;
  auto call = [&] {
    draw_pixel_polylines({pixels.data(), width, height, width}, {0, 0, width, height}, paths, points, path,
                         0xffff0000, 2, 4);
  };
  call();
  const std::vector<std::uint32_t> drawn = pixels;
  ASSERT_NE(drawn, earlier);
  pixels = earlier;
  const long count = allocations_of(call);
  EXPECT_EQ(in_children(count, [&](long k) -> std::string {
              pixels = earlier;
              const bool threw = throws_bad_alloc(k, call);
              if (threw && pixels != earlier) return "threw std::bad_alloc with the picture changed";
              if (!threw && pixels != drawn) return "other pixels";
              return {};
            }),
            "");
}

}  // namespace
}  // namespace zelkor
