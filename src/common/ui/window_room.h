#pragma once
// Room for the windows Qt draws. A window's backing store, its paints and a file
// dialog's thread take address space that a large run may have taken, and Qt then
// paints into nothing and crashes. So the workbench holds a reserve no run can take and
// lends it to each dialog, box, menu or tip while it shows and to each paint of the
// frame; a smaller one is kept for the box that says memory is short.
#include <QObject>
#include <QPointer>
#include <cstddef>
#include <vector>

#include "common/address_reserve.h"

class QMenu;
class QPoint;
class QWidget;

namespace zelkor::ui {

class Dialogs;

// What a window takes beyond what the workbench holds.
enum class WindowNeed { Box, ToolWindow, FileDialog };

class WindowRoom : public QObject {
 public:
  // Takes both reserves, as much as the limit leaves, and watches every top-level
  // window Qt shows of itself (menus, tips, the file dialog's own boxes) to lend it
  // the reserve too. Needs the application object.
  WindowRoom();
  ~WindowRoom() override;

  // The reserve given back for as long as it lives.
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&& other) noexcept;
    ~Lease();
    // False: there is not the room even with the reserve given back; show nothing.
    explicit operator bool() const { return room_ != nullptr; }

   private:
    friend class WindowRoom;
    Lease(WindowRoom* room, bool box) : room_(room), box_(box) {}
    WindowRoom* room_ = nullptr;
    bool box_ = false;
  };

  [[nodiscard]] Lease lend(WindowNeed need);
  // For a message box, which must show even when the window reserve is gone: the
  // box reserve too, then. Empty only when there is not even that.
  [[nodiscard]] Lease lend_for_message();
  // For a paint of the frame and its child windows: Qt's painter takes buffers as it
  // fills (a slanted line, a scale of 1.5) and crashes without them. Never empty.
  [[nodiscard]] Lease lend_for_painting();

  std::size_t window_reserve() const { return window_.held(); }
  std::size_t box_reserve() const { return box_.held(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Each window or paint that draws on a reserve holds a share of it: the first share
  // lent gives the reserve back to the system, the last one returned takes it back.
  void lend_share();
  void return_share();
  void lend_box_share();
  void return_box_share();
  void take_back_unlent();  // each reserve no one holds a share of

  AddressReserve box_;
  AddressReserve window_;
  int lent_ = 0;
  int box_lent_ = 0;
  bool file_dialog_shown_ = false;
  std::vector<QPointer<QWidget>> shown_;  // Qt's own windows holding the reserve
};

// The address space a window of that kind takes when it shows.
std::size_t window_need(WindowNeed need);

// Pops `menu` up at `at` when there is room to draw it; else says memory is short.
void show_popup(WindowRoom& room, Dialogs& dialogs, QMenu& menu, const QPoint& at);

}  // namespace zelkor::ui
