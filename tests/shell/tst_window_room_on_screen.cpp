// The windows short of address space on an X screen, where Qt maps each window's
// backing store from the server: shown on the reserve, or refused with the memory
// message, never a crash. The scale factor is the test's own.
#include <QtTest>

#include "support/window_room_session.h"

class WindowRoomOnScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void windows_short_of_address_space_data() {
    QTest::addColumn<QString>("taken");
    QTest::newRow("free space taken") << QStringLiteral("room");
    QTest::newRow("reserve taken") << QStringLiteral("reserve");
  }
  void windows_short_of_address_space() {
    QFETCH(QString, taken);
    zelkor::test::check_window_room_session(taken, {});
  }
};

int main(int argc, char** argv) {
  if (argc == 3 && qstrcmp(argv[1], zelkor::test::window_room_flag) == 0)
    return zelkor::test::window_room_session(2, argv + 1);
  QCoreApplication app(argc, argv);
  WindowRoomOnScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_window_room_on_screen.moc"
