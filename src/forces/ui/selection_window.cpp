/*
 * A selection window that works in two modes, chosen by ctx_.modes().freq_dependent: plain
 * selection with fitness values W1 to W3, or frequency-dependent selection driven by t.
 * start_afresh resets every widget for one mode. follow_modes calls it, and closes the graph
 * windows, when the mode has changed since the window last showed it. ok reads the starting
 * genotype frequencies and settings, runs the selection on a copy of the shared Selection state
 * and draws it, and keeps the copy only if both succeed. It then fills the pre- and post-selection
 * tabs. The Cartesian and Delta q buttons draw the kept state in windows held by the
 * SelectionGraphs module, through show_graph_of_run.
 */
#include "forces/ui/selection_window.h"

#include <QCloseEvent>
#include <QTabWidget>

#include "common/ui/child_windows.h"
#include "common/ui/memory_guard.h"
#include "common/ui/value_labels.h"
#include "common/ui/up_down.h"
#include "common/graph_tooltip.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/genotype_input.h"
#include "common/ui/number_text.h"
#include "forces/selection.h"

namespace zelkor::ui {

namespace {

QLabel* caption(QWidget* parent, const char* text, const Twips& at) {
  return make_label(parent, "", QString::fromLatin1(text), at);
}

// Uses the explicit length, so the text need not end in a null byte.
QString latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// One tab of results: the five captions and their value labels.
std::array<QLabel*, 5> value_tab(QTabWidget* tabs, const QString& title, const char* const names[5]) {
  // The tab widget takes ownership of the page when it is added.
  auto* page = new QWidget;
  tabs->addTab(page, title);
  const char* captions[5] = {"P(AA) = ", "P(Aa) = ", "P(aa) =", "p = ", "q = "};
  const Twips at[5] = {{840, 120, 1200, 300}, {840, 480, 1200, 300}, {840, 840, 1200, 300},
                       {3120, 120, 1200, 300}, {3120, 480, 1200, 300}};
  std::array<QLabel*, 5> labels{};
  for (int i = 0; i < 5; ++i) {
    // Each caption sits 720 to the left of its value label. A label at left 840 gets a caption
    // from 120, and one at 3120 gets a caption from 2400.
    make_caption(page, "", QString::fromLatin1(captions[i]), {at[i].left - 720, at[i].top, 720, at[i].height});
    // names must hold five entries, in the same D, H, R, p, q order that value_texts produces.
    labels[i] = make_label(page, names[i], {}, at[i]);
    set_sunken(labels[i]);
  }
  return labels;
}

using ValueTexts = std::array<QString, 5>;

// Formats D, H, R, p and q with five decimals, in the order the tab labels were made.
ValueTexts value_texts(const selection::Values& v) {
  const double values[5] = {v.d, v.h, v.r, v.p, v.q};
  ValueTexts texts;
  for (int i = 0; i < 5; ++i) texts[i] = formatted(values[i], "0.00000");
  return texts;
}

void show_values(const std::array<QLabel*, 5>& labels, const ValueTexts& texts) {
  for (int i = 0; i < 5; ++i) labels[i]->setText(texts[i]);
}

// Draws a graph of the last run in its window, created at first use. A drawing that
// cannot be finished leaves the window as it was: a new one is closed, an open one
// gets its picture back.
template <class Window, class Draw>
void show_graph_of_run(AppContext& ctx, QPointer<Window>& slot, QWidget* from, Draw draw) {
  // The old picture is copied only when a window already exists; a fresh window has nothing to
  // restore.
  const bool fresh = !slot;
  const QImage before = fresh ? QImage() : slot->picture()->image();
  Window& w = child_window_in(slot, ctx, from);
  try {
    draw(*w.picture());
  } catch (const std::bad_alloc&) {
    if (fresh)
      discard_child_window(&w);
    else
      w.picture()->put_back(before);
    // The bad_alloc is rethrown after the undo, so the failure still reaches the caller.
    throw;
  }
}

}  // namespace

SelectionWindow::SelectionWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_selection_general", QStringLiteral("Selection"), 10755, 5835}) {
  const char* w_names[3] = {"txt_w1", "txt_w2", "txt_w3"};
  const char* w_captions[3] = {"W1", "W2", "W3"};
  for (int i = 0; i < 3; ++i) {
    // The three fitness boxes are spaced 1560 apart. For example, i = 2 gives left 3240, with the
    // box at 3660.
    const int left = 120 + i * 1560;
    txt_w_[i] = make_box(this, w_names[i], {left + 420, 120, 1020, 315});
    make_caption_beside(this, nullptr, QString::fromLatin1(w_captions[i]), {left, 165, 420, 300}, txt_w_[i]);
  }
  fra_t_ = make_frame(this, "fra_t", {}, {120, 480, 1860, 615});
  txt_t_ = make_box(fra_t_, "txt_t", {540, 195, 1020, 315});
  make_caption_beside(fra_t_, nullptr, QStringLiteral("t"), {120, 240, 300, 300}, txt_t_);
  fra_t_->hide();

  txt_d_ = make_box(this, "txt_d", {840, 1260, 1200, 315});
  make_caption_beside(this, nullptr, QStringLiteral("P(AA)"), {120, 1305, 700, 300}, txt_d_);
  txt_d_->setToolTip(QStringLiteral("Enter the frequency of AA individuals"));
  txt_h_ = make_box(this, "txt_h", {840, 1680, 1200, 315});
  make_caption_beside(this, nullptr, QStringLiteral("P(Aa)"), {120, 1725, 700, 300}, txt_h_);
  txt_h_->setToolTip(QStringLiteral("Enter the frequency of Aa individuals"));
  txt_gentorun_ = make_box(this, "txt_gentorun", {3840, 1260, 720, 315});
  make_caption_beside(this, nullptr, QStringLiteral("Generations to run"), {2280, 1305, 1560, 300}, txt_gentorun_);
  txt_gentorun_->setToolTip(QStringLiteral("Number of generations to run"));
  new UpDown(this, "UpDown1", txt_gentorun_, {4560, 1260, 255, 315}, 10, 0,
             static_cast<int>(selection::max_generations));

  QPushButton* cmd_ok = make_button(this, "cmd_ok", QStringLiteral("Ok"), {120, 2220, 1500, 375});
  cmd_ok->setToolTip(QStringLiteral("Click here to start"));
  QPushButton* cmd_save_picture =
      make_button(this, "cmd_save_picture", QStringLiteral("Save Picture"), {1740, 2220, 1500, 375});
  cmd_save_picture->setToolTip(QStringLiteral("Saves the picture in a BMP file"));
  QPushButton* cmd_save_file = make_button(this, "cmd_save_file", QStringLiteral("Save File"), {3360, 2220, 1500, 375});
  cmd_save_file->setToolTip(QStringLiteral("Saves the calculated values in an ASCII file"));
  cmd_save_file->setEnabled(false);  // the window writes no file
  cmd_cartesian_ = make_button(this, "cmd_cartesian", QStringLiteral("Cartesian Graph"), {120, 2700, 2310, 375});
  cmd_cartesian_->setToolTip(QStringLiteral("Plots the Cartesian graph"));
  // The graph buttons stay off until ok keeps a run, since both draw the kept Selection state.
  cmd_cartesian_->setEnabled(false);
  cmd_delta_ = make_button(this, "cmd_delta", QStringLiteral("Delta q"), {2550, 2700, 2310, 375});
  cmd_delta_->setToolTip(QStringLiteral("Shows Delta q graph"));
  cmd_delta_->setEnabled(false);

  sst_selection_ = new QTabWidget(this);
  sst_selection_->setObjectName(QStringLiteral("sst_selection"));
  place(sst_selection_, {120, 3240, 4740, 1620});
  const char* pre_names[5] = {"lbl_pred", "lbl_preh", "lbl_prer", "lbl_prep", "lbl_preq"};
  const char* post_names[5] = {"lbl_postd", "lbl_posth", "lbl_postr", "lbl_postp", "lbl_postq"};
  pre_ = value_tab(sst_selection_, QStringLiteral("Pre Selection Values"), pre_names);
  post_ = value_tab(sst_selection_, QStringLiteral("Post Selection Values"), post_names);

  pct_triangle_ = make_picture(this, "pct_triangle", {5040, 120, 5595, 5595}, triangle_scale);

  ctx_.help().assign(this, {{"txt_d", 1}, {"txt_h", 10}, {"txt_w1", 28}, {"txt_w2", 29}, {"txt_w3", 30},
                            {"txt_t", 34}, {"txt_gentorun", 17}, {"cmd_ok", 5}, {"cmd_save_picture", 6},
                            {"cmd_save_file", 7}, {"cmd_cartesian", 40}});
  // Sets up the widgets for the mode the context is in when the window opens.
  start_afresh(ctx_.modes().freq_dependent);

  guarded_connect(ctx_, cmd_ok, &QPushButton::clicked, this, &SelectionWindow::ok);
  guarded_connect(
      ctx_, cmd_save_picture, &QPushButton::clicked, this,
      [this] { save_picture_dialog(ctx_.dialogs(), *pct_triangle_); }, MemoryUse::File);
  guarded_connect(ctx_, cmd_cartesian_, &QPushButton::clicked, this, [this] {
    // Draws from the module state that ok replaced last, not from the boxes as they are now.
    show_graph_of_run(ctx_, ctx_.module<SelectionGraphs>().cartesian, this, [this](PictureWidget& picture) {
      selection::plot_selection_cartesian(picture, ctx_.module<selection::Selection>(), decimal_point());
    });
  });
  guarded_connect(ctx_, cmd_delta_, &QPushButton::clicked, this, [this] {
    show_graph_of_run(ctx_, ctx_.module<SelectionGraphs>().delta, this, [this](PictureWidget& picture) {
      const selection::Selection& s = ctx_.module<selection::Selection>();
      // The Delta q graph uses only the three fitness values of the kept run.
      selection::plot_delta_q(picture, s.sel_w1, s.sel_w2, s.sel_w3, decimal_point());
    });
  });
}

void SelectionWindow::follow_modes() {
  const bool freq_dependent = ctx_.modes().freq_dependent;
  // Only a real change of mode resets the window, so calling this again in the same mode keeps the
  // inputs and results.
  if (freq_dependent != freq_dependent_shown_) {
    // The graphs show the other model's run, which the switch leaves behind.
    SelectionGraphs& graphs = ctx_.module<SelectionGraphs>();
    if (graphs.cartesian) close_child_window(graphs.cartesian);
    if (graphs.delta) close_child_window(graphs.delta);
    start_afresh(freq_dependent);
  }
  if (freq_dependent) txt_t_->setFocus();  // t stands at the top: the first box to fill
}

void SelectionWindow::start_afresh(bool freq_dependent) {
  freq_dependent_shown_ = freq_dependent;
  setWindowTitle(freq_dependent ? QStringLiteral("Frequency Dependent Selection") : QStringLiteral("Selection"));
  for (QLineEdit* box : txt_w_) {
    // The fitness values come from t: the boxes only show them, greyed and out of the tab order.
    box->setReadOnly(freq_dependent);
    box->setText(freq_dependent ? QStringLiteral("0") : QString());
    // The grey look comes from the Midlight colour used as the box background. The plain model
    // gets the default palette back through QPalette().
    QPalette greyed = palette();
    greyed.setColor(QPalette::Base, greyed.color(QPalette::Midlight));
    box->setPalette(freq_dependent ? greyed : QPalette());
    // Click focus keeps the read-only boxes out of the tab order while still letting them be
    // clicked.
    box->setFocusPolicy(freq_dependent ? Qt::ClickFocus : Qt::StrongFocus);
  }
  fra_t_->setVisible(freq_dependent);
  for (QLineEdit* box : {txt_t_, txt_d_, txt_h_}) box->clear();
  txt_gentorun_->setText(QStringLiteral("100"));
  // The Delta q button exists only for the plain model.
  cmd_delta_->setVisible(!freq_dependent);
  cmd_cartesian_->setEnabled(false);
  cmd_delta_->setEnabled(false);
  pct_triangle_->clear();
  sst_selection_->setCurrentIndex(0);
  for (QLabel* label : pre_) label->clear();
  for (QLabel* label : post_) label->clear();
  (freq_dependent ? txt_t_ : txt_w_[0])->setFocus();  // the first box of the model
}

void SelectionWindow::closeEvent(QCloseEvent* event) {
  // Resets the mode on close. A window opened later then starts in plain selection, because the
  // constructor reads this flag.
  ctx_.modes().freq_dependent = false;
  ToolWindow::closeEvent(event);
}

void SelectionWindow::ok() {
  selection::Selection& state = ctx_.module<selection::Selection>();
  // The raw entries are kept so that check_genotype_freqs can set the error code when
  // read_checked_genotypes refuses them.
  const double d0 = read_number(txt_d_), h0 = read_number(txt_h_);
  // The error code is cleared first, so it reflects only this Ok.
  state.sel_input_error = 0;
  const std::optional<genotype_freqs> start = read_checked_genotypes(ctx_.dialogs(), txt_d_, txt_h_);
  if (!start) {
    // The empty message sink means this call only records the error in state.sel_input_error and
    // shows no message.
    check_genotype_freqs(d0, h0, state.sel_input_error, [](std::string_view) {});
    return;
  }

  const bool freq_dependent = ctx_.modes().freq_dependent;
  selection::SelectionInput in;
  in.d0 = start->D;
  in.h0 = start->H;
  in.w1 = read_single(txt_w_[0]);
  in.w2 = read_single(txt_w_[1]);
  in.w3 = read_single(txt_w_[2]);
  in.generations = read_single(txt_gentorun_);
  in.freq_dependent = freq_dependent;
  // The generation count is checked before t is read, and a refusal empties only that box.
  if (!selection::generations_in_range(in.generations)) {
    ctx_.dialogs().message(latin1(selection::messages::generations), MessageIcon::Warning);
    txt_gentorun_->clear();
    txt_gentorun_->setFocus();
    return;
  }
  // t is read only in frequency-dependent mode; the plain model leaves in.t as built.
  if (freq_dependent) in.t = read_number(txt_t_);

  // The run, its drawing and its texts are made whole before anything is kept or shown,
  // so a run without a defined path, or without the memory, leaves the last one as it was.
  selection::Selection next = state;
  // run_selection fills next. A returned failure is shown as a warning, and state and the window
  // stay as they were.
  if (const selection::RunFailure failure = selection::run_selection(in, next)) {
    ctx_.dialogs().message(QString::fromStdString(failure.message()), MessageIcon::Warning);
    return;
  }
  const std::size_t last = selection::shown_generation(next);
  const ValueTexts post = value_texts(selection::post_values(next, last));
  const ValueTexts pre = value_texts(selection::pre_values(next, last));
  // In frequency-dependent mode the boxes show the fitness values of the run, and only when at
  // least one generation was made. Only the first three texts are used.
  const bool fitness_shown = freq_dependent && next.sel_generations >= 1;
  const ValueTexts fitness =
      fitness_shown ? ValueTexts{plain(next.sel_w1), plain(next.sel_w2), plain(next.sel_w3)} : ValueTexts{};
  // Kept so that a drawing that runs out of memory can be undone before the bad_alloc is rethrown;
  // state is not replaced in that case.
  const QImage before = pct_triangle_->image();
  try {
    selection::draw_selection_run(*pct_triangle_, next);
  } catch (const std::bad_alloc&) {
    pct_triangle_->put_back(before);
    throw;
  }
  // The run is kept only after its drawing has finished. The boxes, tabs and graph buttons follow
  // only after that.
  state = std::move(next);
  if (fitness_shown)
    for (int i = 0; i < 3; ++i) txt_w_[i]->setText(fitness[i]);
  show_values(post_, post);
  show_values(pre_, pre);
  cmd_cartesian_->setEnabled(true);
  cmd_delta_->setEnabled(true);
}

CartSelectionWindow::CartSelectionWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_cart_selection", QStringLiteral("Frequencies"), 6195, 4935, false}) {
  pct_cartesian_ = make_picture(this, "pct_cartesian", {120, 120, 5955, 4155}, selection::cartesian_scale);
  pct_cartesian_->setCursor(Qt::CrossCursor);
  // The legend colours name the curves; the last one uses its own blue instead of a named colour.
  colored_label(pct_cartesian_, QStringLiteral("p"), {60, 300, 600, 240}, colors::black);
  colored_label(pct_cartesian_, QStringLiteral("P(AA)"), {60, 540, 600, 240}, colors::red);
  colored_label(pct_cartesian_, QStringLiteral("P(Aa)"), {60, 780, 600, 240}, colors::green);
  colored_label(pct_cartesian_, QStringLiteral("P(aa)"), {60, 1020, 600, 240}, Rgb{0, 0, 192});
  colored_label(pct_cartesian_, QStringLiteral("Generations"), {4080, 3840, 960, 240}, colors::black);
  guarded_connect(ctx_, pct_cartesian_, &PictureWidget::mouse_moved, this, [this](double x, double y) {
    pct_cartesian_->setToolTip(QString::fromStdString(
        graph_tooltip::frequency(static_cast<float>(x), static_cast<float>(y), decimal_point())));
  });
  QPushButton* close = make_button(this, "Command1", QStringLiteral("Close"), {4800, 4410, 1275, 375});
  // Closes through close_child_window rather than close().
  guarded_connect(ctx_, close, &QPushButton::clicked, this, [this] { close_child_window(this); });
}

DeltaQWindow::DeltaQWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_deltaq", QStringLiteral("Delta q"), 6195, 4395, false}) {
  pct_delta_ = make_picture(this, "pct_delta", {120, 120, 5955, 3435}, selection::delta_scale);
  pct_delta_->setCursor(Qt::CrossCursor);
  caption(this, "Legend:", {120, 3660, 900, 255});
  colored_label(this, QStringLiteral("\u25CF"), {1080, 3660, 240, 255}, colors::blue);
  caption(this, "Stable equilibrium point", {1380, 3660, 2400, 255});
  colored_label(this, QStringLiteral("\u25CF"), {1080, 3960, 240, 255}, colors::red);
  caption(this, "Unstable equilibrium point", {1380, 3960, 2400, 255});
  guarded_connect(ctx_, pct_delta_, &PictureWidget::mouse_moved, this, [this](double x, double y) {
    // The Delta q tooltip also takes the height of delta_scale, along with the pointer position.
    pct_delta_->setToolTip(QString::fromStdString(graph_tooltip::delta_q(
        static_cast<float>(x), static_cast<float>(y), static_cast<float>(selection::delta_scale.height),
        decimal_point())));
  });
}

}  // namespace zelkor::ui
