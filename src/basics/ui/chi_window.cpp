/*
 * Builds the window that tests three genotype counts against Hardy-Weinberg proportions, and
 * connects its Ok, Clear and Save Values buttons. Ok reads the count boxes and passes them to
 * chi_square::run. It then either shows the refusal or fills the result boxes, copying each shown
 * value into shown_. Save writes shown_ together with the counts as they stand in the boxes at
 * saving time. Clear empties the boxes and shown_ but keeps ever_run_, so a save after Clear still
 * writes a report, of zeros.
 */
#include "basics/ui/chi_window.h"

#include <QLineEdit>

#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/memory_guard.h"
#include "common/ui/number_text.h"

namespace zelkor::ui {

namespace {
// Output boxes are read-only and right-aligned, each with its own tool tip.
QLineEdit* result_box(QWidget* parent, const char* name, const Twips& at, const char* tip) {
  QLineEdit* box = make_box(parent, name, at);
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignRight);
  box->setToolTip(QString::fromLatin1(tip));
  return box;
}
}  // namespace

// Positions and sizes are in twips.
ChiWindow::ChiWindow(AppContext& ctx) : ToolWindow(ctx, {"frm_chi", QStringLiteral("Chi-Square: 2 Alleles"), 10335, 4215}) {
  QGroupBox* main = make_frame(this, "fra_main", {}, {240, 240, 3135, 3135});
  make_label(main, "Label1", QStringLiteral("Enter the observed number of individuals for each genotype:"),
             {120, 240, 2895, 495});
  const char* genotypes[] = {"N(AA)", "N(Aa)", "N(aa)"};
  const char* count_names[] = {"txt_1", "txt_2", "txt_3"};
  const char* count_tips[] = {"Enter the absolute number of AA individuals",
                              "Enter the aboslute number of Aa individuals",
                              "Enter the absolute number of aa individuals"};
  // Count rows start at 960 and are 480 apart, each captioned with its genotype.
  for (int k = 0; k < 3; ++k) {
    const int top = 960 + 480 * k;
    counts_[k] = make_box(main, count_names[k], {1080, top, 1575, 315});
    make_caption_beside(main, nullptr, QString::fromLatin1(genotypes[k]), {240, top + 30, 735, 285}, counts_[k]);
    counts_[k]->setToolTip(QString::fromLatin1(count_tips[k]));
  }
  QPushButton* ok_button = make_button(main, "cmd_ok", QStringLiteral("Ok"), {240, 2520, 1215, 375});
  ok_button->setToolTip(QStringLiteral("Click here to start"));
  QPushButton* clear_button = make_button(main, "cmd_clear", QStringLiteral("Clear"), {1680, 2520, 1215, 375});

  QGroupBox* results = make_frame(this, "fra_results", QStringLiteral("Results"), {3600, 240, 6495, 3135});
  make_label(results, nullptr, QStringLiteral("Observed"), {780, 360, 1095, 285});
  make_label(results, nullptr, QStringLiteral("Expected"), {1980, 360, 1095, 285});
  make_label(results, nullptr, QStringLiteral("Chi-square"), {5160, 360, 1215, 285});
  const char* rows[] = {"P(AA)", "P(Aa)", "P(aa)"};
  const char* obs[] = {"txt_obs1", "txt_obs2", "txt_obs3"};
  const char* exp[] = {"txt_Exp1", "txt_Exp2", "txt_Exp3"};
  const char* expn[] = {"txt_ExpN1", "txt_ExpN2", "txt_ExpN3"};
  const char* chi[] = {"txt_chi1", "txt_chi2", "txt_chi3"};
  // Result rows start at 720, also 480 apart; the N(..) captions sit beside the expected number
  // boxes.
  for (int k = 0; k < 3; ++k) {
    const int top = 720 + 480 * k;
    observed_[k] = result_box(results, obs[k], {780, top, 1095, 315}, "Observed number of individuals");
    make_caption_beside(results, nullptr, QString::fromLatin1(rows[k]), {120, top + 30, 615, 285}, observed_[k]);
    expected_[k] = result_box(results, exp[k], {1980, top, 1095, 315}, "Expected number of individuals");
    expected_n_[k] = result_box(results, expn[k], {3840, top, 1215, 315}, "Expected number of individuals");
    make_caption_beside(results, nullptr, QString::fromLatin1(genotypes[k]), {3180, top + 30, 615, 285}, expected_n_[k]);
    partial_[k] = result_box(results, chi[k], {5160, top, 1215, 315}, "Partial Chi-square value");
  }
  total_n_ = result_box(results, "txt_totalExp", {3840, 2160, 1215, 315}, "Total number of individuals - Expected");
  make_caption_beside(results, nullptr, QStringLiteral("Total"), {3180, 2190, 615, 285}, total_n_);
  total_ = result_box(results, "txt_totalchi", {5160, 2160, 1215, 315}, "Total Chi-square value");
  make_label(results, nullptr, QString::fromLatin1(chi_square::critical_note), {3180, 2640, 3195, 285});

  QPushButton* save = make_button(this, "cmd_saveValue", QStringLiteral("Save Values"), {240, 3480, 1455, 495});
  save->setToolTip(QStringLiteral("Save calculated values"));

  // Help topics are keyed by the object names given above.
  ctx_.help().assign(this, {{"txt_1", 2}, {"txt_2", 3}, {"txt_3", 4}, {"cmd_ok", 5}, {"cmd_saveValue", 7}, {"cmd_clear", 9}});
  guarded_connect(ctx_, ok_button, &QPushButton::clicked, this, &ChiWindow::ok);
  guarded_connect(ctx_, clear_button, &QPushButton::clicked, this, &ChiWindow::clear);
  guarded_connect(ctx_, save, &QPushButton::clicked, this, &ChiWindow::save_values, MemoryUse::File);
}

// Writes each formatted text into its box and keeps the parsed value at the same index, so the
// boxes and shown_ stay in step.
void ChiWindow::show_row(const std::array<QLineEdit*, 3>& boxes, const std::array<ShownNumber, 3>& values,
                         std::array<double, 3>& kept) {
  for (int k = 0; k < 3; ++k) {
    boxes[k]->setText(QString::fromStdString(values[k].text));
    kept[k] = values[k].value;
  }
}

void ChiWindow::ok() {
  const std::array<double, 3> typed{read_number(counts_[0]), read_number(counts_[1]), read_number(counts_[2])};
  const chi_square::Verdict verdict = chi_square::run(typed, decimal_point());
  // A refused run leaves every box, shown_ and ever_run_ as they were.
  if (!verdict.outcome) {
    ctx_.dialogs().message(QString::fromStdString(verdict.refusal), MessageIcon::Warning);
    return;
  }
  // Set only by an accepted run and never reset, so saving stays allowed after Clear.
  ever_run_ = true;
  const chi_square::Outcome& o = *verdict.outcome;
  // The total count is shown as text only; shown_ does not keep it.
  total_n_->setText(QString::fromStdString(o.total_n));
  show_row(observed_, o.observed, shown_.observed);
  show_row(expected_, o.expected, shown_.expected);
  show_row(expected_n_, o.expected_n, shown_.expected_n);
  show_row(partial_, o.partial, shown_.partial);
  total_->setText(QString::fromStdString(o.total.text));
  shown_.total = o.total.value;
}

void ChiWindow::clear() {
  for (QLineEdit* box : counts_) box->clear();
  for (const auto* row : {&observed_, &expected_, &expected_n_, &partial_})
    for (QLineEdit* box : *row) box->clear();
  total_n_->clear();
  total_->clear();
  // Emptied boxes read 0, so a later report never mixes new counts with old results.
  shown_ = {};
}

void ChiWindow::save_values() {
  // ever_run_ decides whether the dialog opens or the note is shown. Counts are read from the
  // boxes at saving time, so counts edited after Ok are written beside results of the earlier
  // counts.
  save_file_dialog(ctx_.dialogs(), ever_run_, {QStringLiteral("Nothing to save"), MessageIcon::None},
                   [this](PrintZoneLayout& out) {
                     chi_square::BoxNumbers boxes = shown_;
                     for (int k = 0; k < 3; ++k) boxes.counts[k] = read_number(counts_[k]);
                     chi_square::write_report(out, boxes);
                   });
}

}  // namespace zelkor::ui
