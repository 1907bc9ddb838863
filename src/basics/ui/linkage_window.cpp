/*
 * Builds the two-locus linkage window and the histogram window it opens. Ok collects the four
 * gamete counts and lets linkage::compute update the kept State and return formatted results. It
 * then fills the result boxes and copies the shown numbers into shown_. The Histogram button,
 * enabled after the first accepted Ok, draws shown_'s counts against its expected numbers in the
 * histogram window, and Save File writes shown_ as a report. A refused Ok changes nothing, so both
 * keep showing the last accepted run.
 */
#include "basics/ui/linkage_window.h"

#include <QLineEdit>

#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/memory_guard.h"
#include "common/ui/number_text.h"
#include "common/ui/picture_widget.h"
#include "common/ui/window_host.h"

namespace zelkor::ui {

namespace {
QLineEdit* result_box(QWidget* parent, const char* name, const Twips& at) {
  QLineEdit* box = make_box(parent, name, at);
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignRight);
  return box;
}

QString text_of(const ShownNumber& n) { return QString::fromStdString(n.text); }
}  // namespace

// Opened by the name frm_linkhisto from LinkageWindow::histogram; its picture uses
// linkage::histogram_scale, which draw_gamete_histogram draws in.
LinkageHistogramWindow::LinkageHistogramWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_linkhisto", QStringLiteral("Linkage"), 7215, 6135, false}) {
  picture_ = make_picture(this, "pct_histo", {240, 240, 6735, 5055}, linkage::histogram_scale);
  QPushButton* save = make_button(this, "cmd_savepic", QStringLiteral("Save picture"), {240, 5460, 1455, 435});
  save->setToolTip(QStringLiteral("Saves the histogram in a BMP file"));
  guarded_connect(
      ctx_, save, &QPushButton::clicked, this, [this] { save_picture_dialog(ctx_.dialogs(), *picture_); },
      MemoryUse::File);
}

LinkageWindow::LinkageWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_linkage1", QStringLiteral("Linkage: 2 loci, 4 Alleles"), 10455, 5475}) {
  QGroupBox* observed = make_frame(this, "Frame1", QStringLiteral("Observed frequencies"), {240, 240, 3255, 4335});
  make_label(observed, "Label1", QStringLiteral("Enter the numbers of each gamete (integer value)"),
             {120, 300, 3015, 495});
  const char* count_names[] = {"txt_link1", "txt_link2", "txt_link3", "txt_link4"};
  const char* count_tips[] = {"Enter the abosulte number of AB gametes", "Enter the absolute number of Ab gametes",
                              "Enter the absolute number of aB gametes", "Enter the absolute number of ab gametes"};
  // Count rows start at 960 twips and are 600 apart, captioned N(AB) to N(ab) in the order of
  // State's first four slots.
  for (int k = 0; k < 4; ++k) {
    const int top = 960 + 600 * k;
    counts_[k] = make_box(observed, count_names[k], {1080, top, 1695, 315});
    make_caption_beside(observed, nullptr, QStringLiteral("N(%1)").arg(QLatin1String(linkage::gamete_names[k])),
                        {240, top + 30, 735, 285}, counts_[k]);
    counts_[k]->setToolTip(QString::fromLatin1(count_tips[k]));
  }
  QPushButton* ok_button = make_button(observed, "cmd_ok", QStringLiteral("Ok"), {240, 3600, 1215, 435});
  ok_button->setToolTip(QStringLiteral("Click here to start"));

  QGroupBox* results = make_frame(this, "Frame2", QStringLiteral("Results"), {3720, 240, 6495, 4335});
  make_label(results, nullptr, QStringLiteral("Exepected frequencies"), {900, 300, 1335, 495});
  make_label(results, nullptr, QStringLiteral("Expected numbers of gametes (N*EP)"), {2400, 300, 1455, 495});
  make_label(results, nullptr, QStringLiteral("Observed - Expected"), {4020, 300, 1455, 495});
  const char* ep[] = {"txt_linkR1", "txt_linkR2", "txt_linkR3", "txt_linkR4"};
  const char* en[] = {"txt_linkA1", "txt_linkA2", "txt_linkA3", "txt_linkA4"};
  const char* diff[] = {"txtDiff1", "txtDiff2", "txtDiff3", "txtDiff4"};
  // Each row has the expected frequency, the expected number N * EP and observed minus expected;
  // only the first two are kept in shown_.
  for (int k = 0; k < 4; ++k) {
    const int top = 900 + 480 * k;
    expected_[k] = result_box(results, ep[k], {900, top, 1335, 315});
    make_caption_beside(results, nullptr, QStringLiteral("EP(%1)").arg(QLatin1String(linkage::gamete_names[k])),
                        {120, top + 30, 735, 285}, expected_[k]);
    expected_n_[k] = result_box(results, en[k], {2400, top, 1455, 315});
    difference_[k] = result_box(results, diff[k], {4020, top, 1455, 315});
  }
  make_label(results, nullptr, QStringLiteral("Disequilibrium coefficient"), {120, 2940, 1695, 495});
  d_ = result_box(results, "txt_D", {1860, 2940, 1335, 315});
  chi_ = result_box(results, "txt_chi", {4740, 2940, 1335, 315});
  make_caption_beside(results, nullptr, QStringLiteral("Chi-square value"), {3360, 2970, 1335, 285}, chi_);
  make_label(results, nullptr, QStringLiteral("d.f. = 1"), {4740, 3300, 1695, 285});
  make_label(results, nullptr, QStringLiteral("Critical value = 3.84"), {4740, 3540, 1695, 285});
  make_label(results, nullptr,
             QStringLiteral("In the expected frequencies each allele is considered to have a 0.25 frequency"),
             {120, 3930, 6255, 285});

  histo_ = make_button(this, "cmd_histo", QStringLiteral("Histogram"), {240, 4800, 1575, 435});
  histo_->setToolTip(QStringLiteral("Displays the histogram with value comparison"));
  // Disabled until an Ok is accepted, since shown_ holds no run before that.
  histo_->setEnabled(false);
  QPushButton* save = make_button(this, "cmd_save_file", QStringLiteral("Save File"), {1920, 4800, 1575, 435});
  save->setToolTip(QStringLiteral("Saves the calculated values in a ASCII file"));

  // Help topics are keyed by the object names given above.
  ctx_.help().assign(this, {{"txt_link1", 19}, {"txt_link2", 20}, {"txt_link3", 21}, {"txt_link4", 22},
                            {"cmd_ok", 5}, {"cmd_save_file", 7}});
  guarded_connect(ctx_, ok_button, &QPushButton::clicked, this, &LinkageWindow::ok);
  guarded_connect(ctx_, histo_, &QPushButton::clicked, this, &LinkageWindow::histogram);
  guarded_connect(ctx_, save, &QPushButton::clicked, this, &LinkageWindow::save_file, MemoryUse::File);
}

void LinkageWindow::ok() {
  // An empty box stays nullopt, which compute treats as keeping that gamete's previous value; a
  // box with text is read as a number.
  std::array<std::optional<double>, 4> typed;
  for (int k = 0; k < 4; ++k)
    if (!counts_[k]->text().isEmpty()) typed[k] = read_number(counts_[k]);
  const linkage::Outcome outcome = linkage::compute(state_, typed, decimal_point());
  // With no results, compute has left the state unchanged, so the boxes, shown_ and the Histogram
  // button keep their previous content.
  if (!outcome.shown) {
    ctx_.dialogs().message(QString::fromStdString(outcome.message), MessageIcon::Warning);
    return;
  }
  const linkage::Shown& s = *outcome.shown;
  d_->setText(text_of(s.d));
  shown_.d = s.d.value;
  for (int k = 0; k < 4; ++k) {
    expected_[k]->setText(text_of(s.expected[k]));
    expected_n_[k]->setText(text_of(s.expected_n[k]));
    difference_[k]->setText(text_of(s.difference[k]));
    shown_.expected[k] = s.expected[k].value;
    shown_.expected_n[k] = s.expected_n[k].value;
  }
  // The chi-square is absent when an allele is missing; its box is emptied and 0 is kept, so the
  // report matches the box.
  if (s.chi) {
    chi_->setText(text_of(*s.chi));
    shown_.chi = s.chi->value;
  } else {
    chi_->clear();
    shown_.chi = 0;
  }
  // An accepted run can still carry a note, which is shown after the boxes are filled.
  if (!outcome.message.empty())
    ctx_.dialogs().message(QString::fromStdString(outcome.message), MessageIcon::Warning);
  // Histogram and Save show this run, also after a later Ok is refused.
  for (int k = 0; k < 4; ++k) shown_.counts[k] = read_number(counts_[k]);
  histo_->setEnabled(true);
  ever_run_ = true;
}

void LinkageWindow::histogram() {
  // The histogram window is requested from the host by its name; without a host, or when the tool
  // returned is not a LinkageHistogramWindow, nothing is drawn.
  WindowHost* frame = host_of(this);
  auto* histo = frame ? qobject_cast<LinkageHistogramWindow*>(frame->open_tool(QStringLiteral("frm_linkhisto")))
                      : nullptr;
  if (!histo) return;
  // Draws from shown_, the numbers of the last accepted run.
  linkage::draw_gamete_histogram(*histo->picture(), shown_.counts, shown_.expected_n);
}

void LinkageWindow::save_file() {
  // Shows a note until one Ok has been accepted; after that it writes shown_, the numbers as the
  // boxes showed them.
  save_file_dialog(ctx_.dialogs(), ever_run_, {QStringLiteral("No data to save"), MessageIcon::None},
                   [this](PrintZoneLayout& out) { linkage::write_report(out, shown_); });
}

}  // namespace zelkor::ui
