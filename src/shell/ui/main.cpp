#include <QApplication>

#include "shell/ui/workbench.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  zelkor::ui::Workbench workbench;
  workbench.start();
  return app.exec();
}
