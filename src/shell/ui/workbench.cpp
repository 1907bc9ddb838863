#include "shell/ui/workbench.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <cstdio>

#include "common/twips.h"
#include "equilibria/ui/equilibrium_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/painting_thread.h"
#include "shell/ui/splash.h"
#include "shell/ui/tools.h"

namespace zelkor::ui {

void install_font_substitutes() {
  // Liberation Sans is metric-compatible with Arial, so layouts keep their sizes.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(8.25);
  QApplication::setFont(font);
}

Workbench::Workbench(Dialogs* dialogs, const QString& help_path) {
  install_font_substitutes();
  // Qt's accessibility bridge starts D-Bus's thread with the first window shown and
  // waits for ever if it is refused (the start's watch ends the workbench then). Started
  // first, it leaves a later refusal to the painting thread, which start() tells.
  QAccessible::isActive();
  painting_thread_refusal_ = keep_one_painting_thread();
  // The menus stay in the frame. A global menu bar would also ask Qt for a D-Bus
  // thread, whose refusal it waits out for ever.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  if (!dialogs) {
    qt_dialogs_ = std::make_unique<QtDialogs>();
    dialogs = qt_dialogs_.get();
  }
  // The help file is named before any tool window opens.
  ctx_ = std::make_unique<AppContext>(*dialogs, HelpTopics(help_path.isEmpty() ? default_help_path() : help_path));
  if (qt_dialogs_) qt_dialogs_->set_room(&ctx_->window_room());
  register_portrait_actions(*ctx_);
  main_ = std::make_unique<MainWindow>(*ctx_, all_tools());
  if (qt_dialogs_) qt_dialogs_->set_parent(main_.get());
  QApplication::setApplicationName(app_title);
  QApplication::setApplicationDisplayName(app_title);
}

Workbench::~Workbench() = default;

bool Workbench::start() {
  // Not in a box: its paint may share a large fill (a screen at scale 2) with the pool's
  // thread that never started, and wait for it for ever.
  if (!painting_thread_refusal_.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(painting_thread_refusal_));
    return false;
  }
  // Without a window manager "maximised" means nothing; cover the screen ourselves too.
  if (QScreen* screen = main_->screen()) main_->setGeometry(screen->availableGeometry());
  main_->showMaximized();
  auto* splash = new SplashWindow;
  QMdiSubWindow* sub = main_->add_child(splash, Qt::SubWindow | Qt::FramelessWindowHint);
  if (!sub) return true;  // no room to draw it, which add_child has said: the frame goes on without
  sub->setFixedSize(splash->size());
  sub->move(twips_to_px(255), twips_to_px(1410));
  main_->mdi_area()->setActiveSubWindow(sub);
  splash->setFocus();
  return true;
}

SplashWindow* Workbench::splash() const { return main_->findChild<SplashWindow*>(QStringLiteral("frm_initial")); }

}  // namespace zelkor::ui
