#include "shell/ui/workbench.h"

#include <QApplication>
#include <QFont>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QThreadPool>

#include "common/twips.h"
#include "equilibria/ui/equilibrium_window.h"
#include "shell/ui/main_window.h"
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

namespace {
// Qt's painter shares a large fill among the threads of the global pool, which starts
// them when a fill needs them and ends them after 30 s idle. A start the system refuses
// (its thread limit reached while a run's workers hold theirs) loses that share, and the
// painter waits for it for ever. One pool thread, started by the first paint and kept,
// is never asked for again.
void keep_one_painting_thread() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(1);
  pool->setExpiryTimeout(-1);
}
}  // namespace

Workbench::Workbench(Dialogs* dialogs, const QString& help_path) {
  install_font_substitutes();
  keep_one_painting_thread();
  if (!dialogs) {
    qt_dialogs_ = std::make_unique<QtDialogs>();
    dialogs = qt_dialogs_.get();
  }
  // The help file is named before any tool window opens.
  ctx_ = std::make_unique<AppContext>(*dialogs, HelpTopics(help_path.isEmpty() ? default_help_path() : help_path));
  register_portrait_actions(*ctx_);
  main_ = std::make_unique<MainWindow>(*ctx_, all_tools());
  if (qt_dialogs_) qt_dialogs_->set_parent(main_.get());
  QApplication::setApplicationName(app_title);
  QApplication::setApplicationDisplayName(app_title);
}

Workbench::~Workbench() = default;

void Workbench::start() {
  // Without a window manager "maximised" means nothing; cover the screen ourselves too.
  if (QScreen* screen = main_->screen()) main_->setGeometry(screen->availableGeometry());
  main_->showMaximized();
  auto* splash = new SplashWindow;
  QMdiSubWindow* sub = main_->add_child(splash, Qt::SubWindow | Qt::FramelessWindowHint);
  sub->setFixedSize(splash->size());
  sub->move(twips_to_px(255), twips_to_px(1410));
  main_->mdi_area()->setActiveSubWindow(sub);
  splash->setFocus();
}

SplashWindow* Workbench::splash() const { return main_->findChild<SplashWindow*>(QStringLiteral("frm_initial")); }

}  // namespace zelkor::ui
