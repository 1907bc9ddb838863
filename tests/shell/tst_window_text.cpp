// Every tool window, opened from its menu item and run with typical inputs: each label,
// box and button holds its whole text at the device pixel ratios of common screens, and
// a result value, or a box's text, stands on the line of its caption.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QtTest>
#include <cmath>

#include "support/window_steps.h"

using namespace zelkor;
using namespace zelkor::ui;

namespace {

constexpr double device_ratios[] = {1.0, 1.5, 2.0};

// Height of `lines` lines of text in logical pixels when drawn at `ratio`: the glyphs
// are rasterised at the device size, so ascent and descent round up in device pixels.
double text_height(const QFont& font, int lines, double ratio) {
  const QFontMetricsF fm(font);
  const double one = (std::ceil(fm.ascent() * ratio - 1e-6) + std::ceil(fm.descent() * ratio - 1e-6)) / ratio;
  return one + (lines - 1) * fm.lineSpacing();
}

// Where a plain-text label lays out its text: the contents rect less the margin and,
// on the edges named by the alignment, the indent (half an "x" when the label has a
// frame and no indent of its own).
QRect label_layout_rect(const QLabel* l) {
  QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  int indent = l->indent();
  if (indent < 0 && l->frameWidth() > 0) indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
  if (indent > 0) {
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    if (a & Qt::AlignLeft) r.setLeft(r.left() + indent);
    if (a & Qt::AlignRight) r.setRight(r.right() - indent);
    if (a & Qt::AlignTop) r.setTop(r.top() + indent);
    if (a & Qt::AlignBottom) r.setBottom(r.bottom() - indent);
  }
  return r;
}

// The vertical span a widget's text is laid out in, and how it is aligned there.
struct TextBox {
  QRect area;
  Qt::Alignment vertical;
  int lines = 1;
  int width = 0;  // of the text, 0 when it may scroll
};

bool plain_label(const QLabel* l) {
  return !l->text().isEmpty() && l->pixmap().isNull() && l->textFormat() != Qt::RichText &&
         !Qt::mightBeRichText(l->text());
}

bool is_value_label(const QLabel* l) { return l->frameShape() == QFrame::Panel && l->frameShadow() == QFrame::Sunken; }

TextBox text_box(QWidget* w) {
  QStyle* style = w->style();
  if (auto* l = qobject_cast<QLabel*>(w)) {
    const QRect area = label_layout_rect(l);
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect used = l->fontMetrics().boundingRect(area, flags, l->text());
    return {area, l->alignment() & Qt::AlignVertical_Mask,
            std::max(1, int(std::lround(double(used.height()) / l->fontMetrics().lineSpacing()))), used.width()};
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QMargins m = e->textMargins();
    QRect area = style->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(m);
    area.adjust(0, 1, 0, -1);  // the line edit's own vertical margin
    return {area, Qt::AlignVCenter, 1, 0};
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    return {style->subElementRect(contents, &opt, b), Qt::AlignVCenter, 1, b->fontMetrics().horizontalAdvance(text)};
  }
  return {};
}

bool has_text(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return plain_label(l) || is_value_label(l);
  if (qobject_cast<QLineEdit*>(w)) return true;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return !b->text().isEmpty();
  return false;
}

// The logical y, in the parent, of the middle of the widget's first line of text.
double text_middle(QWidget* w) {
  TextBox t = text_box(w);
  t.area.translate(w->pos());
  const double h = QFontMetricsF(w->font()).height();
  if (t.vertical & Qt::AlignTop) return t.area.top() + h / 2;
  if (t.vertical & Qt::AlignBottom) return t.area.bottom() + 1 - t.lines * h + h / 2;
  return t.area.top() + (t.area.height() - t.lines * h) / 2 + h / 2;
}

QString where(QWidget* w) {
  QWidget* tool = w;
  while (tool->parentWidget() && !qobject_cast<ToolWindow*>(tool)) tool = tool->parentWidget();
  return tool->objectName() + QLatin1Char('/') +
         (w->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(w->property("text").toString()) : w->objectName());
}

void check_fits(QWidget* w, QStringList& faults) {
  const TextBox t = text_box(w);
  for (double ratio : device_ratios) {
    const double need = text_height(w->font(), t.lines, ratio);
    // Text at the top needs its height below the top; centred text, the whole area.
    if (need > t.area.height() + 1e-9)
      faults << QStringLiteral("%1: text %2 px high at ratio %3 in %4 px").arg(where(w)).arg(need).arg(ratio).arg(t.area.height());
  }
  if (t.width > t.area.width())
    faults << QStringLiteral("%1: text %2 px wide in %3 px").arg(where(w)).arg(t.width).arg(t.area.width());
}

// The frameless one-line label just left of a result value, on its row.
QLabel* caption_of(QWidget* value) {
  QLabel* best = nullptr;
  const QRect v = value->geometry();
  for (QLabel* l : value->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (l == value || !l->isVisible() || !plain_label(l) || l->frameWidth() > 0) continue;
    const QRect c = l->geometry();
    const int overlap = std::min(c.bottom(), v.bottom()) - std::max(c.top(), v.top());
    if (c.right() > v.left() + 1 || v.left() - c.right() > 40 || overlap * 2 < std::min(c.height(), v.height()))
      continue;
    if (text_box(l).lines != 1) continue;
    if (!best || c.right() > best->geometry().right()) best = l;
  }
  return best;
}

void check_line(QWidget* value, QStringList& faults) {
  QLabel* caption = caption_of(value);
  if (!caption) return;
  const double off = text_middle(value) - text_middle(caption);
  if (std::abs(off) > 1.0)
    faults << QStringLiteral("%1: %2 px off the line of \"%3\"").arg(where(value)).arg(off).arg(caption->text());
}

void check_window(QWidget* window, QStringList& faults) {
  // Each tab in turn, so the values of every page are seen.
  const auto tabs = window->findChildren<QTabWidget*>();
  const int pages = tabs.isEmpty() ? 1 : tabs.front()->count();
  for (int page = 0; page < pages; ++page) {
    for (QTabWidget* t : tabs) t->setCurrentIndex(std::min(page, t->count() - 1));
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible() || !has_text(w)) continue;
      check_fits(w, faults);
      if (auto* l = qobject_cast<QLabel*>(w); l && is_value_label(l)) check_line(w, faults);
      if (qobject_cast<QLineEdit*>(w)) check_line(w, faults);  // a typed value too
    }
  }
  faults.removeDuplicates();
}

struct Step {
  const char* name;  // a box to type into, or a button to press when text is null
  const char* text;
};

}  // namespace

Q_DECLARE_METATYPE(Step)

class WindowTextTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { test::quiet_c_locale(); }

  void text_fits_data() {
    QTest::addColumn<QString>("menu_item");
    QTest::addColumn<QList<Step>>("steps");
    QTest::newRow("xlinked") << "mnu_xlinked" << QList<Step>{{"txt_pf", "0.2"}, {"txt_pm", "0.8"}, {"cmd_ok", nullptr}};
    QTest::newRow("autosomal") << "mnu_autosomic" << QList<Step>{{"txt_d", "0.25"}, {"txt_h", "0.5"}, {"cmd_ok", nullptr}};
    QTest::newRow("parabola") << "mnu_parabola" << QList<Step>{};
    QTest::newRow("quantifying") << "quantitwo_mnu"
                                 << QList<Step>{{"txt_d", "0.25"}, {"txt_h", "0.5"}, {"cmd_ok", nullptr}};
    QTest::newRow("chi") << "mnu_chi"
                         << QList<Step>{{"txt_1", "30"}, {"txt_2", "50"}, {"txt_3", "20"}, {"cmd_ok", nullptr}};
    QTest::newRow("linkage") << "twoloci_mnu"
                             << QList<Step>{{"txt_link1", "10"}, {"txt_link2", "20"}, {"txt_link3", "30"},
                                            {"txt_link4", "40"}, {"cmd_ok", nullptr}};
    QTest::newRow("magnitude of D") << "mnu_magD"
                                    << QList<Step>{{"txt_r", "0.1"}, {"txt_d", "0.2"}, {"txt_gentorun", "20"},
                                                   {"cmd_ok", nullptr}};
    QTest::newRow("positive") << "mnu_positive"
                              << QList<Step>{{"txt_d", "0.25"}, {"txt_h", "0.5"}, {"cmd_ok", nullptr},
                                             {"cmd_cartesian", nullptr}};
    QTest::newRow("positive w/o") << "mnu_positiveWO"
                                  << QList<Step>{{"txt_d", "0.25"}, {"txt_h", "0.5"}, {"cmd_ok", nullptr}};
    QTest::newRow("negative") << "mnu_negative" << QList<Step>{{"txt_d", "0.25"}, {"txt_h", "0.5"}, {"cmd_ok", nullptr}};
    QTest::newRow("forbidden") << "mnu_assortative_forbidden" << QList<Step>{};
    QTest::newRow("drift") << "mnu_drift2" << QList<Step>{};
    QTest::newRow("drift + mutation + selection") << "mnu_driftmutsel" << QList<Step>{};
    QTest::newRow("markov") << "mnu_markov" << QList<Step>{};
    QTest::newRow("selection") << "mnu_general_sel"
                               << QList<Step>{{"txt_w1", "1"}, {"txt_w2", "0.9"}, {"txt_w3", "0.8"}, {"txt_d", "0.25"},
                                              {"txt_h", "0.5"}, {"cmd_ok", nullptr}, {"cmd_cartesian", nullptr},
                                              {"cmd_delta", nullptr}};
    QTest::newRow("frequency dependent") << "mnu_frequency_sel"
                                         << QList<Step>{{"txt_t", "0.5"}, {"txt_d", "0.25"}, {"txt_h", "0.5"},
                                                        {"cmd_ok", nullptr}};
    QTest::newRow("mutation") << "mnu_mutation"
                              << QList<Step>{{"txt_p", "0.5"}, {"txt_rate_m", "0.01"}, {"txt_rate_v", "0.02"},
                                             {"txt_gen", "50"}, {"cmd_ok", nullptr}};
    QTest::newRow("gene flow") << "mnu_flowb"
                               << QList<Step>{{"txt_p1", "0.2"}, {"txt_p2", "0.8"}, {"txt_m1", "0.1"},
                                              {"txt_m2", "0.05"}, {"cmd_ok", nullptr}};
  }

  void text_fits() {
    QFETCH(QString, menu_item);
    QFETCH(QList<Step>, steps);
    test::Bench bench;
    QWidget* w = test::open_from_menu(bench, menu_item);
    QVERIFY(w);
    for (const Step& s : steps) {
      if (s.text) test::type(w, s.name, QString::fromLatin1(s.text));
      else test::press(w, s.name);
    }
    QStringList faults;
    for (QMdiSubWindow* open : bench.main().mdi_area()->subWindowList())
      if (open->isVisible() && open->widget()) check_window(open->widget(), faults);
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    QVERIFY2(faults.isEmpty(), "text cut or off its caption's line");
  }
};

QTEST_MAIN(WindowTextTest)
#include "tst_window_text.moc"
