#pragma once
// A session of the workbench in a child: the test program started again with the
// arguments that make it the session.
#include <QString>
#include <QStringList>

namespace zelkor::test {

// Runs the session at the scale factor `scale` (empty: as inherited) and puts what it
// printed in `said`; fails the test when it froze, crashed or ended with an error.
// Callers check QTest::currentTestFailed() after it.
void run_session(const QStringList& arguments, const QString& scale, QString& said);

}  // namespace zelkor::test
