/*
 * Relates one locus's genotype frequencies to its allele frequencies and plots the population over
 * the Hardy-Weinberg curves. Typing P(AA) or P(Aa) fills the read-only P(aa) and p boxes, a new p
 * fills q through p_changed, and q_changed sets p back; show_derived ends this chain by leaving an
 * unchanged text alone. ok checks the genotypes and plots the point. D_, H_ and p_ keep the last
 * values read, which ok falls back on when a box is empty.
 */
#include "basics/ui/quantification_window.h"

#include "basics/quantification.h"
#include "common/ui/memory_guard.h"
#include "common/ui/value_labels.h"
#include "common/ui/controls.h"
#include "common/ui/number_text.h"

namespace zelkor::ui {

QuantificationWindow::QuantificationWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_quanti2", QStringLiteral("Quantification: 2 Alleles"), 6375, 7935}) {
  QGroupBox* fra_main = make_frame(this, "fra_main", {}, {240, 120, 5895, 2475});
  make_label(fra_main, "Label1",
             QStringLiteral("Enter values for P(AA) and P(Aa) and click OK to plot population point"),
             {240, 240, 5415, 495});
  struct Box {
    const char* name;
    const char* caption;
    const char* tooltip;
    int left, top;
  };
  const Box boxes[] = {
      {"txt_d", "P(AA)", "Enter the frequency of AA", 240, 1080},
      {"txt_h", "P(Aa)", "Enter the frequency of Aa", 240, 1680},
      {"txt_r", "P(aa)", "Frequency of aa calculated automatically", 2160, 1080},
      {"txt_p", "p", "p calculated automatically", 4080, 1080},
      {"txt_q", "q", "q calculated automatically", 4080, 1680},
  };
  QLineEdit* made[5];
  for (int i = 0; i < 5; ++i) {
    const Box& b = boxes[i];
    // Each caption sits 285 above the top of its box.
    make_label(fra_main, "", QString::fromLatin1(b.caption), {b.left, b.top - 285, 1215, 255});
    made[i] = make_box(fra_main, b.name, {b.left, b.top, 1455, 315});
    made[i]->setToolTip(QString::fromLatin1(b.tooltip));
    // Only P(AA) and P(Aa) take input; P(aa), p and q are filled by the change slots.
    if (i >= 2) made[i]->setReadOnly(true);
  }
  txt_d_ = made[0];
  txt_h_ = made[1];
  txt_r_ = made[2];
  txt_p_ = made[3];
  txt_q_ = made[4];
  QPushButton* cmd_ok = make_button(fra_main, "cmd_ok", QStringLiteral("Ok"), {2160, 1680, 1455, 375});
  cmd_ok->setToolTip(QStringLiteral("Click here to plot the point"));

  make_label(this, "Label2", QStringLiteral("Curves represent frequencies at HWE"), {240, 2880, 5895, 255});
  pct_freqs_ = make_picture(this, "pct_freqs", {240, 3240, 5895, 4455}, quantification_scale);
  use_title_text_background(pct_freqs_);

  // Design-time labels over the graph's margins; the graph spans 0..1 of the scale.
  auto on_graph = [this](const char* name, const QString& text, double x, double y, int w, int h,
                         Qt::Alignment align) {
    // Positions are given in graph scale and turned into widget pixels once, here; the labels are
    // placed only at construction.
    const QPointF at = pct_freqs_->to_widget(x, y);
    QLabel* label = make_label(pct_freqs_, name, text, {0, 0, 0, 0});
    label->setWordWrap(false);
    label->setAlignment(align);
    label->setGeometry(static_cast<int>(at.x()), static_cast<int>(at.y()), w, h);
  };
  // graph_w is the pixel width of the 0..1 span, so the centred titles line up with the graph
  // rather than with the whole picture.
  const int graph_w = static_cast<int>(pct_freqs_->to_widget(1, 0).x() - pct_freqs_->to_widget(0, 0).x());
  on_graph("lbl_top", QStringLiteral("Frequency of A"), 0, -0.085, graph_w, 16, Qt::AlignHCenter);
  on_graph("lbl_top_left", QStringLiteral("1"), 0, -0.085, 12, 16, Qt::AlignLeft);
  on_graph("lbl_top_right", QStringLiteral("0"), 1, -0.085, 12, 16, Qt::AlignLeft);
  on_graph("lbl_bottom", QStringLiteral("Frequency of a"), 0, 1.03, graph_w, 16, Qt::AlignHCenter);
  on_graph("lbl_bottom_left", QStringLiteral("0"), 0, 1.03, 12, 16, Qt::AlignLeft);
  on_graph("lbl_bottom_right", QStringLiteral("1"), 1, 1.03, 12, 16, Qt::AlignLeft);
  // A label one character wide: its words wrap letter by letter down the left edge.
  QString downwards = QStringLiteral("G e n o t y p e   f r e q u e n c i e s");
  // Triple spaces are replaced first, so the gap between the two words becomes a blank line; doing
  // single spaces first would turn it into three line breaks.
  downwards.replace(QStringLiteral("   "), QStringLiteral("\n\n"))
      .replace(QLatin1Char(' '), QLatin1Char('\n'));
  QLabel* side = make_label(pct_freqs_, "lbl_side", downwards, {0, 0, 0, 0});
  side->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  side->setWordWrap(false);
  QFont small = side->font();
  small.setPointSizeF(6.5);
  side->setFont(small);
  const int top = static_cast<int>(pct_freqs_->to_widget(0, 0).y());
  // The label runs from the graph's top edge down to the picture's bottom.
  side->setGeometry(2, top, 14, pct_freqs_->height() - top);

  ctx_.help().assign(
      this, {{"txt_d", 1}, {"txt_h", 10}, {"txt_r", 12}, {"txt_p", 13}, {"txt_q", 14}, {"cmd_ok", 5}});
  plot_freqs();

  // textChanged fires for setText as well as for typing, which is how a derived box passes its
  // change on.
  guarded_connect(ctx_, txt_d_, &QLineEdit::textChanged, this, &QuantificationWindow::genotypes_changed);
  guarded_connect(ctx_, txt_h_, &QLineEdit::textChanged, this, &QuantificationWindow::genotypes_changed);
  guarded_connect(ctx_, txt_p_, &QLineEdit::textChanged, this, &QuantificationWindow::p_changed);
  guarded_connect(ctx_, txt_q_, &QLineEdit::textChanged, this, &QuantificationWindow::q_changed);
  guarded_connect(ctx_, cmd_ok, &QPushButton::clicked, this, &QuantificationWindow::ok);
}

void QuantificationWindow::plot_freqs() { zelkor::plot_freqs(*pct_freqs_); }

void QuantificationWindow::show_derived(QLineEdit* box, double value) {
  const QString text = plain(value);
  if (box->text() != text) box->setText(text);  // an equal text would end the exchange anyway
}

void QuantificationWindow::genotypes_changed() {
  const double d = read_number(txt_d_), h = read_number(txt_h_);
  // For d = 0.3 and h = 0.4, P(aa) shows 0.3 and p shows 0.5.
  show_derived(txt_r_, 1 - d - h);
  show_derived(txt_p_, d + h / 2);
}

void QuantificationWindow::p_changed() {
  // p_ follows every change of the p box, so ok still has a p when the box is later emptied.
  p_ = read_number(txt_p_);
  show_derived(txt_q_, 1 - p_);
}

// Setting p here makes p_changed set q to 1 - p, the same text as before, where show_derived
// stops.
void QuantificationWindow::q_changed() { show_derived(txt_p_, 1 - read_number(txt_q_)); }

void QuantificationWindow::ok() {
  // An empty box keeps the previous value; after a rejection clears both boxes, D_ and H_ still
  // hold the rejected numbers.
  if (!txt_d_->text().isEmpty()) D_ = read_number(txt_d_);
  if (!txt_h_->text().isEmpty()) H_ = read_number(txt_h_);
  // check_quantification returns a message only when the pair is not accepted; both inputs are
  // then emptied and nothing is plotted.
  if (const auto message = check_quantification(D_, H_)) {
    ctx_.dialogs().message(QString::fromLatin1(message->data(), static_cast<qsizetype>(message->size())));
    txt_d_->clear();
    txt_h_->clear();
    return;
  }
  if (!txt_p_->text().isEmpty()) p_ = read_number(txt_p_);
  // The point is plotted from p and H; P(aa) and q are not read.
  plot_quantified_point(*pct_freqs_, p_, H_);
}

}  // namespace zelkor::ui
