// The sequence tool and the F-statistics window, reached by hidden menu items.
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

#include "basics/ui/sequence_window.h"
#include "support/file_dialog_view.h"
#include "support/window_steps.h"

using namespace zelkor;
using namespace zelkor::ui;
using test::child;
using test::press;

// The aligner ends within this, even on a busy machine.
constexpr int aligner_wait_ms = 30000;

namespace {
const QByteArray l60(60, 'A'), l20(20, 'C');

QByteArray records(bool gap) {
  QByteArray text;
  for (int i = 1; i <= 3; ++i) text += ">seq" + QByteArray::number(i) + "\n" + l60 + "\n" + (gap && i == 2 ? "CC-C" : l20) + "\n";
  return text;
}
}  // namespace

class SequenceTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::Bench> bench;
  SequenceWindow* w = nullptr;
  QTemporaryDir dir;

  QString write(const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
    return path;
  }
  void open(const QString& path) {
    bench->dialogs.file_answers.push_back(path);
    press(w, "cmd_ok_open_file");
  }
  QString label(const char* name) const { return child<QLabel>(w, name)->text(); }
  // Debian's aligner linked in as the program's own.
  QString linked_aligner() {
    const QString link = dir.filePath(QStringLiteral("bin/clustalw"));
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    QFile::link(QStringLiteral("/usr/bin/clustalw"), link);
    return link;
  }
  // An aligner that, as clustalw does, empties "<stem>.aln" when it starts; it notes its
  // process id beside the sequence file and, once a file "<name>.go" appears there (or
  // after some ten seconds), writes `alignment` and its process id into "<stem>.aln" and
  // ends with exit code 3.
  static constexpr const char* alignment = "CLUSTAL 2.1 multiple sequence alignment\n\nseq1 ACGT\n";
  QString waiting_aligner() {
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const QString path = write(QStringLiteral("bin/waiting"),
                               QByteArray("#!/bin/sh\n: > \"${1%.*}.aln\"\necho $$ > \"$1.pid\"\ni=0\n"
                                          "while [ ! -e \"$1.go\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done\n"
                                          "printf '") + alignment + "%s\\n' $$ > \"${1%.*}.aln\"\nexit 3\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
  }
  bool buttons_enabled() const {
    return child<QPushButton>(w, "cmd_ok_open_file")->isEnabled() && child<QPushButton>(w, "cmd_align")->isEnabled();
  }
  bool buttons_disabled() const {
    return !child<QPushButton>(w, "cmd_ok_open_file")->isEnabled() && !child<QPushButton>(w, "cmd_align")->isEnabled();
  }

  // Presses Align on "held.fa" and waits for the waiting aligner to start; its process id.
  pid_t start_aligning_held() {
    for (const char* left : {"held.fa.pid", "held.fa.go"}) QFile::remove(dir.filePath(QString::fromLatin1(left)));
    press(w, "cmd_align");
    QFile pid_file(dir.filePath(QStringLiteral("held.fa.pid")));
    if (!QTest::qWaitFor([&] { return pid_file.exists() && pid_file.size() > 0; }, aligner_wait_ms)) return 0;
    if (!pid_file.open(QIODevice::ReadOnly)) return 0;
    return pid_file.readAll().trimmed().toInt();
  }
  // Starts the waiting aligner on "held.fa" after an earlier alignment; its process id.
  pid_t start_held_run() {
    w->set_aligner(waiting_aligner());
    open(write(QStringLiteral("held.fa"), records(false)));
    write(QStringLiteral("held.aln"), "the earlier alignment\n");
    return start_aligning_held();
  }
  std::string alignment_of(pid_t pid) const { return alignment + std::to_string(pid) + "\n"; }
  void close_window() {
    const QPointer<SequenceWindow> window = w;
    w->parentWidget()->close();
    QTRY_VERIFY(window.isNull());
  }
  void reopen_window() {
    w = bench->open<SequenceWindow>("frm_mol");
    QVERIFY(w);
  }
  bool align_enabled() const { return child<QPushButton>(w, "cmd_align")->isEnabled(); }
  // The notice of a run an earlier window handed over, shown on the window.
  bool notice_shown() const { return child<QLabel>(w, "lbl_waiting")->isVisibleTo(w); }

 private slots:
  void initTestCase() {
    test::silence_offscreen_warnings();
    QLocale::setDefault(QLocale::c());
  }
  void init() {
    bench = std::make_unique<test::Bench>();
    w = bench->open<SequenceWindow>("frm_mol");
    QVERIFY(w);
  }
  void cleanup() { bench.reset(); }

  void opens_with_its_design() {
    QCOMPARE(w->windowTitle(), QStringLiteral("Molecular Population Genetics"));
    QVERIFY(w->has_help_button());
    QCOMPARE(child<QPlainTextEdit>(w, "txt_seqs")->toPlainText(), QStringLiteral("Your sequences will be displayed here"));
    QCOMPARE(label("lbl_nseqs"), QStringLiteral("0"));
    QCOMPARE(label("lbl_large"), QStringLiteral("0"));
    QCOMPARE(label("lbl_align"), QStringLiteral("Sequences aligned?"));
    QCOMPARE(w->aligner(), QCoreApplication::applicationDirPath() + QStringLiteral("/clustalw"));
    QVERIFY(!notice_shown());
    const Qt::WindowFlags frame = w->parentWidget()->windowFlags();
    QVERIFY(!(frame & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  }

  void reads_counts_and_shows_the_file() {
    const QString path = write(QStringLiteral("three.fas"), records(false));
    open(path);
    QCOMPARE(label("lbl_nseqs"), QStringLiteral("3"));
    QCOMPARE(label("lbl_large"), QStringLiteral("80"));
    QCOMPARE(label("lbl_align"), QStringLiteral("Sequences aligned?"));
    const QStringList lines = child<QPlainTextEdit>(w, "txt_seqs")->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 11);  // the selected file, nine lines, and the last break
    QCOMPARE(lines[0], QStringLiteral("You selected file ") + QFileInfo(path).absoluteFilePath());
    QCOMPARE(lines[1], QStringLiteral(">seq1"));
    QCOMPARE(w->seq_file_title(), QStringLiteral("three.fas"));
    QCOMPARE(QDir::currentPath(), QFileInfo(path).absolutePath());
  }

  void a_dash_marks_the_file_aligned_for_that_file_only() {
    open(write(QStringLiteral("gap.fas"), records(true)));
    QCOMPARE(label("lbl_align"), QStringLiteral("Sequences seem to be\naligned"));
    open(write(QStringLiteral("short.fa"), ">a\nACG\n"));
    QCOMPARE(label("lbl_nseqs"), QStringLiteral("1"));
    QCOMPARE(label("lbl_large"), QStringLiteral("3"));  // the earlier file's lengths do not add
    QCOMPARE(label("lbl_align"), QStringLiteral("Sequences aligned?"));
  }

  void cancelling_the_dialog_changes_nothing() {
    open(write(QStringLiteral("three.fas"), records(false)));
    const QString shown = child<QPlainTextEdit>(w, "txt_seqs")->toPlainText();
    press(w, "cmd_ok_open_file");  // no answer queued: cancelled
    QCOMPARE(child<QPlainTextEdit>(w, "txt_seqs")->toPlainText(), shown);
    QCOMPARE(w->seq_file_title(), QStringLiteral("three.fas"));
    QCOMPARE(bench->dialogs.prompts.back().filter,
             QStringLiteral("Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | *.*"));
    QCOMPARE(bench->dialogs.prompts.back().default_suffix, QStringLiteral("fas"));
  }

  // Qt takes a filter's patterns from its parentheses; the bar-separated patterns decide.
  void open_dialog_lists_the_files_of_each_filter() {
    press(w, "cmd_ok_open_file");  // cancelled: the prompt as the window asks it
    const FilePrompt prompt = bench->dialogs.prompts.back();
    QDir().mkpath(dir.filePath(QStringLiteral("files")));
    for (const char* name : {"a.fas", "b.fa", "c.txt", "d.bmp"}) write(QStringLiteral("files/") + name, ">a\n");
    QFileDialog dialog;
    set_up_file_dialog(dialog, prompt, false);
    dialog.setDirectory(dir.filePath(QStringLiteral("files")));
    dialog.show();
    QCOMPARE(test::shown_filters(dialog),
             (QStringList{"Fasta files(*.fas, *.fa)", "Text files (*.txt)", "All files (*.*)"}));
    const QStringList listed[] = {{"a.fas", "b.fa"}, {"c.txt"}, {"a.fas", "b.fa", "c.txt", "d.bmp"}};
    for (int i = 0; i < 3; ++i) {
      dialog.selectNameFilter(dialog.nameFilters()[i]);
      QTRY_COMPARE(test::listed_files(dialog), listed[i]);
    }
  }

  void align_needs_an_opened_file() {
    w->set_aligner(linked_aligner());
    press(w, "cmd_align");
    QCOMPARE(bench->dialogs.texts(), QStringList{QStringLiteral("A sequence file must be opened first (Open File).")});
  }

  void the_aligner_runs_on_the_file_in_its_folder() {
    QFETCH(QString, name);
    QFETCH(QString, alignment);
    w->set_aligner(linked_aligner());
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    open(write(QStringLiteral("data/") + name, ">s1\nACGTACGTACGTAAAT\n>s2\nACGTACCGTACGTAAT\n>s3\nACGTTACGTACGTAT\n"));
    QDir::setCurrent(dir.path());  // the aligner must not depend on the current folder
    press(w, "cmd_align");
    QVERIFY(buttons_disabled());  // its end is seen only once the event loop runs again
    QTRY_COMPARE_WITH_TIMEOUT(bench->dialogs.texts(), QStringList{QStringLiteral("done")}, aligner_wait_ms);
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::None);
    QVERIFY(buttons_enabled());
    QFileInfo aln(dir.filePath(QStringLiteral("data/") + alignment));
    QVERIFY2(aln.exists() && aln.size() > 0, qPrintable(aln.filePath()));
  }
  void the_aligner_runs_on_the_file_in_its_folder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("alignment");
    QTest::newRow("plain") << QStringLiteral("seqs.fa") << QStringLiteral("seqs.aln");
    QTest::newRow("blank in the name") << QStringLiteral("my seqs.fa") << QStringLiteral("my seqs.aln");
    QTest::newRow("option-like name") << QStringLiteral("-INFILE=x.fa") << QStringLiteral("-INFILE=x.aln");
  }

  void the_default_aligner_is_clustalw_in_the_program_folder() {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/clustalw");
    if (!QFileInfo::exists(beside)) QVERIFY(QFile::link(QStringLiteral("/usr/bin/clustalw"), beside));
    open(write(QStringLiteral("pair.fa"), ">a\nACGTACGTAA\n>b\nACGTTCGTAA\n"));
    press(w, "cmd_align");
    QTRY_COMPARE_WITH_TIMEOUT(bench->dialogs.texts(), QStringList{QStringLiteral("done")}, aligner_wait_ms);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("pair.aln"))).size() > 0);
  }

  void an_aligner_that_cannot_start_is_reported() {
    w->set_aligner(dir.filePath(QStringLiteral("missing/clustalw")));
    open(write(QStringLiteral("three.fas"), records(false)));
    press(w, "cmd_align");
    QTRY_COMPARE(bench->dialogs.texts().size(), 1);
    QVERIFY(bench->dialogs.texts()[0].startsWith(QStringLiteral("The aligner ")));
    QVERIFY(bench->dialogs.texts()[0].endsWith(QStringLiteral(" could not be started.")));
    QVERIFY(buttons_enabled());
    QVERIFY(!w->testAttribute(Qt::WA_SetCursor));
  }

  void exec_cmd_reports_the_exit_code() {
    QSignalSpy ended(w, &SequenceWindow::command_ended);
    auto exit_code = [&](const QString& program, const QStringList& arguments) {
      ended.clear();
      w->ExecCmd(program, arguments, dir.path());
      if (ended.isEmpty()) ended.wait(aligner_wait_ms);
      return ended.isEmpty() ? std::optional<int>(-1000) : ended.first().first().value<std::optional<int>>();
    };
    QCOMPARE(exit_code(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}), 3);
    // stdin is closed: a program reading it ends at once.
    QCOMPARE(exit_code(QStringLiteral("/bin/cat"), {}), 0);
    QCOMPARE(exit_code(dir.filePath(QStringLiteral("nothing")), {}), std::nullopt);
  }

  // The interface keeps running while the aligner works; the window's buttons rest
  // and its pointer shows it busy until the aligner ends, whatever its exit code.
  void aligning_holds_only_the_window() {
    w->set_aligner(waiting_aligner());
    open(write(QStringLiteral("seqs.fa"), records(false)));
    press(w, "cmd_align");
    bool timer_ran = false;
    QTimer::singleShot(20, this, [&] { timer_ran = true; });
    QTRY_VERIFY(timer_ran);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("seqs.fa.pid"))), aligner_wait_ms);
    QVERIFY(w->running());
    QVERIFY(buttons_disabled());
    QCOMPARE(w->cursor().shape(), Qt::BusyCursor);
    QVERIFY(bench->dialogs.messages.empty());

    write(QStringLiteral("seqs.fa.go"), {});
    QTRY_COMPARE_WITH_TIMEOUT(bench->dialogs.texts(), QStringList{QStringLiteral("done")}, aligner_wait_ms);
    QCOMPARE(bench->dialogs.messages[0].icon, MessageIcon::None);
    QVERIFY(!w->running());
    QVERIFY(buttons_enabled());
    QVERIFY(!w->testAttribute(Qt::WA_SetCursor));
  }

  // The aligner empties its file when it starts: closing the window lets it finish,
  // unreported, rather than leave no alignment at all.
  void closing_the_window_lets_the_aligner_finish() {
    const pid_t pid = start_held_run();
    QVERIFY(pid > 0);
    close_window();
    QCOMPARE(::kill(pid, 0), 0);
    QCOMPARE(bench->main().findChildren<QProcess*>().size(), 1);  // the frame holds the run
    write(QStringLiteral("held.fa.go"), {});
    QTRY_COMPARE_WITH_TIMEOUT(::kill(pid, 0), -1, aligner_wait_ms);  // ended and reaped
    QCOMPARE(test::file_bytes(dir.filePath(QStringLiteral("held.aln"))), alignment_of(pid));
    QTRY_VERIFY(bench->main().findChildren<QProcess*>().isEmpty());
    QTest::qWait(50);  // anything the end would post
    QVERIFY(bench->dialogs.messages.empty());
  }

  // A window opened while that run goes on waits for it: one aligner at a time, so the
  // alignment left is that of the run started last, whole.
  void a_window_opened_again_waits_for_the_handed_over_run() {
    const pid_t held = start_held_run();
    QVERIFY(held > 0);
    close_window();
    reopen_window();
    QVERIFY(!align_enabled());
    QVERIFY(notice_shown());
    QCOMPARE(label("lbl_waiting"), QStringLiteral("An alignment started earlier is still running."));
    QCOMPARE(w->cursor().shape(), Qt::BusyCursor);
    w->set_aligner(waiting_aligner());
    open(write(QStringLiteral("held.fa"), records(true)));  // the file can be read meanwhile
    QCOMPARE(label("lbl_nseqs"), QStringLiteral("3"));
    w->align();
    QVERIFY(!w->running());
    QVERIFY(!align_enabled());
    QVERIFY(notice_shown());

    write(QStringLiteral("held.fa.go"), {});
    QTRY_VERIFY_WITH_TIMEOUT(align_enabled(), aligner_wait_ms);
    QVERIFY(!notice_shown());
    QVERIFY(!w->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(test::file_bytes(dir.filePath(QStringLiteral("held.aln"))), alignment_of(held));
    QVERIFY(bench->dialogs.messages.empty());  // that run stays unreported

    const pid_t last = start_aligning_held();
    QVERIFY(last > 0 && last != held);
    QVERIFY(buttons_disabled());
    QVERIFY(!notice_shown());  // the window's own run: no earlier one to wait for
    write(QStringLiteral("held.fa.go"), {});
    QTRY_COMPARE_WITH_TIMEOUT(bench->dialogs.texts(), QStringList{QStringLiteral("done")}, aligner_wait_ms);
    QVERIFY(buttons_enabled());
    QCOMPARE(test::file_bytes(dir.filePath(QStringLiteral("held.aln"))), alignment_of(last));
  }

  // The notice stands beside the buttons, clear of every other control, its text whole
  // on the lines it has.
  void the_notice_of_an_earlier_run_fits_beside_the_buttons() {
    QVERIFY(start_held_run() > 0);
    close_window();
    reopen_window();
    QVERIFY(QTest::qWaitForWindowExposed(w->window()));
    const QLabel* notice = child<QLabel>(w, "lbl_waiting");
    QVERIFY(notice->isVisible());
    const QRect at = notice->geometry();
    QVERIFY(w->rect().contains(at));
    for (const QWidget* other : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (other != notice && other->isVisible())
        QVERIFY2(!other->geometry().intersects(at), qPrintable(other->objectName()));
    const QRect room = notice->contentsRect();
    const QRect text = notice->fontMetrics().boundingRect(room, int(notice->alignment()) | Qt::TextWordWrap, notice->text());
    QVERIFY2(room.contains(text), qPrintable(QStringLiteral("%1 x %2 of text in %3 x %4")
                                                 .arg(text.width()).arg(text.height())
                                                 .arg(room.width()).arg(room.height())));
    write(QStringLiteral("held.fa.go"), {});
    QTRY_VERIFY_WITH_TIMEOUT(align_enabled(), aligner_wait_ms);
  }

  // Quitting the workbench stops the aligner and waits for it, whether its window was
  // closed before or is still open.
  void quitting_stops_the_aligner() {
    QFETCH(bool, closed_first);
    QFETCH(bool, opened_again);
    const pid_t pid = start_held_run();
    QVERIFY(pid > 0);
    if (closed_first) close_window();
    if (opened_again) reopen_window();
    QCOMPARE(::kill(pid, 0), 0);
    bench.reset();
    QCOMPARE(::kill(pid, 0), -1);  // ended and reaped at once
  }
  void quitting_stops_the_aligner_data() {
    QTest::addColumn<bool>("closed_first");
    QTest::addColumn<bool>("opened_again");
    QTest::newRow("window closed") << true << false;
    QTest::newRow("window closed and opened again") << true << true;
    QTest::newRow("window open") << false << false;
  }

  void f_statistics_window_has_its_grid_and_frame() {
    ToolWindow* fst = bench->open("frm_fst");
    QVERIFY(fst);
    QCOMPARE(fst->windowTitle(), QStringLiteral("Population Subdivision - F Statistics"));
    QCOMPARE(fst->size(), QSize(680, 347));
    QVERIFY(!fst->has_help_button());
    QVERIFY(!(fst->parentWidget()->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(child<QTableWidget>(fst, "grd_fst")->size(), QSize(401, 289));
    QCOMPARE(child<QGroupBox>(fst, "Frame1")->title(), QStringLiteral("Populations"));
  }
};

QTEST_MAIN(SequenceTest)
#include "tst_sequence.moc"
