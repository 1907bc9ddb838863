#include <QApplication>

#include "shell/malloc_arenas.h"
#include "shell/ui/workbench.h"

int main(int argc, char* argv[]) {
  // Before QApplication starts Qt's own threads.
  zelkor::share_one_malloc_arena();
  QApplication app(argc, argv);
  zelkor::ui::Workbench workbench;
  workbench.start();
  return app.exec();
}
