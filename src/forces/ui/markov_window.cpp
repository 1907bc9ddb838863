/*
 * A window that runs genetic drift in one population as a Markov chain, in three steps that must
 * come in order. show_matrix reads the population size, sizes trans_matrix_ and fills the list of
 * starting frequencies. choose_start turns the chosen entry into state_probs_. Each start then
 * advances a copy of those probabilities by the given number of generations. Every step builds its
 * new values and drawing first and changes the window's state only when with_memory reports that
 * the work finished. The two ChainGrid views are given trans_matrix_ and state_probs_, so they
 * show whatever those members hold after each step.
 */
#include "forces/ui/markov_window.h"

#include <QComboBox>
#include <QStringListModel>

#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/memory_guard.h"
#include "common/ui/number_text.h"
#include "forces/ui/chain_grid.h"

namespace zelkor::ui {

namespace {

// Uses the explicit length of the view, so the text need not end in a null byte.
QString latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MarkovWindow::MarkovWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_markov", QStringLiteral("Markov process"), 11745, 10230, true, false, false}) {
  // The widgets hidden or disabled here are turned on later by show_matrix and choose_start. This
  // is what makes the user go through size, starting state and run in that order.
  QGroupBox* fra_size = make_frame(this, "fra_size", QStringLiteral("Population size"), {120, 60, 2640, 855});
  txt_n_ = make_box(fra_size, "txt_n", {120, 360, 1200, 315});
  txt_n_->setToolTip(QStringLiteral("Enter the population size"));
  cmd_ok_ = make_button(fra_size, "cmd_ok", QStringLiteral("Ok"), {1560, 330, 855, 375});
  cmd_ok_->setToolTip(QStringLiteral("Click here to start"));
  lbl_size_ = make_label(this, "lbl_size", {}, {2880, 60, 4575, 855});

  cmb_freq_ = new QComboBox(this);
  cmb_freq_->setObjectName(QStringLiteral("cmb_freq"));
  place(cmb_freq_, {7620, 120, 1455, 315});
  cmb_freq_->setMaxVisibleItems(20);
  // The combo box reads its entries from this model. show_matrix replaces the whole list with a
  // single setStringList call.
  start_list_ = new QStringListModel(this);  // filled in one step, after the rest is made
  cmb_freq_->setModel(start_list_);
  cmb_freq_->hide();
  cmd_ok2_ = make_button(this, "cmd_ok2", QStringLiteral("Ok"), {9180, 90, 855, 375});
  cmd_ok2_->setToolTip(QStringLiteral("Click here after you select frequency state at generation 0"));
  cmd_ok2_->hide();
  cmd_cancel_ = make_button(this, "cmd_cancel", QStringLiteral("Cancel"), {10140, 90, 1455, 375});
  cmd_cancel_->setToolTip(QStringLiteral("Cancel run"));
  cmd_cancel_->hide();

  make_label(this, "", QStringLiteral("Probabilities vector"), {120, 1020, 2640, 255});
  // Both grids get the window's own trans_matrix_ and state_probs_ members. Replacing or swapping
  // those members is how show_matrix, choose_start and start change what the grids show.
  vector_cells_ = new ChainGrid(ChainGrid::Kind::Vector, trans_matrix_, state_probs_, this);
  make_chain_view(this, "grd_vector", {120, 1290, 2640, 4215}, vector_cells_);
  make_label(this, "", QStringLiteral("Transition matrix"), {2880, 1020, 4575, 255});
  matrix_cells_ = new ChainGrid(ChainGrid::Kind::Matrix, trans_matrix_, state_probs_, this);
  make_chain_view(this, "grd_matrix", {2880, 1290, 8745, 4215}, matrix_cells_);

  pct_markov_ = make_picture(this, "pct_markov", {120, 5700, 7455, 4215}, markov::chart_scale);

  QGroupBox* fra_run = make_frame(this, "fra_run", {}, {7740, 5640, 3885, 2535});
  make_label(fra_run, "", QStringLiteral("Generations to run"), {120, 300, 1935, 255})->setAlignment(Qt::AlignRight);
  txt_gen_ = make_box(fra_run, "txt_gen", {2160, 255, 1095, 315}, QStringLiteral("1"));
  txt_gen_->setAlignment(Qt::AlignRight);
  txt_gen_->setToolTip(QStringLiteral("Enter the number of generations to run"));
  txt_gen_->setEnabled(false);
  cmd_start_ = make_button(fra_run, "cmd_start", QStringLiteral("Start"), {120, 780, 1575, 375});
  cmd_start_->setEnabled(false);
  cmd_cancel2_ = make_button(fra_run, "cmd_cancel2", QStringLiteral("Cancel / Restart"), {1800, 780, 1935, 375});
  cmd_cancel2_->setToolTip(QStringLiteral("Cancel run and restarts"));
  cmd_cancel2_->setEnabled(false);
  make_label(fra_run, "", QStringLiteral("Total number of genererations run:"), {120, 1380, 3615, 255});
  lbl_rungen_ = make_label(fra_run, "lbl_rungen", QStringLiteral("0"), {2160, 1740, 1095, 315});
  lbl_rungen_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  set_sunken(lbl_rungen_);

  QPushButton* cmd_save_picture =
      make_button(this, "cmd_save_picture", QStringLiteral("Save Picture"), {7740, 8400, 1815, 495});
  cmd_save_picture->setToolTip(QStringLiteral("Save picture in a BMP file"));
  QPushButton* cmd_save_file = make_button(this, "cmd_save_file", QStringLiteral("Save File"), {9810, 8400, 1815, 495});
  cmd_save_file->setToolTip(QStringLiteral("Save calculated value in a ASCII file"));
  // The button stays disabled for the whole life of the window.
  cmd_save_file->setEnabled(false);  // the window writes no file

  ctx_.help().assign(this, {{"cmd_ok", 5}, {"cmd_save_picture", 6}, {"cmd_save_file", 7}, {"txt_gen", 17},
                            {"txt_n", 33}});
  // Draws the empty chart frame so the picture is not blank before the first Ok.
  markov::draw_frame(*pct_markov_, true);

  guarded_connect(ctx_, cmd_ok_, &QPushButton::clicked, this, &MarkovWindow::show_matrix);
  guarded_connect(ctx_, cmd_ok2_, &QPushButton::clicked, this, &MarkovWindow::choose_start);
  guarded_connect(ctx_, cmd_start_, &QPushButton::clicked, this, &MarkovWindow::start);
  guarded_connect(ctx_, cmd_cancel_, &QPushButton::clicked, this, &MarkovWindow::cancel);
  guarded_connect(ctx_, cmd_cancel2_, &QPushButton::clicked, this, &MarkovWindow::cancel_restart);
  guarded_connect(
      ctx_, cmd_save_picture, &QPushButton::clicked, this,
      [this] { save_picture_dialog(ctx_.dialogs(), *pct_markov_); }, MemoryUse::File);
}

// Shows text as a warning, empties focus only when it is a QLineEdit, and always moves the focus
// to it. A combo box passed here keeps its entries. focus must not be null.
void MarkovWindow::warn(std::string_view text, QWidget* focus) {
  ctx_.dialogs().message(latin1(text), MessageIcon::Warning);
  if (auto* box = qobject_cast<QLineEdit*>(focus)) box->clear();
  focus->setFocus();
}

void MarkovWindow::show_matrix() {
  const double population = read_number(txt_n_);
  // The list is emptied before the size is checked, so a refused size also leaves no stale
  // starting states.
  cmb_freq_->clear();
  const markov::StateCount count = markov::state_count(population);
  // A size that is too large gets an icon-less message and leaves the entry untouched. A size that
  // is too small goes through warn, which empties txt_n_ and puts the focus back in it.
  if (count.check == markov::SizeCheck::TooLarge) {
    ctx_.dialogs().message(latin1(markov::messages::too_large), MessageIcon::None);
    return;
  }
  if (count.check == markov::SizeCheck::TooSmall) {
    warn(markov::messages::too_small, txt_n_);
    return;
  }
  // The new chain, its texts and its ticks are made before the window changes: without
  // the memory for them the window stays as it was. What is left is Qt's own few steps.
  const int s = count.states;
  // Copy of the current chart. The second lambda puts it back if drawing the frame or ticks cannot
  // finish.
  const QImage chart = pct_markov_->image();
  QString size_text;
  QStringList starts;
  markov::TransitionMatrix matrix;
  const bool made = with_memory(
      ctx_.dialogs(), MemoryUse::Action,
      [&] {
        size_text = QStringLiteral("There are ") + whole_text(s) +
                    QStringLiteral(" states possible for this population.Select the starting frequency from the "
                                   "drop down box and click the Ok button. Insert the number of generations to "
                                   "run and click Start to generate the graph.");
        // One list entry per state, each written with four decimals. The entry's index is the k
        // that choose_start later passes to start_vector.
        for (double x : markov::start_frequencies(s)) starts << formatted(x, "0.0000");
        matrix = markov::TransitionMatrix(s);
        markov::draw_frame(*pct_markov_, false);
        markov::draw_ticks(*pct_markov_, s);
      },
      [&] { pct_markov_->put_back(chart); });
  if (!made) return;
  n_states_ = s;
  trans_matrix_ = std::move(matrix);  // the grids read it: they take the new size at once
  matrix_cells_->show_states(s);
  vector_cells_->show_states(s);
  lbl_size_->setText(size_text);
  start_list_->setStringList(starts);
  // With index -1, pressing the second Ok without picking an entry takes the k < 0 branch in
  // choose_start.
  cmb_freq_->setCurrentIndex(-1);  // no state is chosen until the user picks one
  cmb_freq_->show();
  cmd_ok2_->show();
  cmd_ok_->setEnabled(false);
  cmd_cancel_->show();
  cmd_cancel_->setEnabled(true);
  cmd_ok2_->setEnabled(true);
  cmb_freq_->setFocus();
  // The size is locked while a chain is set up. cancel and cancel_restart unlock it.
  txt_n_->setReadOnly(true);
}

void MarkovWindow::choose_start() {
  // The index into the list filled by show_matrix. It must be below n_states_, which holds as long
  // as that list is the one built for the current matrix.
  const int k = cmb_freq_->currentIndex();
  if (k < 0) {
    warn(markov::messages::no_start, cmb_freq_);
    return;
  }
  const QImage chart = pct_markov_->image();
  std::vector<double> probs;
  const bool made = with_memory(
      ctx_.dialogs(), MemoryUse::Action,
      [&] {
        // The starting vector is built in a local and only swapped into state_probs_ after the
        // chart is drawn. A failure therefore leaves the previous probabilities in place.
        probs = markov::start_vector(n_states_, k);
        pct_markov_->clear();
        markov::draw_bars(*pct_markov_, probs);
        markov::draw_frame(*pct_markov_, true);
      },
      [&] { pct_markov_->put_back(chart); });
  if (!made) return;
  state_probs_.swap(probs);
  vector_cells_->show_start(k);
  cmd_start_->setEnabled(true);
  txt_gen_->setEnabled(true);
  cmd_ok2_->setEnabled(false);
  // Cancel is disabled once a start is chosen. From here on only Cancel / Restart leaves the run.
  cmd_cancel_->setEnabled(false);
  txt_gen_->setFocus();
  cmd_cancel2_->setEnabled(true);
}

void MarkovWindow::start() {
  int g = 0;
  // step_generations checks the typed value and writes the count into g. When it returns false,
  // the box is emptied through warn and nothing else changes.
  if (!markov::step_generations(read_number(txt_gen_), g)) {
    warn(markov::messages::generations, txt_gen_);
    return;
  }
  // The next state and its total are made before the window changes; a chart that cannot
  // be finished is put back. Without the memory the window keeps the last generation.
  const QImage chart = pct_markov_->image();
  std::vector<double> probs;
  QString total;
  const bool made = with_memory(
      ctx_.dialogs(), MemoryUse::Run,
      [&] {
        // The total text is built before the early return, so a count of zero or less still gets
        // its label. For example, total 10 with g 5 gives "15".
        total = whole_text(total_generations_ + g);
        if (g <= 0) return;
        // The generations are advanced on a copy, so state_probs_ stays as the last shown
        // generation until the swap below.
        probs = state_probs_;
        markov::advance(trans_matrix_, probs, g);
        // Nothing repaints during a Start, so only its last generation is shown.
        pct_markov_->clear();
        markov::draw_frame(*pct_markov_, true);
        markov::draw_ticks(*pct_markov_, n_states_);
        markov::draw_bars(*pct_markov_, probs);
      },
      [&] { pct_markov_->put_back(chart); });
  if (!made) return;
  if (g > 0) {
    state_probs_.swap(probs);
    vector_cells_->show_probabilities();
  }
  // The counters change only after with_memory succeeds, so they always agree with the chart and
  // grids.
  step_generations_ = g;
  total_generations_ += g;
  lbl_rungen_->setText(total);
}

// Leaves the chosen size's matrix, n_states_ and state_probs_ in their members; the next Ok
// replaces them. It clears the grid texts and chart and redraws the bare frame.
void MarkovWindow::cancel() {
  cmb_freq_->clear();
  cmd_ok2_->setEnabled(false);
  cmd_ok_->setEnabled(true);
  txt_n_->setReadOnly(false);
  pct_markov_->clear();
  matrix_cells_->clear_texts();
  vector_cells_->clear_texts();
  cmd_cancel_->setEnabled(false);
  markov::draw_frame(*pct_markov_, false);
}

// Unlike cancel, this also empties the size entry, turns the run controls off and sets the
// generation total back to zero. It leaves the chart as it is.
void MarkovWindow::cancel_restart() {
  cmd_ok_->setEnabled(true);
  txt_n_->setReadOnly(false);
  txt_n_->clear();
  txt_gen_->setEnabled(false);
  cmd_start_->setEnabled(false);
  cmd_cancel2_->setEnabled(false);
  total_generations_ = 0;
  lbl_rungen_->setText(QStringLiteral("0"));
  matrix_cells_->clear_texts();
  vector_cells_->clear_texts();
  cmb_freq_->clear();
  txt_n_->setFocus();
}

}  // namespace zelkor::ui
