#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "shell/malloc_settings.h"
#include "shell/ui/start_refusals.h"
#include "shell/ui/workbench.h"

int main(int argc, char* argv[]) {
  // Before QApplication starts Qt's own threads.
  zelkor::use_one_malloc_arena_and_fixed_mmap_threshold();
  // A thread start refused from here on, between the check below and the frame
  // shown, ends the workbench with its cause instead of leaving it waiting.
  zelkor::ui::StartWatch watch;
  // Without room for Qt's start it could neither draw nor say so in a window.
  if (const QString refusal = zelkor::ui::refusal_to_start(); !refusal.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(refusal));
    return EXIT_FAILURE;
  }
  QApplication app(argc, argv);
  zelkor::ui::Workbench workbench;
  // Without its painting thread the workbench has said so and ends here: at its end
  // QApplication would wait for that thread, which Qt's pool counts as running.
  if (!workbench.start()) std::quick_exit(EXIT_FAILURE);
  watch.end();
  return app.exec();
}
