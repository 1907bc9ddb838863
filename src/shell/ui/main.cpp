#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "shell/malloc_arenas.h"
#include "shell/thread_room.h"
#include "shell/ui/workbench.h"

int main(int argc, char* argv[]) {
  // Before QApplication starts Qt's own threads.
  zelkor::share_one_malloc_arena();
  // Room for Qt's threads: the window system's events, D-Bus, and the painter's.
  if (!zelkor::system_starts_threads(3)) {
    std::fprintf(stderr, "%s\n", qPrintable(zelkor::ui::painting_thread_refused));
    return EXIT_FAILURE;
  }
  QApplication app(argc, argv);
  zelkor::ui::Workbench workbench;
  // Without its painting thread the workbench has said so and ends here: at its end
  // QApplication would wait for that thread, which Qt's pool counts as running.
  if (!workbench.start()) std::quick_exit(EXIT_FAILURE);
  return app.exec();
}
