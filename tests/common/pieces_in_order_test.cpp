/*
 * Checks that make_pieces_in_order calls the make callback for every index from 0 to count − 1,
 * each with an empty string, and passes each finished string to the take callback in index order.
 * The checks hold for any worker count, and when only some worker threads start. The held counter
 * rises when a piece is made and falls when it is taken, which bounds how many finished pieces
 * wait at once. An exception thrown by either callback comes back out of the call and stops
 * further work.
 */
#include "common/pieces_in_order.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/workers.h"

namespace zelkor {
namespace {

// Pieces that take uneven times to make still come in order, and no more than twice
// the workers are ever held.
TEST(PiecesInOrder, HandsOnEveryPieceInOrderWithFewHeld) {
  for (int workers : {1, 2, 3, 8}) {
    for (int pieces : {0, 1, 5, 200}) {
      std::atomic<int> held{0}, most{0};
      std::string all;
      make_pieces_in_order(
          pieces, workers,
          [&](int i, std::string& text) {
            EXPECT_TRUE(text.empty());
            // Every seventh piece is slowed, so later pieces finish first and must wait to be
            // taken in order.
            if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
            text = std::to_string(i) + ",";
            const int now = ++held;
            // Raises most to now unless it is already at least as high; compare_exchange_weak
            // reloads seen when it fails, so the loop retries against the latest maximum.
            for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
            }
          },
          [&](std::string_view text) {
            all.append(text);
            --held;
          });
      std::string expected;
      for (int i = 0; i < pieces; ++i) expected += std::to_string(i) + ",";
      EXPECT_EQ(all, expected) << workers << " workers";
      EXPECT_LE(most, 2 * workers) << workers << " workers";
    }
  }
}

// The threads that start make every piece, however few; with none this thread does.
TEST(PiecesInOrder, GoOnWithTheThreadsThatStart) {
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += std::to_string(i) + ",";
  for (int first_refused : {0, 1, 3, 100}) {
    RefuseThreadStarts refuse(first_refused);
    std::string all;
    make_pieces_in_order(
        300, 8,
        [](int i, std::string& text) {
          if (i % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
          text = std::to_string(i) + ",";
        },
        [&](std::string_view text) { all.append(text); });
    EXPECT_EQ(all, expected) << first_refused;
    // Thread starts stop being asked for after the first refusal. With first_refused 3, four are
    // asked; with 100, all 8 start.
    EXPECT_EQ(refuse.asked(), std::min(first_refused + 1, 8)) << first_refused;
  }
}

TEST(PiecesInOrder, AFailureStopsTheOthersAndComesBack) {
  for (int workers : {1, 4}) {
    std::atomic<int> made{0};
    EXPECT_THROW(make_pieces_in_order(
                     1000, workers,
                     [&](int i, std::string&) {
                       ++made;
                       if (i == 10) throw std::runtime_error("make");
                     },
                     [](std::string_view) {}),
                 std::runtime_error);
    // The failure at piece 10 must stop the run before all 1000 pieces are made.
    EXPECT_LT(made, 1000) << workers;

    int taken = 0;
    EXPECT_THROW(make_pieces_in_order(
                     1000, workers, [](int, std::string& text) { text = "x"; },
                     [&](std::string_view) {
                       if (++taken == 3) throw std::length_error("take");
                     }),
                 std::length_error);
    // Once take throws, it is not called again.
    EXPECT_EQ(taken, 3);
  }
}

}  // namespace
}  // namespace zelkor
