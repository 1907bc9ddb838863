// The workbench's start when the system will or will not start the threads Qt needs,
// the one its painter shares large fills with among them, or leaves too little address
// space for Qt's start: it draws, or it says it cannot and ends; it never waits for
// ever and never crashes. Each case is a child process of its own.
#include <QCoreApplication>
#include <QProcess>
#include <QtTest>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "shell/ui/main_window.h"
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
// megabyte, too little for Qt's start ("memory"), or for half a stack more once they run
// ("painting"). It prints every message it shows and ends as the program does when the
// start fails; otherwise it draws the drift window, whose progress bar is a large fill.
int start_workbench(int argc, char** argv, const QByteArray& refused) {
  if (refused == "qt") cap_address_space(thread_stack * 3 / 2);
  if (refused == "memory") cap_address_space(small_thread_stack * 3 + (1u << 20));
  if (const QString refusal = ui::refusal_to_start(); !refusal.isEmpty()) {
    std::printf("message: %s\n", qPrintable(refusal));
    return EXIT_FAILURE;
  }
  QApplication app(argc, argv);
  if (refused == "painting") cap_address_space(thread_stack / 2);
  test::ScriptedDialogs dialogs;
  ui::Workbench workbench(&dialogs);
  const bool started = workbench.start();
  for (const QString& text : dialogs.texts()) std::printf("message: %s\n", qPrintable(text));
  std::fflush(stdout);
  if (!started) std::quick_exit(EXIT_FAILURE);
  workbench.main_window().open_tool(QStringLiteral("frm_drift"))->grab();
  std::printf("drawn\n");
  return 0;
}

}  // namespace

class PaintingThreadTest : public QObject {
  Q_OBJECT

 private slots:
  void start_data() {
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QString>("output");
    const QString refusal = QStringLiteral("message: %1\n").arg(ui::painting_thread_refused);
    QTest::newRow("threads started") << QString() << 0 << QStringLiteral("drawn\n");
    QTest::newRow("painting thread refused") << QStringLiteral("painting") << EXIT_FAILURE << refusal;
    QTest::newRow("Qt's threads refused") << QStringLiteral("qt") << EXIT_FAILURE << refusal;
    QTest::newRow("no address space for Qt's start")
        << QStringLiteral("memory") << EXIT_FAILURE << QStringLiteral("message: %1\n").arg(ui::start_memory_refused);
  }

  void start() {
    QFETCH(QString, refused);
    QFETCH(int, exit_code);
    QFETCH(QString, output);
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(child_flag), refused});
    const rlim_t stack_size = refused == "memory" ? small_thread_stack : thread_stack;
    child.setChildProcessModifier([stack_size] {
      const rlimit stack{stack_size, stack_size};
      setrlimit(RLIMIT_STACK, &stack);
    });
    child.start();
    QVERIFY(child.waitForStarted());
    if (!child.waitForFinished(30000)) {
      child.kill();
      child.waitForFinished();
      QFAIL(qPrintable(QStringLiteral("the workbench froze; it said: ") + child.readAllStandardOutput()));
    }
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), output);
    QCOMPARE(child.exitCode(), exit_code);
  }
};

int main(int argc, char** argv) {
  if (argc == 3 && qstrcmp(argv[1], child_flag) == 0) return start_workbench(1, argv, argv[2]);
  QCoreApplication app(argc, argv);
  PaintingThreadTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_painting_thread.moc"
