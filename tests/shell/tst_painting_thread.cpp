// The workbench's start when the system will or will not start the threads Qt needs,
// the one its painter shares large fills with among them, or leaves too little address
// space for Qt's start: it draws, or it says why it cannot, naming the cause, and ends
// within seconds; it never waits for ever and never crashes. Each case is a child
// process of its own; the program runs offscreen and on a virtual X screen, where Qt
// also starts its event reader and D-Bus.
#include <QCoreApplication>
#include <QProcess>
#include <QtTest>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "shell/ui/main_window.h"
#include "shell/ui/start_refusals.h"
#include "support/gui_test.h"

using namespace zelkor;

namespace {

const char* const child_flag = "--start-workbench";

// A new thread's stack, as the child's system gives it; a small one where the address
// space left once Qt's threads have started is what counts.
constexpr rlim_t thread_stack = 64u << 20;
constexpr rlim_t small_thread_stack = 2u << 20;

std::size_t address_space_in_use() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) << 10;
  return 0;
}

void cap_address_space(rlim_t more) {
  const rlim_t cap = address_space_in_use() + more;
  const rlimit limit{cap, cap};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::exit(3);
}

// The child starts as the program does, with address space for one and a half threads'
// stacks more before Qt's threads ("qt"), for their three (small) stacks and a
// megabyte, too little for Qt's start ("memory"), or for half a stack more once
// QApplication runs ("later": the first thread Qt starts after it is refused), or with
// a thread start refused by the preloaded library ("refused"). It has the real dialogs,
// so that a message box the start showed would be painted (and, painted without the
// pool's thread, would freeze), and ends as the program does when the start fails;
// otherwise it draws the drift window, whose progress bar is a large fill.
int start_workbench(int argc, char** argv, const QByteArray& refused) {
  if (refused == "qt") cap_address_space(thread_stack * 3 / 2);
  if (refused == "memory") cap_address_space(small_thread_stack * 3 + (1u << 20));
  ui::StartWatch watch;
  if (const QString refusal = ui::refusal_to_start(); !refusal.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(refusal));
    return EXIT_FAILURE;
  }
  QApplication app(argc, argv);
  if (refused == "later") cap_address_space(thread_stack / 2);
  ui::Workbench workbench;
  const bool started = workbench.start();
  std::fflush(stdout);
  if (!started) std::quick_exit(EXIT_FAILURE);
  watch.end();
  workbench.main_window().open_tool(QStringLiteral("frm_drift"))->grab();
  std::printf("drawn\n");
  return 0;
}

// The thread starts of the start: the check's three, then on an X screen Qt's event
// reader and D-Bus, then the painter's.
int start_thread_starts() { return qgetenv("QT_QPA_PLATFORM").startsWith("xcb") ? 6 : 4; }

}  // namespace

class PaintingThreadTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt calls the start's message handler from its own code: a message that the handler
  // it passes messages on to has no memory for is dropped there, not thrown into Qt.
  void a_message_passed_on_without_memory_stays_out_of_qt() {
    const QtMessageHandler tests_own = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString&) { throw std::bad_alloc(); });
    bool thrown = false;
    {
      ui::TakenQtMessages taken;
      try {
        qWarning("a message no handler has room for");
      } catch (const std::bad_alloc&) {
        thrown = true;
      }
    }
    qInstallMessageHandler(tests_own);
    QVERIFY(!thrown);
  }

  void start_data() {
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("refused_start");  // the thread start the system refuses, or -1
    QTest::addColumn<QString>("told");       // what the workbench says, or nothing: it draws
    QTest::addColumn<QString>("rules");      // the logging rules (QT_LOGGING_RULES)
    QTest::addColumn<QString>("scale");      // QT_SCALE_FACTOR: at 2 a box's fills are shared
    const QString one = QStringLiteral("1");
    QTest::newRow("threads started") << QString() << -1 << QString() << QString() << one;
    QTest::newRow("no address space for Qt's threads")
        << QStringLiteral("qt") << -1 << ui::start_memory_refused << QString() << one;
    QTest::newRow("no address space for Qt's start")
        << QStringLiteral("memory") << -1 << ui::start_memory_refused << QString() << one;
    QTest::newRow("no address space for a thread after QApplication")
        << QStringLiteral("later") << -1 << ui::start_memory_refused << QString() << one;
    // The first start after the start is refused as well: drawing goes on without it.
    for (const QString& scale : {one, QStringLiteral("2")})
      for (int k = 0; k <= start_thread_starts(); ++k)
        QTest::addRow("thread start %d refused, scale %s", k, qPrintable(scale))
            << QStringLiteral("refused") << k << (k < start_thread_starts() ? ui::start_threads_refused : QString())
            << QString() << scale;
    // Qt tells its refusals as messages that logging rules can turn off.
    for (int k = 3; k < start_thread_starts(); ++k)
      QTest::addRow("thread start %d refused, Qt's messages turned off", k)
          << QStringLiteral("refused") << k << ui::start_threads_refused << QStringLiteral("*=false") << one;
  }

  void start() {
    QFETCH(QString, refused);
    QFETCH(int, refused_start);
    QFETCH(QString, told);
    QFETCH(QString, rules);
    QFETCH(QString, scale);
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(child_flag), refused});
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (refused_start >= 0) {
      env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZELKOR_REFUSE_THREAD_LIBRARY));
      env.insert(QStringLiteral("ZELKOR_REFUSED_THREAD"), QString::number(refused_start));
    }
    if (!rules.isEmpty()) env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    child.setProcessEnvironment(env);
    const rlim_t stack_size = refused == "memory" ? small_thread_stack : thread_stack;
    child.setChildProcessModifier([stack_size] {
      const rlimit stack{stack_size, stack_size};
      setrlimit(RLIMIT_STACK, &stack);
    });
    child.start();
    QVERIFY(child.waitForStarted());
    if (!child.waitForFinished(20000)) {
      child.kill();
      child.waitForFinished();
      QFAIL(qPrintable(QStringLiteral("the workbench froze; it said: ") + child.readAll()));
    }
    const QStringList lines = QString::fromUtf8(child.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    for (const QString& message : {ui::start_threads_refused, ui::start_memory_refused})
      QVERIFY2(lines.count(message) == (message == told ? 1 : 0), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.contains(QStringLiteral("drawn")) == told.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(child.exitCode(), told.isEmpty() ? 0 : EXIT_FAILURE);
  }
};

int main(int argc, char** argv) {
  if (argc == 3 && qstrcmp(argv[1], child_flag) == 0) return start_workbench(1, argv, argv[2]);
  QCoreApplication app(argc, argv);
  PaintingThreadTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_painting_thread.moc"
