/*
 * Two windows for two-way mutation. MutationWindow reads p, the two rates and a generation count,
 * and hands them to mutation::mutation_ok, which draws the run and updates the shared Mutation
 * module and values_. It then shows the resulting messages and the final p and q. The equilibrium
 * button turns on only after a run that mutation_ok marks as ready. It draws the rates kept in
 * values_ into a single equilibrium window, held in a QPointer inside the context, which is reused
 * while it exists and remade after it is destroyed. save_file writes the same module state and
 * rates to a file.
 */
#include "forces/ui/mutation_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/child_windows.h"
#include "common/ui/memory_guard.h"
#include "common/ui/up_down.h"
#include "common/graph_tooltip.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/number_text.h"
#include "common/ui/picture_widget.h"
#include "forces/ui/ok_messages.h"

namespace zelkor::ui {

namespace {
// The one equilibrium window of the program run; it outlives the mutation window.
struct MutationEquilibriumWindows {
  // QPointer becomes null when the window is destroyed, so child_window_in can tell whether a new
  // one must be made.
  QPointer<MutationEquilibriumWindow> window;
};

QLabel* caption(QWidget* parent, const char* name, const char* text, const Twips& at) {
  QLabel* l = make_label(parent, name, QString::fromLatin1(text), at);
  l->setAlignment(Qt::AlignCenter);
  return l;
}
}  // namespace

MutationEquilibriumWindow::MutationEquilibriumWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_mutequi", QStringLiteral("Mutation - Equilibrium"), 6300, 5400, false, false, false}) {
  picture_ = make_picture(this, "pct_delta", {120, 120, 6060, 5160}, mutation::delta_scale);
  picture_->setFont(QFont(QStringLiteral("Arial"), 8));
  // Only the x position is used for the tooltip; y is ignored.
  guarded_connect(ctx_, picture_, &PictureWidget::mouse_moved, this, [this](double x, double) {
    picture_->setToolTip(
        QString::fromStdString(graph_tooltip::mutation_equilibrium(static_cast<float>(x), decimal_point())));
  });
}

MutationWindow::MutationWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_mutation", QStringLiteral("Mutation"), 9840, 6780}) {
  make_label(this, "Label1", QStringLiteral("p"), {240, 300, 300, 285});
  p_ = make_box(this, "txt_p", {600, 240, 1800, 315});
  p_->setToolTip(QStringLiteral("Enter the frequency of allele A "));

  make_label(this, "Label2", QStringLiteral("Mutation rates"), {240, 780, 2160, 285});
  caption(this, "Label3", ">", {1200, 1080, 600, 255});
  caption(this, "Label4", "A", {240, 1560, 300, 285});
  rate_m_ = make_box(this, "txt_rate_m", {600, 1320, 1800, 315});
  rate_m_->setToolTip(QStringLiteral("Mutation rate of A->a"));
  rate_v_ = make_box(this, "txt_rate_v", {600, 1740, 1800, 315});
  rate_v_->setToolTip(QStringLiteral("Mutation rate of a->A"));
  caption(this, "Label5", "a", {2400, 1560, 300, 285});
  caption(this, "Label6", "<", {1200, 2100, 600, 255});

  make_label(this, "Label7", QStringLiteral("Generations to run"), {240, 2520, 2160, 285});
  generations_ = make_box(this, "txt_gen", {240, 2820, 1800, 315}, QStringLiteral("100"));
  generations_->setAlignment(Qt::AlignRight);
  generations_->setToolTip(QStringLiteral("Number of generations to run"));
  new UpDown(this, "UpDown1", generations_, {2040, 2820, 255, 315}, 10, 0, forces::max_generations);

  QPushButton* ok_button = make_button(this, "cmd_ok", QStringLiteral("Ok"), {240, 3360, 2055, 495});
  ok_button->setToolTip(QStringLiteral("Click here to start"));

  freqs_ = make_frame(this, "frm_mut_freqs", QString(), {240, 3960, 2055, 1035});
  lbl_p_ = make_label(freqs_, "lbl_p", QString(), {600, 210, 1335, 315});
  make_caption_beside(freqs_, "Label8", QStringLiteral("p = "), {120, 240, 480, 285}, lbl_p_);
  lbl_q_ = make_label(freqs_, "lbl_q", QString(), {600, 600, 1335, 315});
  make_caption_beside(freqs_, "Label9", QStringLiteral("q = "), {120, 630, 480, 285}, lbl_q_);
  set_sunken(lbl_p_);
  set_sunken(lbl_q_);
  freqs_->hide();

  equilibrium_ = make_button(this, "cmd_equilibrium", QStringLiteral("Equilibrium"), {240, 5160, 2055, 375});
  equilibrium_->setToolTip(QStringLiteral("Displays the equilibrium graph"));
  equilibrium_->setEnabled(false);
  QPushButton* save_pic = make_button(this, "cmd_save_pic", QStringLiteral("Save Picture"), {240, 5640, 2055, 375});
  save_pic->setToolTip(QStringLiteral("Saves the picture in a BMP file"));
  QPushButton* save = make_button(this, "cmd_savefile", QStringLiteral("Save File"), {240, 6120, 2055, 375});
  save->setToolTip(QStringLiteral("Save calculated values in an ASCII file"));

  picture_ = make_picture(this, "pct_mutation", {2760, 240, 6840, 6300}, mutation::mutation_scale);
  picture_->setCursor(Qt::CrossCursor);
  picture_->setFont(QFont(QStringLiteral("Arial"), 9));

  // save_file passes this flag to save_file_dialog, so each newly opened window starts as though
  // no run had been made.
  ctx_.module<mutation::Mutation>().mut_ever_run = false;
  ctx_.help().assign(this, {{"txt_p", 35}, {"txt_rate_m", 31}, {"txt_rate_v", 32}, {"txt_gen", 17}, {"cmd_ok", 5},
                            {"cmd_save_pic", 6}, {"cmd_savefile", 7}});
  guarded_connect(ctx_, ok_button, &QPushButton::clicked, this, &MutationWindow::ok);
  guarded_connect(
      ctx_, save_pic, &QPushButton::clicked, this, [this] { save_picture_dialog(ctx_.dialogs(), *picture_); },
      MemoryUse::File);
  guarded_connect(ctx_, save, &QPushButton::clicked, this, &MutationWindow::save_file, MemoryUse::File);
  guarded_connect(ctx_, equilibrium_, &QPushButton::clicked, this, &MutationWindow::equilibrium);
  guarded_connect(ctx_, picture_, &PictureWidget::mouse_moved, this, [this](double x, double y) {
    picture_->setToolTip(QString::fromStdString(
        graph_tooltip::frequency(static_cast<float>(x), static_cast<float>(y), decimal_point())));
  });
}

void MutationWindow::ok() {
  mutation::MutationInput in;
  in.p = read_number(p_);
  in.u = read_number(rate_m_);
  in.v = read_number(rate_v_);
  in.generations = read_single(generations_);
  auto& state = ctx_.module<mutation::Mutation>();
  // mutation_ok draws on picture_ and updates state and values_. The outcome it returns carries
  // the messages, the refused boxes, whether the run happened and whether the equilibrium graph
  // may be drawn.
  const mutation::MutationOk run = mutation::mutation_ok(*picture_, state, values_, in);
  // The messages and the emptying of refused boxes happen before the ran check, so a refused input
  // is still reported.
  show_ok_outcome(ctx_.dialogs(), run, QStringLiteral("Mutation"),
                  {{mutation::MutationBox::p, p_},
                   {mutation::MutationBox::rate_m, rate_m_},
                   {mutation::MutationBox::rate_v, rate_v_},
                   {mutation::MutationBox::generations, generations_}});
  if (!run.ran) return;
  show_mutation_values();
  // The button is only ever enabled here, so once on it stays on for later runs.
  if (run.equilibrium_ready) equilibrium_->setEnabled(true);
}

void MutationWindow::show_mutation_values() {
  // q is shown as 1 − p. A final p of 0.25 gives q 0.75, both written with eight decimals.
  const double p = mutation::final_p(ctx_.module<mutation::Mutation>());
  freqs_->show();
  lbl_p_->setText(formatted(p, "0.00000000"));
  lbl_q_->setText(formatted(1 - p, "0.00000000"));
}

void MutationWindow::save_file() {
  const auto& state = ctx_.module<mutation::Mutation>();
  save_file_dialog(ctx_.dialogs(), state.mut_ever_run, {}, [&](PrintZoneLayout& out) {
    // The file takes the rates from values_, which mutation_ok fills, so it describes the last
    // run.
    mutation::write_mutation_file(out, state, values_.mut_rate_m, values_.mut_rate_v);
  });
}

MutationEquilibriumWindow* MutationWindow::equilibrium() {
  // Reuses the open equilibrium window or creates one with this window as its source, then redraws
  // it with the last run's rates each time.
  MutationEquilibriumWindow& window =
      child_window_in(ctx_.module<MutationEquilibriumWindows>().window, ctx_, this);
  mutation::draw_mutation_equilibrium(*window.picture(), values_.mut_rate_m, values_.mut_rate_v, decimal_point());
  return &window;
}

}  // namespace zelkor::ui
