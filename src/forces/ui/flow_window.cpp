/*
 * Reads the allele frequencies of two populations, their two migration rates and a generation
 * count, and passes them to flow_ok, which runs and draws into the picture and the shared Flow
 * module state. show_ok_outcome reports the outcome and sends each refusal to its box. After a
 * run, the last generation of each population is shown as p, P(AA), P(Aa) and P(aa) in two columns
 * coloured like the headings. Save File writes the module state through write_flow_file, and
 * flow_ever_run, cleared when the window is built, goes with it to the save dialog.
 */
#include "forces/ui/flow_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/memory_guard.h"
#include "common/ui/up_down.h"
#include "common/graph_tooltip.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/number_text.h"
#include "common/ui/picture_widget.h"
#include "forces/flow.h"
#include "forces/ui/ok_messages.h"

namespace zelkor::ui {

namespace {
// The label is 285 twips tall and the box starts right under it: top 240 puts the box at 525, and
// callers step top by 660 twips for each field.
QLineEdit* labelled_box(QWidget* parent, const char* label_name, const char* label, const char* name, int top,
                        const char* tip) {
  make_label(parent, label_name, QString::fromLatin1(label), {240, top, 2760, 285});
  QLineEdit* box = make_box(parent, name, {240, top + 285, 1800, 315});
  box->setToolTip(QString::fromLatin1(tip));
  return box;
}
}  // namespace

FlowWindow::FlowWindow(AppContext& ctx) : ToolWindow(ctx, {"frm_flow", QStringLiteral("Gene Flow"), 10320, 7440}) {
  p1_ = labelled_box(this, "Label1", "p Population 1 :", "txt_p1", 240,
                     "Enter the frequency of the allele A in population 1");
  p2_ = labelled_box(this, "Label2", "p Population 2 :", "txt_p2", 900, "Enter the frequency of allele A in population 2");
  m1_ = labelled_box(this, "Label3", "Immigration replacement rate m1", "txt_m1", 1560, "Migration rate from pop1 to pop2");
  m2_ = labelled_box(this, "Label4", "Immigration replacement rate m2", "txt_m2", 2220, "Migration rate from pop2 to pop1");
  generations_ = labelled_box(this, "Label5", "Generations to run", "txt_gen_flow", 2880, "Number of generations to run");
  // The box is read-only, so its count starts at 100 and changes only through the UpDown beside
  // it.
  generations_->setText(QStringLiteral("100"));
  generations_->setAlignment(Qt::AlignRight);
  generations_->setReadOnly(true);
  new UpDown(this, "UpDown1", generations_, {2040, 3165, 255, 315}, 1, 0, forces::max_generations, 10);

  QPushButton* ok_button = make_button(this, "cmd_ok", QStringLiteral("Ok"), {240, 3720, 2760, 495});
  ok_button->setToolTip(QStringLiteral("Click here to start"));

  QGroupBox* freqs = make_frame(this, "fra_freqs_flow", QString(), {240, 4320, 2760, 1650});
  QLabel* pop1 = make_label(freqs, "Label6", QStringLiteral("Population 1"), {780, 150, 960, 255});
  pop1->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
  QLabel* pop2 = make_label(freqs, "Label7", QStringLiteral("Population 2"), {1740, 150, 960, 255});
  pop2->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
  const char* rows[] = {"p", "P(AA)", "P(Aa)", "P(aa)"};
  const char* names[2][4] = {{"lbl_p1_p", "lbl_p1_p2", "lbl_p1_2pq", "lbl_p1_q2"},
                             {"lbl_p2_p", "lbl_p2_p2", "lbl_p2_2pq", "lbl_p2_q2"}};
  const char* row_names[] = {"Label8", "Label9", "Label10", "Label11"};
  // Rows start at 450 and are 285 twips apart (450, 735, 1020, 1305); population 1's values sit at
  // 780 and population 2's at 1740, under their coloured headings.
  for (int r = 0; r < 4; ++r) {
    const int top = 450 + r * 285;
    make_caption(freqs, row_names[r], QString::fromLatin1(rows[r]), {120, top, 660, 270});
    for (int pop = 0; pop < 2; ++pop) {
      values_[pop][r] = make_label(freqs, names[pop][r], QString(), {780 + pop * 960, top, 900, 270});
      set_sunken(values_[pop][r]);
    }
  }

  QPushButton* save_pic = make_button(this, "cmd_save_picture", QStringLiteral("Save Picture"), {240, 6060, 2760, 375});
  save_pic->setToolTip(QStringLiteral("Saves the picture in BMP format"));
  QPushButton* save = make_button(this, "cmd_save_file", QStringLiteral("Save File"), {240, 6510, 2760, 375});
  save->setToolTip(QStringLiteral("Saves the calculated values"));
  QPushButton* clear = make_button(this, "cmd_clear_screen", QStringLiteral("Clear Screen"), {240, 6960, 2760, 375});
  clear->setToolTip(QStringLiteral("Clears the screen"));

  picture_ = make_picture(this, "pct_flow", {3240, 240, 6840, 6960}, flow::flow_scale);
  picture_->setCursor(Qt::CrossCursor);
  picture_->setFont(QFont(QStringLiteral("Arial"), 8));

  ctx_.module<flow::Flow>().flow_ever_run = false;
  ctx_.help().assign(this, {{"txt_p1", 36}, {"txt_p2", 37}, {"txt_m1", 38}, {"txt_m2", 39}, {"txt_gen_flow", 17},
                            {"cmd_ok", 5}, {"cmd_save_picture", 6}, {"cmd_save_file", 7}, {"cmd_clear_screen", 8}});
  guarded_connect(ctx_, ok_button, &QPushButton::clicked, this, &FlowWindow::ok);
  guarded_connect(
      ctx_, save_pic, &QPushButton::clicked, this, [this] { save_picture_dialog(ctx_.dialogs(), *picture_); },
      MemoryUse::File);
  guarded_connect(ctx_, save, &QPushButton::clicked, this, &FlowWindow::save_file, MemoryUse::File);
  // Clear Screen empties only the picture; the value labels and the module state stay.
  guarded_connect(ctx_, clear, &QPushButton::clicked, picture_, &PictureWidget::clear);
  guarded_connect(ctx_, picture_, &PictureWidget::mouse_moved, this, [this](double x, double y) {
    picture_->setToolTip(QString::fromStdString(
        graph_tooltip::frequency(static_cast<float>(x), static_cast<float>(y), decimal_point())));
  });
}

// The generation count is read in single precision, while the other four fields are read as
// doubles.
void FlowWindow::ok() {
  flow::FlowInput in;
  in.p1 = read_number(p1_);
  in.p2 = read_number(p2_);
  in.m1 = read_number(m1_);
  in.m2 = read_number(m2_);
  in.generations = read_single(generations_);
  const flow::FlowOk run = flow::flow_ok(*picture_, ctx_.module<flow::Flow>(), prev_generations_, in);
  show_ok_outcome(ctx_.dialogs(), run, QStringLiteral("Flow"),
                  {{flow::FlowBox::p1, p1_},
                   {flow::FlowBox::p2, p2_},
                   {flow::FlowBox::m1, m1_},
                   {flow::FlowBox::m2, m2_},
                   {flow::FlowBox::generations, generations_}});
  // The values are refreshed only after a completed run, so a refused Ok leaves the last run's
  // values on show.
  if (run.ran) show_flow_values();
}

void FlowWindow::show_flow_values() {
  const flow::Flow& s = ctx_.module<flow::Flow>();
  // back() is each population's last generation; this is reached only after a run, which has
  // filled both vectors.
  const double finals[2] = {s.flow_p1.back(), s.flow_p2.back()};
  for (int pop = 0; pop < 2; ++pop) {
    const flow::FlowValues v = flow::flow_values(finals[pop]);
    const double shown[4] = {v.p, v.p_squared, v.two_pq, v.q_squared};
    // Each value is shown with four decimals.
    for (int r = 0; r < 4; ++r) values_[pop][r]->setText(formatted(shown[r], "0.0000"));
  }
}

void FlowWindow::save_file() {
  const flow::Flow& s = ctx_.module<flow::Flow>();
  save_file_dialog(ctx_.dialogs(), s.flow_ever_run, {},
                   [&](PrintZoneLayout& out) { flow::write_flow_file(out, s); });
}

}  // namespace zelkor::ui
