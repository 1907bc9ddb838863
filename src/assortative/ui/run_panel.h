#pragma once
// The controls every assortative window shares: inputs, "Link points", buttons, the
// De Finetti triangle, the result tab and the progress bar. The panel is the run
// frame's view of its window.
#include <QImage>
#include <QWidget>
#include <array>

#include "assortative/run_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zelkor::ui {

class PictureWidget;

// The up-down control of "Generations to run": steps of 10 within 0 and 10000.
class GenerationsUpDown : public QWidget {
  Q_OBJECT
 public:
  static constexpr int step = 10, lowest = 0, highest = 10000;
  GenerationsUpDown(QWidget* parent, QLineEdit* buddy);
  void step_by(int steps);
  QToolButton* up() const { return up_; }
  QToolButton* down() const { return down_; }

 private:
  QLineEdit* buddy_;
  QToolButton* up_;
  QToolButton* down_;
};

class RunPanel : public assortative::RunView {
 public:
  // Bar positions the progress bar shows; a run repaints at most this many times.
  static constexpr int progress_steps = 200;

  explicit RunPanel(QWidget* window);

  QLineEdit* txt_d;
  QLineEdit* txt_h;
  QLineEdit* txt_gentorun;
  GenerationsUpDown* upd_gen_assort;
  QCheckBox* chk_points;
  QPushButton* cmd_ok;
  QPushButton* cmd_savepic;
  QPushButton* cmd_savefile;
  QPushButton* cmd_clear;
  QPushButton* cmd_cartesian;
  QPushButton* cmd_equilibrium;
  PictureWidget* pct_triangle;
  QTabWidget* sst_assortative;
  std::array<QLabel*, 5> values;  // lbl_value1 .. lbl_value5
  QProgressBar* pgb_status;

  // The number in "Generations to run".
  double generations() const;

  // What a run changes before it is kept: the picture and the progress bar (the labels
  // change last, all five together). Taken before a run and put back, with no memory,
  // when the run cannot be finished; the wait cursor goes too.
  struct Shown {
    QImage triangle;
    int bar;
  };
  Shown shown() const;
  void put_back(const Shown& shown);

  void start_progress(float value, float maximum) override;
  void set_progress(float value) override;
  void set_busy(bool busy) override;
  void show_genotype_freqs(double d, double h) override;
  Picture& triangle() override;

 private:
  int bar_position(float value) const;
  QWidget* window_;
  float maximum_ = 1;
};

}  // namespace zelkor::ui
