#pragma once
// frm_mol: shows a FASTA sequence file with its counts and hands it to the aligner.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/ui/tool_window.h"

class QLabel;
class QPlainTextEdit;
class QProcess;
class QPushButton;

namespace zelkor::ui {

class SequenceWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit SequenceWindow(AppContext& ctx);
  // A run the window still holds is ended with it: the workbench is quitting.
  ~SequenceWindow() override;

  void open_file();
  void align();

  // Starts `program` with `arguments` in `folder`, stdin closed, and returns at once;
  // `command_ended` follows. Ignored while a run is going, this window's or one an
  // earlier window handed over.
  void ExecCmd(const QString& program, const QStringList& arguments, const QString& folder);
  // This window's own run is going.
  bool running() const;

  // The aligner: `clustalw` in the program's folder unless set otherwise.
  const QString& aligner() const { return aligner_; }
  void set_aligner(const QString& program) { aligner_ = program; }

  const QString& seq_file_title() const { return seq_file_title_; }

 protected:
  // A run still going is handed to the frame: it finishes its files unreported.
  void closeEvent(QCloseEvent* event) override;

 signals:
  // The exit code, or nothing when the program could not be started.
  void command_ended(std::optional<int> exit_code);

 private:
  // While the aligner runs the window's buttons rest and its pointer shows it busy; once
  // no run holds the window, the notice of an earlier run goes too.
  void set_busy(bool busy);
  void aligner_ended(std::optional<int> exit_code);
  // A run an earlier window handed over still writes its files: Align rests until it ends.
  void wait_for_earlier_run(QProcess* run);

  QPushButton* open_;
  QPushButton* align_;
  QProcess* process_;  // nullptr once a run was handed over
  QPlainTextEdit* seqs_;
  QLabel* nseqs_;
  QLabel* large_;
  QLabel* aligned_;
  QLabel* waiting_;  // shown while a run an earlier window handed over goes on
  QString seq_file_title_;
  QString seq_folder_;
  QString aligner_;
};

// frm_fst: the F-statistics window, which has no function yet.
class FStatisticsWindow : public ToolWindow {
  Q_OBJECT
 public:
  explicit FStatisticsWindow(AppContext& ctx);
};

}  // namespace zelkor::ui
