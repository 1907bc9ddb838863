#pragma once
// frm_markov: drift in one population as a Markov chain. Ok shows the transition
// matrix, the second Ok sets the starting state, each Start advances the state
// probabilities and draws them as bars.
#include <cstdint>
#include <vector>

#include "common/ui/tool_window.h"
#include "forces/markov.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QTableView;

namespace zelkor::ui {

class ChainGrid;
class PictureWidget;

class MarkovWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit MarkovWindow(AppContext& ctx);

  const std::vector<double>& state_probs() const { return state_probs_; }
  std::int64_t total_generations() const { return total_generations_; }

 private:
  void show_matrix();
  void choose_start();
  void start();
  void cancel();
  void cancel_restart();
  void warn(std::string_view text, QWidget* focus);

  QLineEdit* txt_n_;
  QPushButton* cmd_ok_;
  QLabel* lbl_size_;
  QComboBox* cmb_freq_;
  QStringListModel* start_list_;
  QPushButton* cmd_ok2_;
  QPushButton* cmd_cancel_;
  ChainGrid* vector_cells_;
  ChainGrid* matrix_cells_;
  QLineEdit* txt_gen_;
  QPushButton* cmd_start_;
  QPushButton* cmd_cancel2_;
  QLabel* lbl_rungen_;
  PictureWidget* pct_markov_;

  int n_states_ = 0;
  markov::TransitionMatrix trans_matrix_;
  std::vector<double> state_probs_;
  int step_generations_ = 0;
  // Counted in 64 bits: many Starts of up to 32767 generations each add up.
  std::int64_t total_generations_ = 0;
};

}  // namespace zelkor::ui
