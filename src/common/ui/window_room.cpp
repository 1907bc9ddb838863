#include "common/ui/window_room.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <new>

#include "common/ui/memory_guard.h"

namespace zelkor::ui {

namespace {

constexpr std::size_t mib = std::size_t{1} << 20;

// The windows Qt shows of itself above the frame; the frame itself, shown once, keeps
// what it took.
bool lends_to(const QWidget& widget) {
  if (!widget.isWindow()) return false;
  switch (widget.windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Popup:
    case Qt::Tool:
    case Qt::ToolTip:
    case Qt::SplashScreen: return true;
    default: return false;
  }
}

}  // namespace

std::size_t window_need(WindowNeed need) {
  switch (need) {
    // A message box at scale 2 (its backing store, icon and text layout) takes about
    // 1 MiB.
    case WindowNeed::Box: return 2 * mib;
    // Qt's caches and buffers for the first paint of a tool window into the frame.
    case WindowNeed::ToolWindow: return 4 * mib;
    // The file dialog: the thread that reads the folder, and at scale 2 a backing store
    // of about 4 MiB, its model and the types of the files, and a box of its own
    // (overwrite?) on top.
    case WindowNeed::FileDialog: break;
  }
  return default_thread_stack() + 8 * mib;
}

WindowRoom::WindowRoom() : box_(window_need(WindowNeed::Box)), window_(window_need(WindowNeed::FileDialog)) {
  shown_.reserve(16);
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

WindowRoom::~WindowRoom() = default;

WindowRoom::Lease::Lease(Lease&& other) noexcept : room_(other.room_), box_(other.box_) { other.room_ = nullptr; }

WindowRoom::Lease& WindowRoom::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    Lease old(std::move(*this));
    room_ = other.room_;
    box_ = other.box_;
    other.room_ = nullptr;
  }
  return *this;
}

WindowRoom::Lease::~Lease() {
  if (!room_) return;
  if (box_) room_->return_box_share();
  room_->return_share();
}

WindowRoom::Lease WindowRoom::lend(WindowNeed need) {
  // The file dialog's thread leaves its stack to the next one (the system keeps it),
  // and the file types it read stay read: shown again it takes about 2 MiB at scale 2.
  const bool again = need == WindowNeed::FileDialog && file_dialog_shown_;
  lend_share();
  if (address_space_free(again ? 2 * window_need(WindowNeed::Box) : window_need(need))) {
    if (need == WindowNeed::FileDialog) file_dialog_shown_ = true;
    return Lease(this, false);
  }
  return_share();
  return {};
}

WindowRoom::Lease WindowRoom::lend_for_message() {
  const std::size_t need = window_need(WindowNeed::Box);
  lend_share();
  if (address_space_free(need)) return Lease(this, false);
  lend_box_share();
  if (address_space_free(need)) return Lease(this, true);
  return_box_share();
  return_share();
  return {};
}

WindowRoom::Lease WindowRoom::lend_for_painting() {
  lend_share();
  return Lease(this, false);
}

void WindowRoom::lend_share() {
  if (lent_++ == 0) window_.give_back();
}

void WindowRoom::return_share() {
  if (--lent_ == 0) take_back_unlent();
}

void WindowRoom::lend_box_share() {
  if (box_lent_++ == 0) box_.give_back();
}

void WindowRoom::return_box_share() {
  if (--box_lent_ == 0) take_back_unlent();
}

void WindowRoom::take_back_unlent() {
  // The box's reserve first: without it not even the shortage could be told.
  if (box_lent_ == 0) box_.take_back();
  if (lent_ == 0) window_.take_back();
}

bool WindowRoom::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (!lends_to(*widget)) return false;
  // A window deleted while shown returns its share now.
  const auto gone = std::remove_if(shown_.begin(), shown_.end(), [](const QPointer<QWidget>& w) { return !w; });
  for (auto it = gone; it != shown_.end(); ++it) return_share();
  shown_.erase(gone, shown_.end());
  const auto it = std::find(shown_.begin(), shown_.end(), widget);
  if (type == QEvent::Show && it == shown_.end() && shown_.size() < shown_.capacity()) {
    try {
      shown_.emplace_back(widget);
    } catch (const std::bad_alloc&) {
      return false;  // not followed; it draws on what is free
    }
    lend_share();
  } else if (type == QEvent::Hide && it != shown_.end()) {
    shown_.erase(it);
    return_share();
  }
  return false;
}

void show_popup(WindowRoom& room, Dialogs& dialogs, QMenu& menu, const QPoint& at) {
  const WindowRoom::Lease lease = room.lend(WindowNeed::Box);
  if (!lease) {
    tell_memory_shortage(dialogs, MemoryUse::Window);
    return;
  }
  menu.popup(at);  // the menu holds its own share until it hides
}

}  // namespace zelkor::ui
