#include "basics/ui/sequence_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTableWidget>

#include "basics/fasta.h"
#include "common/ui/controls.h"
#include "common/ui/memory_guard.h"
#include "common/ui/window_host.h"

namespace zelkor::ui {

namespace {
// A process that its owner's end stops and waits for, so that none is left behind.
class OwnedProcess : public QProcess {
 public:
  using QProcess::QProcess;
  ~OwnedProcess() override {
    if (state() == NotRunning) return;
    kill();
    waitForFinished(-1);
  }
};

// The workbench's one aligner run, whichever window started it. A window closed while
// its aligner runs hands the process to the frame; a window opened meanwhile must not
// start another on the same files, whose alignment the earlier run would overwrite.
struct AlignerRun {
  QPointer<QProcess> process;
  bool going() const { return process && process->state() != QProcess::NotRunning; }
};

const QString not_aligned = QStringLiteral("Sequences aligned?");
const QString open_filter = QStringLiteral(
    "Fasta files(*.fas, *.fa)|*.fas;*.fa|Text files (*.txt) | *.txt |All files (*.*) | *.*");
}  // namespace

SequenceWindow::SequenceWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_mol", QStringLiteral("Molecular Population Genetics"), 11925, 8325, true, false, false}),
      aligner_(QCoreApplication::applicationDirPath() + QStringLiteral("/clustalw")) {
  setFont(QFont(QStringLiteral("Arial"), 9));
  seqs_ = new QPlainTextEdit(QStringLiteral("Your sequences will be displayed here"), this);
  seqs_->setObjectName(QStringLiteral("txt_seqs"));
  place(seqs_, {240, 240, 8655, 5055});
  seqs_->setFont(QFont(QStringLiteral("Courier New"), 9));
  seqs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  seqs_->setLineWrapMode(QPlainTextEdit::NoWrap);

  make_label(this, "Label1", QStringLiteral("Number of sequences in file"), {9240, 240, 2445, 285});
  nseqs_ = make_label(this, "lbl_nseqs", QStringLiteral("0"), {9240, 600, 2445, 315});
  make_label(this, "Label2", QStringLiteral("Largest sequence on file"), {9240, 1200, 2445, 285});
  large_ = make_label(this, "lbl_large", QStringLiteral("0"), {9240, 1560, 2445, 315});
  for (QLabel* l : {nseqs_, large_}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    set_sunken(l);
  }
  aligned_ = make_label(this, "lbl_align", not_aligned, {9240, 2280, 2445, 285});
  aligned_->setWordWrap(false);
  aligned_->adjustSize();

  open_ = make_button(this, "cmd_ok_open_file", QStringLiteral("Open File"), {240, 5520, 1935, 495});
  align_ = make_button(this, "cmd_align", QStringLiteral("Align Sequences"), {2400, 5520, 1935, 495});
  // Beside Align, the reason it rests while a run an earlier window handed over goes on.
  waiting_ = make_label(this, "lbl_waiting", QStringLiteral("An alignment started earlier is still running."),
                        {4560, 5520, 4335, 495});
  waiting_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  waiting_->hide();
  guarded_connect(ctx_, open_, &QPushButton::clicked, this, &SequenceWindow::open_file);
  guarded_connect(ctx_, align_, &QPushButton::clicked, this, &SequenceWindow::align);

  process_ = new OwnedProcess(this);
  process_->setStandardInputFile(QProcess::nullDevice());
  process_->setStandardOutputFile(QProcess::nullDevice());
  process_->setStandardErrorFile(QProcess::nullDevice());
  connect(process_, &QProcess::finished, this, [this](int exit_code) { emit command_ended(exit_code); });
  // Other errors (a crash among them) are followed by `finished`.
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) emit command_ended(std::nullopt);
  });
  // A run handed to the frame goes when it ends. Connected now, so that closing the
  // window takes no memory of ours: Qt calls the close, where nothing may throw.
  connect(process_, &QProcess::finished, process_, [process = process_] {
    if (!qobject_cast<SequenceWindow*>(process->parent())) process->deleteLater();
  });
  // The aligner's end is handled as a user action is: its files are read here.
  guarded_connect(ctx_, this, &SequenceWindow::command_ended, this, &SequenceWindow::aligner_ended);

  if (const AlignerRun& run = ctx_.module<AlignerRun>(); run.going()) wait_for_earlier_run(run.process);
}

SequenceWindow::~SequenceWindow() {
  // Its end must not reach a window half gone.
  if (process_) process_->disconnect(this);
}

void SequenceWindow::closeEvent(QCloseEvent* event) {
  ToolWindow::closeEvent(event);
  // The aligner empties its alignment file when it starts; stopped now, it would leave
  // none, and the last alignment would be lost. The frame keeps it until it ends, or
  // stops it when the workbench quits.
  if (!event->isAccepted() || !running() || !host_of(this)) return;
  process_->disconnect(this);
  process_->setParent(window());
  process_ = nullptr;
}

void SequenceWindow::open_file() {
  const QString path = ctx_.dialogs().open_file({open_filter, QStringLiteral("fas"), {}, {}});
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  QFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly)) {
    ctx_.dialogs().message(QStringLiteral("The file %1 could not be read: %2").arg(path, file.errorString()),
                           MessageIcon::Warning);
    return;
  }
  // The chosen folder becomes the current one, as with every file dialog.
  QDir::setCurrent(info.absolutePath());
  seq_file_title_ = info.fileName();
  seq_folder_ = info.absolutePath();

  const QByteArray bytes = QString::fromLocal8Bit(file.readAll()).toUtf8();
  FastaReader reader;
  QString shown = QStringLiteral("You selected file ") + info.absoluteFilePath() + QLatin1Char('\n');
  for (std::string_view line : text_lines(std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
    reader.add_line(line);
    shown += QString::fromUtf8(line.data(), qsizetype(line.size())) + QLatin1Char('\n');
  }
  seqs_->setPlainText(shown);
  nseqs_->setText(QString::number(reader.sequences()));
  large_->setText(QString::number(reader.longest()));
  // Each file gets its own notice: an earlier aligned file says nothing of this one.
  aligned_->setText(reader.aligned() ? QStringLiteral("Sequences seem to be\naligned") : not_aligned);
  aligned_->adjustSize();
}

void SequenceWindow::ExecCmd(const QString& program, const QStringList& arguments, const QString& folder) {
  AlignerRun& run = ctx_.module<AlignerRun>();
  if (!process_ || run.going()) return;
  process_->setProgram(program);
  process_->setArguments(arguments);
  process_->setWorkingDirectory(folder);
  run.process = process_;
  process_->start();
}

bool SequenceWindow::running() const { return process_ && process_->state() != QProcess::NotRunning; }

void SequenceWindow::set_busy(bool busy) {
  open_->setEnabled(!busy);
  align_->setEnabled(!busy);
  if (!busy) waiting_->hide();
  if (busy)
    setCursor(Qt::BusyCursor);
  else
    unsetCursor();
}

void SequenceWindow::wait_for_earlier_run(QProcess* run) {
  // The file can be opened and read meanwhile; only Align waits, and the window says why.
  align_->setEnabled(false);
  waiting_->show();
  setCursor(Qt::BusyCursor);
  guarded_connect(ctx_, run, &QProcess::stateChanged, this, [this](QProcess::ProcessState state) {
    if (state == QProcess::NotRunning) set_busy(false);
  });
}

void SequenceWindow::align() {
  if (ctx_.module<AlignerRun>().going()) return;
  // Without a file the aligner would sit in its console menu for ever.
  if (seq_file_title_.isEmpty()) {
    ctx_.dialogs().message(QStringLiteral("A sequence file must be opened first (Open File)."), MessageIcon::Warning);
    return;
  }
  // A name that starts with "-" would be read as an option: keep it a file name.
  const QString name = seq_file_title_.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + seq_file_title_
                                                                     : seq_file_title_;
  set_busy(true);
  ExecCmd(aligner_, {name}, seq_folder_);
}

void SequenceWindow::aligner_ended(std::optional<int> exit_code) {
  set_busy(false);
  if (!exit_code) {
    ctx_.dialogs().message(
        QStringLiteral("The aligner %1 could not be started.").arg(QDir::toNativeSeparators(process_->program())),
        MessageIcon::Warning);
    return;
  }
  ctx_.dialogs().message(QStringLiteral("done"));
}

FStatisticsWindow::FStatisticsWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_fst", QStringLiteral("Population Subdivision - F Statistics"), 10200, 5205, false, false, false}) {
  auto* grid = new QTableWidget(2, 2, this);
  grid->setObjectName(QStringLiteral("grd_fst"));
  place(grid, {240, 240, 6015, 4335});
  grid->setTabKeyNavigation(false);  // Tab moves on to the next control
  make_frame(this, "Frame1", QStringLiteral("Populations"), {6480, 240, 3480, 4335});
}

}  // namespace zelkor::ui
