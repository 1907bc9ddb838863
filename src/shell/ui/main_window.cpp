#include "shell/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPalette>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QWhatsThis>
#include <QWindow>

#include "common/ui/child_windows.h"
#include "common/ui/memory_guard.h"
#include "shell/ui/window_placement.h"

namespace zelkor::ui {

namespace {

struct Item {
  const char* caption;  // nullptr: a separator line
  const char* name;
  bool shown;
  std::function<void()> chosen;
};

// A scroll bar of the work area in the classic look: a raised thumb, darker than its
// dotted track, so that the block the eye takes for the thumb is the thumb even when it
// fills most of the track. Its length is the share of the children in view: the area
// would set its page to the children's whole extent.
class WorkAreaScrollBar : public QScrollBar {
 public:
  WorkAreaScrollBar(Qt::Orientation orientation, QAbstractScrollArea* area, QStyle* look)
      : QScrollBar(orientation, area), area_(area) {
    if (look) setStyle(look);
    QPalette pal = palette();
    pal.setColor(QPalette::Button, pal.color(QPalette::Midlight));
    setPalette(pal);
  }

 protected:
  void sliderChange(SliderChange change) override {
    if (change == SliderStepsChange) {
      const QSize view = area_->viewport()->size();
      const int extent = orientation() == Qt::Vertical ? view.height() : view.width();
      if (extent > 0 && pageStep() != extent) {
        setPageStep(extent);  // comes back here with the view's extent
        return;
      }
    }
    QScrollBar::sliderChange(change);
  }

 private:
  QAbstractScrollArea* area_;
};

}  // namespace

MainWindow::MainWindow(AppContext& ctx, ToolRegistry registry, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), registry_(std::move(registry)), mdi_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("mdi_main"));
  setWindowTitle(QStringLiteral("Zelkor 95/98/NT/2000/XP"));
  mdi_->setObjectName(QStringLiteral("mdi_area"));
  mdi_->setBackground(palette().window());
  // A child window larger than the work area (a small screen, a high scale factor)
  // must stay reachable.
  QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"));
  if (classic) classic->setParent(this);  // outlives the area and its bars
  mdi_->setHorizontalScrollBar(new WorkAreaScrollBar(Qt::Horizontal, mdi_, classic));
  mdi_->setVerticalScrollBar(new WorkAreaScrollBar(Qt::Vertical, mdi_, classic));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("StatusBar1"));
  setStatusBar(status);
  build_menus();

  // Shift+F1 enters What's-This mode; F1 shows the focused control's topic.
  auto* whats_this = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  guarded_connect(ctx_, whats_this, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });
  auto* help_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
  guarded_connect(ctx_, help_key, &QShortcut::activated, this, [] {
    QWidget* focus = QApplication::focusWidget();
    if (focus && !focus->whatsThis().isEmpty())
      QWhatsThis::showText(focus->mapToGlobal(focus->rect().center()), focus->whatsThis(), focus);
  });
}

void MainWindow::build_menus() {
  auto open = [this](const char* window) { return [this, window] { open_tool(QString::fromLatin1(window)); }; };
  auto add_menu = [this](const char* caption, const char* name, std::initializer_list<Item> items) {
    QMenu* menu = menuBar()->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    for (const Item& item : items) {
      QAction* action = item.caption ? menu->addAction(QString::fromLatin1(item.caption)) : menu->addSeparator();
      action->setObjectName(QString::fromLatin1(item.name));
      action->setVisible(item.shown);
      if (item.chosen) guarded_connect(ctx_, action, &QAction::triggered, this, item.chosen, MemoryUse::Window);
    }
  };
  // A menu-bar entry without items: choosing it is the action.
  auto add_entry = [this](const char* caption, const char* name, bool shown, std::function<void()> chosen) {
    QAction* action = menuBar()->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setVisible(shown);
    guarded_connect(ctx_, action, &QAction::triggered, this, std::move(chosen), MemoryUse::Window);
  };

  add_menu("Allele and Genotype Frequencies", "freqs_mnu",
           {{"Quantifying: 2 Alleles", "quantitwo_mnu", true, open("frm_quanti2")},
            {"Chi-square calculation: 2 Alleles", "mnu_chi", true, open("frm_chi")}});
  add_menu("Panmixia and Assortative matings", "mnu_assortative",
           {{"Autosomal", "mnu_autosomic", true, open("frm_panmixia")},
            {"X-linked", "mnu_xlinked", true, open("frm_xlinked")},
            {"De Finetti's Parabola", "mnu_parabola", true, open("frm_parabola")},
            {nullptr, "sep1", true, {}},
            {"Positive w/ dominance", "mnu_positive", true, open("frm_assortP")},
            {"Positive w/o dominance", "mnu_positiveWO", true, open("frm_assortN")},
            {"Negative (Dissassortative matings)", "mnu_negative", true, open("frm_assortD")},
            {"Forbidden", "mnu_assortative_forbidden", true, [this] { open_matrix(false); }},
            {"Sterile", "mnu_assortative_sterile", true, [this] { open_matrix(true); }}});
  add_menu("Linkage Disequilibrium", "linkage_mnu",
           {{"Linkage: 2 loci, 4 alleles", "twoloci_mnu", true, open("frm_linkage1")},
            {"Magnitude of D", "mnu_magD", true, open("frm_magD")}});
  add_menu("Drift", "mnu_drift",
           {{"Drift", "mnu_drift2", true, [this] { open_drift(false, false, false); }},
            {"Drift + \" Soft\" Selection", "mnu_drift_soft", true, [this] { open_drift(true, false, false); }},
            {"Drift + Mutation", "mnu_driftmut", true, [this] { open_drift(false, false, true); }},
            {"Drift + Mutation + \"Soft\" Selection", "mnu_driftmutsel", true,
             [this] { open_drift(true, false, true); }},
            {"Drift + \" Hard\" Selection", "mnu_drift_hard", false, [this] { open_drift(true, true, false); }},
            {nullptr, "sep2", true, {}},
            {"Markov Process", "mnu_markov", true, open("frm_markov")}});
  add_menu("Selection", "mnu_selection",
           {{"General Model", "mnu_general_sel", true, [this] { open_selection(false); }},
            {"Frequency dep. Selection", "mnu_frequency_sel", true, [this] { open_selection(true); }}});
  add_entry("Mutation", "mnu_mutation", true, open("frm_mutation"));
  add_menu("Gene Flow and Subdivision", "mnu_flow",
           {{"Gene Flow", "mnu_flowb", true, open("frm_flow")}, {"F statistics", "mnu_f", false, open("frm_fst")}});
  add_entry("Molecular Popoulation Genetics", "mnu_mol", false, open("frm_mol"));
}

// Every paint of the frame and its windows runs on the room given back. An update, now
// or queued, comes to the frame as an update request; a paint the system asks for (the
// frame shown again, restored, uncovered, resized) comes to its native window, which
// paints as it takes the event.
bool MainWindow::event(QEvent* event) {
  // The filter goes on each native window once, when it is made (the frame is told of a
  // new id then, and again when Qt gives the same window new flags). Installed anew it
  // would run ahead of the filters installed on the window since and, as it takes the
  // event, hide it from them; installed once, a later filter runs first, as Qt orders
  // filters, and the window still takes each event once, from this filter.
  if (event->type() == QEvent::WinIdChange && windowHandle() && windowHandle() != filtered_window_) {
    filtered_window_ = windowHandle();
    filtered_window_->installEventFilter(this);
  }
  if (event->type() != QEvent::UpdateRequest) return QMainWindow::event(event);
  const WindowRoom::Lease room = ctx_.window_room().lend_for_painting();
  return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != windowHandle() || (event->type() != QEvent::Expose && event->type() != QEvent::Resize))
    return QMainWindow::eventFilter(watched, event);
  const WindowRoom::Lease room = ctx_.window_room().lend_for_painting();
  watched->event(event);
  return true;
}

QMdiSubWindow* MainWindow::sub_window_of(const QString& window_name) const {
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == window_name) return sub;
  return nullptr;
}

ToolWindow* MainWindow::tool(const QString& window_name) const {
  QMdiSubWindow* sub = sub_window_of(window_name);
  return sub ? qobject_cast<ToolWindow*>(sub->widget()) : nullptr;
}

QMdiSubWindow* MainWindow::add_child(QWidget* widget, Qt::WindowFlags flags) {
  // The window's first paint fills Qt's caches and buffers, which Qt cannot do without
  // (it paints into nothing and crashes): without the room for them it is not shown.
  const WindowRoom::Lease room = ctx_.window_room().lend(WindowNeed::ToolWindow);
  if (!room) {
    tell_memory_shortage(ctx_.dialogs(), MemoryUse::Window);
    widget->deleteLater();  // the caller may still draw into it
    return nullptr;
  }
  return frame_child(widget, flags);
}

QMdiSubWindow* MainWindow::frame_child(QWidget* widget, Qt::WindowFlags flags) {
  QMdiSubWindow* sub = mdi_->addSubWindow(widget, flags);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setObjectName(widget->objectName() + QStringLiteral("_frame"));
  sub->show();
  keep_title_bar_in_view(*mdi_, *sub);
  return sub;
}

ToolWindow* MainWindow::open_tool(const QString& window_name) {
  if (QMdiSubWindow* sub = sub_window_of(window_name)) {
    sub->showNormal();
    mdi_->setActiveSubWindow(sub);
    sub->raise();
    return qobject_cast<ToolWindow*>(sub->widget());
  }
  // The load makes the pictures' images and the first paint fills Qt's caches: both on
  // the reserve given back, not on what a run has left, or the window is not built.
  const WindowRoom::Lease room = ctx_.window_room().lend(WindowNeed::ToolWindow);
  if (!room) {
    tell_memory_shortage(ctx_.dialogs(), MemoryUse::Window);
    return nullptr;
  }
  // A window whose load runs out of memory is not built: its parts go with it.
  ToolWindow* window = registry_.create(window_name, ctx_);
  if (!window) return nullptr;
  Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (window->has_minimize_button()) flags |= Qt::WindowMinimizeButtonHint;
  if (window->is_resizable()) flags |= Qt::WindowMaximizeButtonHint;
  if (window->has_help_button()) flags |= Qt::WindowContextHelpButtonHint;
  try {
    QMdiSubWindow* sub = frame_child(window, flags);
    if (!window->is_resizable()) sub->setFixedSize(sub->sizeHint());
    mdi_->setActiveSubWindow(sub);
  } catch (const std::bad_alloc&) {
    discard_child_window(window);  // nor one the frame could not take in
    throw;
  }
  return window;
}

void MainWindow::open_matrix(bool sterile) {
  // "Forbidden" writes the mode after opening, "Sterile" before: the order of the steps.
  if (sterile) ctx_.modes().sterile_mode = true;
  ToolWindow* w = open_tool(QStringLiteral("frm_assort"));
  if (!sterile) ctx_.modes().sterile_mode = false;
  if (!w) return;
  auto set = [w](const char* label, const char* text) {
    if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(label))) l->setText(QString::fromLatin1(text));
  };
  const char* kind = sterile ? "sterile" : "forbidden";
  set("lbl_assort1", sterile ? "fertile" : "allowed");
  set("lbl_assort2", kind);
  const QString guide = QStringLiteral("Choose the mating types that should be %1 in the population by "
                                       "clicking on the circles below").arg(QString::fromLatin1(kind));
  if (auto* l = w->findChild<QLabel*>(QStringLiteral("lbl_guide"))) l->setText(guide);
}

void MainWindow::open_following_modes(const char* window_name) {
  if (ToolWindow* w = open_tool(QString::fromLatin1(window_name))) w->follow_modes();
}

void MainWindow::open_drift(bool sel, bool hard, bool mut) {
  // Each item names its whole model: a mode it does not name is turned off.
  MenuModes& modes = ctx_.modes();
  modes.drift_sel_mode = sel;
  modes.drift_hard_mode = hard;
  modes.drift_mut_mode = mut;
  open_following_modes("frm_drift");
}

void MainWindow::open_selection(bool freq_dependent) {
  ctx_.modes().freq_dependent = freq_dependent;
  open_following_modes("frm_selection_general");
}

}  // namespace zelkor::ui
