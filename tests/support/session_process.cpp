/*
 * Starts the test executable again as a child with the given arguments. When a scale is given,
 * QT_SCALE_FACTOR is set on top of the inherited environment. The child gets one minute to finish.
 * A freeze is killed and reported with its output. The QtTest macros return only from this
 * function.
 */
#include "support/session_process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

namespace zelkor::test {

void run_session(const QStringList& arguments, const QString& scale, QString& said) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments(arguments);
  if (!scale.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    child.setProcessEnvironment(env);
  }
  child.start();
  QVERIFY(child.waitForStarted());
  if (!child.waitForFinished(60000)) {
    child.kill();
    // Waits again after the kill so the child has ended before its output is read.
    child.waitForFinished();
    QFAIL(qPrintable(QStringLiteral("the workbench froze; it said: ") + child.readAllStandardOutput()));
  }
  said = QString::fromUtf8(child.readAllStandardOutput());
  QVERIFY2(child.exitStatus() == QProcess::NormalExit,
           qPrintable(QStringLiteral("the workbench crashed; it said: ") + said));
  QCOMPARE(child.exitCode(), 0);
}

}  // namespace zelkor::test
