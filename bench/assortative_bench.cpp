// The whole Ok of the assortative matings window over 10000 generations, path
// linked: it must stay well under 0.2 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "assortative/ui/matrix_window.h"
#include "assortative/ui/mating_matrix_widget.h"
#include "common/ui/app_context.h"

namespace {

struct SilentDialogs : zelkor::ui::Dialogs {
  void message(const QString&, zelkor::ui::MessageIcon, const QString&) override {}
  QString input(const QString&, const QString&, const QString&) override { return {}; }
  QString save_file(const zelkor::ui::FilePrompt&) override { return {}; }
  QString open_file(const zelkor::ui::FilePrompt&) override { return {}; }
};

QApplication& application() {
  static int argc = 1;
  static char name[] = "assortative_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

void BM_MatrixOkTenThousandGenerations(benchmark::State& state) {
  application();
  SilentDialogs dialogs;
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
