// The paths of the largest drift run (3 million segments) drawn into the window's
// picture, against the same paths drawn as painter polylines. The picture has the
// screen's device pixel ratio: run with QT_SCALE_FACTOR=2 for a HiDPI screen.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>
#include <vector>

#include "common/pixel_lines.h"
#include "common/workers.h"

#include "common/ui/picture_widget.h"
#include "largest_drift.h"
#include "qt_bench.h"

using namespace zelkor;

namespace {

// The drift window's paths picture: 6795 x 5175 twips.
constexpr int picture_width = 453, picture_height = 345;

void BM_DriftPaths(benchmark::State& bench) {
  app();
  const drift::GeneDrift& state = bench::largest_drift_run();
  ui::PictureWidget picture(nullptr, drift::paths_scale(drift::paths_scale_width(state.drift_generations)));
  picture.resize(picture_width, picture_height);
  picture.clear();
  for (auto _ : bench) drift::plot_drift_paths(picture, state, drift::generation_step(state.drift_generations));
  bench.counters["dpr"] = picture.image().devicePixelRatio();
  bench.counters["ns_per_segment"] = benchmark::Counter(
      3e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DriftPaths)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();

// The line writer alone on a buffer of the picture's size at the screen's pixel ratio;
// the argument is the number of workers, 0 for one a processor.
void BM_DriftPathsLineWriter(benchmark::State& bench) {
  QApplication& application = app();
  const drift::GeneDrift& state = bench::largest_drift_run();
  const qreal dpr = application.devicePixelRatio();
  const int width = static_cast<int>(picture_width * dpr), height = static_cast<int>(picture_height * dpr);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xffffffff);
  const int gens = state.drift_generations;
  const UserScale scale = drift::paths_scale(drift::paths_scale_width(gens));
  const PixelMapping map{scale.left, scale.top, width / scale.width, height / scale.height};
  std::vector<double> xs(gens + 1);
  for (int g = 0; g <= gens; ++g) xs[g] = g * drift::generation_step(gens);
  int workers = static_cast<int>(bench.range(0));
  if (workers == 0) workers = machine_workers();
  for (auto _ : bench) {
    draw_pixel_polylines({pixels.data(), width, height, width}, map, state.drift_populations, xs.size(),
                         [&](std::size_t j, double* px, double* py) {
                           std::copy(xs.begin(), xs.end(), px);
                           for (int g = 0; g <= gens; ++g) py[g] = 1 - state.p_at(static_cast<int>(j), g);
                         },
                         0xff000000, static_cast<int>(std::lround(dpr)), workers);
  }
  bench.counters["workers"] = workers;
  bench.counters["dpr"] = dpr;
}
BENCHMARK(BM_DriftPathsLineWriter)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->UseRealTime();

// The same paths as one painter polyline a population, on an image of the same size.
void BM_DriftPathsAsPainterPolylines(benchmark::State& bench) {
  QApplication& application = app();
  const drift::GeneDrift& state = bench::largest_drift_run();
  const qreal dpr = application.devicePixelRatio();
  QImage image(QSize(picture_width, picture_height) * dpr, QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::white);
  const int gens = state.drift_generations;
  const UserScale scale = drift::paths_scale(drift::paths_scale_width(gens));
  const float step = drift::generation_step(gens);
  QPolygonF path(gens + 1);
  for (auto _ : bench) {
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    for (int j = 0; j < state.drift_populations; ++j) {
      float x = 0;
      for (int g = 0; g <= gens; ++g, x += step)
        path[g] = {(x - scale.left) / scale.width * picture_width,
                   (1 - state.p_at(j, g) - scale.top) / scale.height * picture_height};
      painter.drawPolyline(path);
    }
  }
  bench.counters["dpr"] = dpr;
}
BENCHMARK(BM_DriftPathsAsPainterPolylines)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();

}  // namespace
