// The paths of the largest drift run (3 million segments) drawn into the window's
// picture, against the same paths drawn as painter polylines. The picture has the
// screen's device pixel ratio: run with QT_SCALE_FACTOR=2 for a HiDPI screen.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <vector>

#include "common/ui/picture_widget.h"
#include "largest_drift.h"

using namespace zelkor;

namespace {

// The drift window's paths picture: 6795 x 5175 twips.
constexpr int picture_width = 453, picture_height = 345;

void BM_DriftPaths(benchmark::State& bench) {
  bench::offscreen_app();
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

// The same paths as one painter polyline a population, on an image of the same size.
void BM_DriftPathsAsPainterPolylines(benchmark::State& bench) {
  QApplication& app = bench::offscreen_app();
  const drift::GeneDrift& state = bench::largest_drift_run();
  const qreal dpr = app.devicePixelRatio();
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
