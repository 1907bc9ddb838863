// Short of address space no window crashes: with the space taken up to a little room,
// every kind of window the workbench shows is drawn on its reserve, and with the reserve
// taken too it says memory is short. Offscreen at the scale factors 1, 1.5 and 2; each
// session is a child process under an address-space limit.
#include <QtTest>

#include "support/window_room_session.h"

class WindowRoomTest : public QObject {
  Q_OBJECT

 private slots:
  void windows_short_of_address_space_data() {
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("scale");
    for (const char* scale : {"1", "1.5", "2"}) {
      QTest::addRow("free space taken, scale %s", scale) << QStringLiteral("room") << QString::fromLatin1(scale);
      QTest::addRow("reserve taken, scale %s", scale) << QStringLiteral("reserve") << QString::fromLatin1(scale);
    }
  }
  void windows_short_of_address_space() {
    QFETCH(QString, taken);
    QFETCH(QString, scale);
    zelkor::test::check_window_room_session(taken, scale);
  }
};

int main(int argc, char** argv) {
  if (argc == 3 && qstrcmp(argv[1], zelkor::test::window_room_flag) == 0)
    return zelkor::test::window_room_session(2, argv + 1);
  QCoreApplication app(argc, argv);
  WindowRoomTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_window_room.moc"
