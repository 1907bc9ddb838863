#pragma once
// The multiple-document frame mdi_main: the menus that open every tool window and
// write the modes, one instance per tool window.
#include <QMainWindow>
#include <QPointer>
#include <QWindow>

#include "common/ui/app_context.h"
#include "common/ui/tool_registry.h"
#include "common/ui/window_host.h"

class QMdiArea;
class QMdiSubWindow;

namespace zelkor::ui {

class MainWindow : public QMainWindow, public WindowHost {
  Q_OBJECT
 public:
  MainWindow(AppContext& ctx, ToolRegistry registry, QWidget* parent = nullptr);

  QMdiArea* mdi_area() const { return mdi_; }
  // The open tool window of that name, or nullptr.
  ToolWindow* tool(const QString& window_name) const;
  // Creates the window on first use (its load runs), shows it and brings it to the
  // front. nullptr when no window of that name is built or there is no room to draw it.
  ToolWindow* open_tool(const QString& window_name) override;
  QMdiSubWindow* add_child(QWidget* widget, Qt::WindowFlags flags) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_menus();
  QMdiSubWindow* sub_window_of(const QString& window_name) const;
  // add_child for a caller that holds the room the window draws in.
  QMdiSubWindow* frame_child(QWidget* widget, Qt::WindowFlags flags);

  // Menu handlers that write modes, in the order of their steps.
  void open_matrix(bool sterile);
  void open_drift(bool sel, bool hard, bool mut);
  void open_selection(bool freq_dependent);
  // Opens the window and has it take on the modes just written.
  void open_following_modes(const char* window_name);

  AppContext& ctx_;
  ToolRegistry registry_;
  QMdiArea* mdi_;
  // The native window whose exposes and resizes the frame takes with the room; null once
  // that window goes, so that a new one is filtered too, even at the same address.
  QPointer<QWindow> filtered_window_;
};

}  // namespace zelkor::ui
