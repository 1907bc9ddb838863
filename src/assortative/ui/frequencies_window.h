#pragma once
// The "Frequencies" window: the last run of any assortative window against the
// generations. One window serves all of them.
#include <QPointer>

#include "common/ui/tool_window.h"

class QPushButton;

namespace zelkor::ui {

class PictureWidget;

class FrequenciesWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit FrequenciesWindow(AppContext& ctx);
  PictureWidget* picture() const { return pct_cartesian_; }
  // Clears the picture and draws the last run.
  void draw_last_run();

 private:
  PictureWidget* pct_cartesian_;
  QPushButton* close_;
};

// Module state: the one Frequencies window, while it is open.
struct FrequenciesWindows {
  QPointer<FrequenciesWindow> window;
};

// "Generate Cart. Graph": shows the window (creating it when it is not open) and
// draws the last run in it.
FrequenciesWindow& show_frequencies_graph(AppContext& ctx, QWidget* from);

}  // namespace zelkor::ui
