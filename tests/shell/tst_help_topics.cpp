// What's-This help across the tool windows that the menu opens: every control that
// carries a topic shows that topic's text from the help file, and a topic names one
// kind of control wherever it is used.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>
#include <map>
#include <set>

#include "support/gui_test.h"

using namespace zelkor;
using namespace zelkor::ui;

namespace {

// The menu items a user can choose, in menu order.
QList<QAction*> visible_items(QMenuBar* bar) {
  QList<QAction*> items;
  for (QAction* entry : bar->actions()) {
    if (!entry->isVisible()) continue;
    if (!entry->menu()) {
      items << entry;
      continue;
    }
    for (QAction* item : entry->menu()->actions())
      if (item->isVisible() && !item->isSeparator()) items << item;
  }
  return items;
}

}  // namespace

class HelpTopicsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
  }

  void every_menu_window_shows_its_controls_topics() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("has no control")));
    test::Bench bench;
    QVERIFY(QTest::qWaitForWindowActive(&bench.main()));
    for (QAction* item : visible_items(bench.main().menuBar())) item->trigger();
    auto* area = bench.main().findChild<QMdiArea*>(QStringLiteral("mdi_area"));
    QVERIFY(area);
    QCOMPARE(area->subWindowList().size(), 16);

    const HelpTopics& help = bench.ctx().help();
    std::map<int, std::set<QString>> kinds;  // topic -> the classes of the controls showing it
    for (QMdiSubWindow* sub : area->subWindowList()) {
      auto* w = qobject_cast<ToolWindow*>(sub->widget());
      QVERIFY(w);
      int with_topic = 0;
      for (QWidget* control : w->findChildren<QWidget*>()) {
        const QVariant topic = control->property(help_topic_property);
        if (!topic.isValid()) continue;
        ++with_topic;
        const QString where = w->objectName() + QLatin1Char(' ') + control->objectName();
        const QString text = help.text(topic.toInt());
        QVERIFY2(!text.isEmpty(), qPrintable(where + QStringLiteral(": topic missing from the help file")));
        // Only the windows with a help button give What's-This help.
        QCOMPARE(control->whatsThis(), w->has_help_button() ? text : QString());
        kinds[topic.toInt()].insert(QString::fromLatin1(control->metaObject()->className()));
      }
      QVERIFY2(with_topic > 0, qPrintable(w->objectName()));
    }
    for (const auto& [topic, classes] : kinds) {
      QStringList names(classes.begin(), classes.end());
      QVERIFY2(classes.size() == 1, qPrintable(QStringLiteral("topic %1 names %2").arg(topic).arg(names.join(", "))));
    }
  }
};

QTEST_MAIN(HelpTopicsTest)
#include "tst_help_topics.moc"
