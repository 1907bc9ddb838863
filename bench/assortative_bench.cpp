// The whole Ok of the assortative matings window over 10000 generations, path
// linked: it must stay well under 0.2 s.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "assortative/ui/matrix_window.h"
#include "assortative/ui/mating_matrix_widget.h"
#include "common/ui/app_context.h"
#include "qt_app.h"

namespace {

void BM_MatrixOkTenThousandGenerations(benchmark::State& state) {
  zelkor::app();
  zelkor::SilentDialogs dialogs;
  zelkor::ui::AppContext ctx(dialogs, zelkor::ui::HelpTopics());
  zelkor::ui::MatrixWindow window(ctx);
  zelkor::assortative::MatrixCircles group1{};
  for (int cell : {1, 2, 4, 5, 9}) group1[cell - 1] = true;
  window.matrix()->set_circles(group1);
  window.panel().txt_gentorun->setText(QStringLiteral("10000"));
  window.panel().chk_points->setChecked(true);
  // Shown, so the progress bar and the triangle repaint as they do for the user.
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    window.panel().txt_d->setText(QStringLiteral("0.25"));
    window.panel().txt_h->setText(QStringLiteral("0.5"));
    window.panel().cmd_ok->click();
  }
  if (window.mating_group() != 1) state.SkipWithError("the group was not recognised");
}
BENCHMARK(BM_MatrixOkTenThousandGenerations)->Unit(benchmark::kMillisecond);

}  // namespace
