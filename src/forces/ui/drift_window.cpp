/*
 * Reads the population count, generations, size and initial frequency, plus fitness values and
 * mutation rates when the drift menu modes turn them on, and runs one of three drift simulations
 * into the shared GeneDrift module state. A click on Ok goes through read_run, which checks every
 * box and builds a RunSpec, then through the chosen run, which moves the progress bar, and then
 * through show_run, which draws the paths, the histogram of final frequencies and the fixed and
 * lost counts. Save File opens a popup whose items end in write_file, which streams
 * write_drift_file's bytes into a TextFileWriter. Saving needs drift_ever_run, which this window
 * clears when it is built and sets after each completed run.
 */
#include "forces/ui/drift_window.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "common/graph_tooltip.h"
#include "common/numbers.h"
#include "common/twips.h"
#include "common/ui/controls.h"
#include "common/ui/file_saving.h"
#include "common/ui/memory_guard.h"
#include "common/ui/number_text.h"
#include "common/ui/up_down.h"

namespace zelkor::ui {

using drift::Box;
using drift::DriftFile;
using drift::GeneDrift;

namespace {

// The label is made unnamed and only the box is returned, so callers keep just the box they read.
QLineEdit* labelled_box(QWidget* parent, const char* name, const QString& label, const Twips& label_at,
                        const Twips& box_at, const QString& text, const QString& tip) {
  make_label(parent, "", label, label_at);
  QLineEdit* box = make_box(parent, name, box_at, text);
  box->setToolTip(tip);
  return box;
}

// setPointSizeF takes fractional sizes such as the 8.25 used for the paths picture.
QFont arial(double points) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  return font;
}

// The main window shows the hourglass while a run holds the interface.
class BusyPointer {
 public:
  // The cursor is reset in the destructor, so it also comes back when the run leaves by an
  // exception while the stack unwinds.
  explicit BusyPointer(QWidget* main) : main_(main) { main_->setCursor(Qt::WaitCursor); }
  ~BusyPointer() { main_->unsetCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  QWidget* main_;
};

}  // namespace

// Places are in twips. The Return-key chain below goes population, generation, size, frequency,
// which is not the top-to-bottom order of the boxes. drift_ever_run is cleared here, so saving
// before this window's first run shows the no-run notice.
DriftWindow::DriftWindow(AppContext& ctx)
    : ToolWindow(ctx, {"frm_drift", QStringLiteral("Genetic Drift"), 13245, 8685, true, false, false}) {
  setFont(arial(9));

  txt_population_ = labelled_box(this, "txt_population", QStringLiteral("Number of populations"), {240, 165, 1935, 255},
                                 {2220, 120, 975, 315}, {}, QStringLiteral("Number of populations to be simulated"));
  txt_size_ = labelled_box(this, "txt_size", QStringLiteral("Population size"), {240, 585, 1935, 255},
                           {2220, 540, 975, 315}, {}, QStringLiteral("Size of each population"));
  txt_frequency_ = labelled_box(this, "txt_frequency", QStringLiteral("Initial frequency [P(A)]"),
                                {240, 1005, 1935, 255}, {2220, 960, 975, 315}, {},
                                QStringLiteral("Initial frequency of the allele A"));
  txt_generation_ = labelled_box(this, "txt_generation", QStringLiteral("Number of generations"),
                                 {240, 1425, 1935, 255}, {2220, 1380, 975, 315}, QStringLiteral("0"),
                                 QStringLiteral("Number of generations to run"));
  new UpDown(this, "UpDown1", txt_generation_, {3195, 1380, 255, 315}, 1, 0, drift::max_generations);

  QPushButton* cmd_clear = make_button(this, "cmd_clear", QStringLiteral("Clear fields"), {3720, 120, 1335, 435});
  cmd_clear->setToolTip(QStringLiteral("Clears the fileds"));
  cmd_ok_ = make_button(this, "cmd_ok", QStringLiteral("Ok"), {3720, 720, 1335, 435});
  cmd_ok_->setToolTip(QStringLiteral("Click here to start"));

  fra_sel_ = make_frame(this, "fra_sel", QStringLiteral("Fitness coefficients"), {7920, 120, 2040, 1695});
  const char* w_names[] = {"txt_w1", "txt_w2", "txt_w3"};
  const char* w_tips[] = {"Fitness coefficient of AA", "Fitness coefficient of Aa", "Fitness coefficient of aa"};
  // Rows are 420 twips apart and each label sits 45 twips below its box's top, so that their texts
  // line up; for i = 2, top = 1200 and the label sits at 1245.
  for (int i = 0; i < 3; ++i) {
    const int top = 360 + 420 * i;
    txt_w_[i] = labelled_box(fra_sel_, w_names[i], QStringLiteral("w%1").arg(i + 1), {240, top + 45, 495, 255},
                             {780, top, 1035, 315}, QStringLiteral("1"), QString::fromLatin1(w_tips[i]));
  }

  fra_mut_ = make_frame(this, "fra_mut", QStringLiteral("Mutation rates"), {10080, 120, 2040, 1275});
  txt_m_ = labelled_box(fra_mut_, "txt_m", QStringLiteral("m"), {240, 405, 495, 255}, {780, 360, 1035, 315},
                        QStringLiteral("0"), QStringLiteral("Mutation rate of A -> a"));
  txt_v_ = labelled_box(fra_mut_, "txt_v", QStringLiteral("v"), {240, 825, 495, 255}, {780, 780, 1035, 315},
                        QStringLiteral("0"), QStringLiteral("Mutation rate of a->A"));
  // follow_modes is called only here, once both frames exist, because it shows, hides and moves
  // both of them.
  follow_modes();

  // 120 is only the starting width of the scale: show_run replaces the scale with one sized to
  // each run's generations.
  pct_drift_ = make_picture(this, "pct_drift", {240, 2160, 6795, 5175}, drift::paths_scale(120));
  pct_drift_->setCursor(Qt::CrossCursor);
  pct_drift_->setFont(arial(8.25));
  pgb_drift_ = make_progress(this, "pgb_drift", {240, 7440, 6795, 255});

  pct_aux2_ = make_picture(this, "pct_aux2", {8520, 2640, 3285, 3285}, drift::histogram_scale());
  make_label(this, "", QStringLiteral("Final frequencies of p"), {8520, 6000, 3285, 255})
      ->setAlignment(Qt::AlignHCenter);
  lbl_fixed_ = make_label(this, "lbl_fixed", {}, {9180, 6480, 1095, 315});
  set_sunken(lbl_fixed_);
  make_caption_beside(this, "", QStringLiteral("Fixed"), {8520, 6525, 615, 255}, lbl_fixed_);
  lbl_lost_ = make_label(this, "lbl_lost", {}, {11160, 6480, 1095, 315});
  set_sunken(lbl_lost_);
  make_caption_beside(this, "", QStringLiteral("Lost"), {10560, 6525, 615, 255}, lbl_lost_);

  QPushButton* cmd_savefile = make_button(this, "cmd_savefile", QStringLiteral("Save File"), {7440, 7680, 1695, 495});
  cmd_savefile->setToolTip(QStringLiteral("Save the simulated values in ASCII files"));
  QPushButton* cmd_savepic = make_button(this, "cmd_savepic", QStringLiteral("Save picture"), {9300, 7680, 1695, 495});
  cmd_savepic->setToolTip(QStringLiteral("Saves the picture in BMP format"));
  QPushButton* cmd_clear_screen =
      make_button(this, "cmd_clear_screen", QStringLiteral("Clear Screen"), {11160, 7680, 1695, 495});
  cmd_clear_screen->setToolTip(QStringLiteral("Clears the screen"));

  mnu_popup_ = new QMenu(QStringLiteral("Popup"), this);
  mnu_popup_->setObjectName(QStringLiteral("mnu_popup"));
  // Every popup item goes through guarded_connect with MemoryUse::File, in the same way as the
  // save buttons.
  auto add_item = [this](const char* name, const QString& caption, auto handler) {
    QAction* item = mnu_popup_->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    guarded_connect(ctx_, item, &QAction::triggered, this, handler, MemoryUse::File);
  };
  add_item("mnu_saveall", QStringLiteral("Save All values"), [this] { save_file(DriftFile::AllValues); });
  add_item("mnu_finalvalues", QStringLiteral("Save final p values"), [this] { save_file(DriftFile::FinalValues); });
  add_item("mnu_gensel", QStringLiteral("Save p values for selected generation"),
           [this] { save_selected_generation(); });

  ctx_.help().assign(this, {{"cmd_ok", 5}, {"cmd_savepic", 6}, {"cmd_savefile", 7}, {"cmd_clear_screen", 8},
                            {"txt_generation", 17}, {"txt_population", 25}, {"txt_size", 26},
                            {"txt_frequency", 27}, {"txt_w1", 28}, {"txt_w2", 29}, {"txt_w3", 30},
                            {"txt_m", 31}, {"txt_v", 32}});
  ctx_.module<GeneDrift>().drift_ever_run = false;

  guarded_connect(ctx_, cmd_ok_, &QPushButton::clicked, this, &DriftWindow::ok);
  guarded_connect(ctx_, cmd_clear, &QPushButton::clicked, this, &DriftWindow::clear_fields);
  guarded_connect(ctx_, cmd_clear_screen, &QPushButton::clicked, this, &DriftWindow::clear_screen);
  guarded_connect(
      ctx_, cmd_savepic, &QPushButton::clicked, this, [this] { save_picture_dialog(ctx_.dialogs(), *pct_drift_); },
      MemoryUse::File);
  guarded_connect(ctx_, cmd_savefile, &QPushButton::clicked, this,
                  [this] { show_popup(ctx_.window_room(), ctx_.dialogs(), *mnu_popup_, QCursor::pos()); });
  // The tooltip is rebuilt on each mouse move from the pointer's user coordinates, as a frequency
  // reading.
  guarded_connect(ctx_, pct_drift_, &PictureWidget::mouse_moved, this, [this](double x, double y) {
    pct_drift_->setToolTip(QString::fromStdString(
        graph_tooltip::frequency(static_cast<float>(x), static_cast<float>(y), decimal_point())));
  });
  guarded_connect(ctx_, txt_population_, &QLineEdit::returnPressed, this, [this] { txt_generation_->setFocus(); });
  guarded_connect(ctx_, txt_generation_, &QLineEdit::returnPressed, this, [this] { txt_size_->setFocus(); });
  guarded_connect(ctx_, txt_size_, &QLineEdit::returnPressed, this, [this] { txt_frequency_->setFocus(); });
  // Return in the last box of the chain starts the run itself, not just a move to Ok.
  guarded_connect(ctx_, txt_frequency_, &QLineEdit::returnPressed, this, [this] {
    cmd_ok_->setFocus();
    ok();
  });
}

void DriftWindow::follow_modes() {
  // Exactly the frames whose boxes the run reads; the mutation rates take the fitness
  // frame's place when that frame is not shown.
  const MenuModes& modes = ctx_.modes();
  fra_sel_->setVisible(modes.drift_sel_mode);
  fra_mut_->setVisible(modes.drift_mut_mode);
  // Only x changes; the frame keeps its y.
  fra_mut_->move(twips_to_px(modes.drift_sel_mode ? 10080 : 7920), fra_mut_->y());
}

// Maps a refusal's box back to its control. Any value not listed falls through to the population
// box, so the caller never receives null.
QLineEdit* DriftWindow::box_of(Box box) const {
  switch (box) {
    case Box::Population: return txt_population_;
    case Box::Generation: return txt_generation_;
    case Box::Size: return txt_size_;
    case Box::Frequency: return txt_frequency_;
    case Box::W1: return txt_w_[0];
    case Box::W2: return txt_w_[1];
    case Box::W3: return txt_w_[2];
    case Box::M: return txt_m_;
    case Box::V: return txt_v_;
  }
  return txt_population_;
}

// False, with the refusals shown, when the boxes hold no run to make.
bool DriftWindow::read_run(drift::RunSpec& setup) {
  const MenuModes& modes = ctx_.modes();
  // Counts are whole numbers, a half to the even neighbour; the tests see the rounded values.
  const drift::DriftInput in{round_half_even(read_number(txt_population_)),
                             round_half_even(read_number(txt_generation_)), round_half_even(read_number(txt_size_)),
                             read_number(txt_frequency_)};
  std::vector<drift::InputFailure> failures = drift::check_drift_input(in);
  // When selection mode is off, w keeps its default-constructed value, and that is what goes into
  // setup.
  drift::Fitness w;
  if (modes.drift_sel_mode) {
    w = {read_number(txt_w_[0]), read_number(txt_w_[1]), read_number(txt_w_[2])};
    for (auto& f : drift::check_fitness(w.w1, w.w2, w.w3)) failures.push_back(std::move(f));
  }
  double m = 0, v = 0;
  if (modes.drift_mut_mode) {
    m = read_number(txt_m_);
    v = read_number(txt_v_);
    for (auto& f : drift::check_mutation_rates(m, v)) failures.push_back(std::move(f));
  }
  // Hard selection has no mutation step: such a run is not made and the last one stays.
  if (!failures.empty() || (modes.drift_hard_mode && modes.drift_mut_mode)) {
    pct_aux2_->clear();
    for (const auto& f : failures) {
      ctx_.dialogs().message(QString::fromStdString(f.message), MessageIcon::Warning);
      QLineEdit* box = box_of(f.box);
      box->clear();
      box->setFocus();
    }
    return false;
  }

  // Normalising happens only after the raw values have passed check_fitness.
  if (modes.drift_sel_mode) w = drift::normalise(w);
  // The counts were rounded to whole numbers above, so these casts drop no fraction.
  setup.populations = static_cast<int>(in.populations);
  setup.generations = static_cast<int>(in.generations);
  setup.individuals = static_cast<int>(in.individuals);
  setup.p0 = in.p0;
  setup.w = w;
  setup.mutation = modes.drift_mut_mode;
  setup.m = m;
  setup.v = v;
  return true;
}

// Reading the boxes runs under with_memory too, and accepted becomes true only when read_run
// completed and approved, so the run goes ahead only if both hold. The mutation rates and
// drift_ever_run are written to the state only after the run returns.
void DriftWindow::ok() {
  GeneDrift& state = ctx_.module<GeneDrift>();
  const MenuModes& modes = ctx_.modes();
  drift::RunSpec setup;
  bool accepted = false;
  if (!with_memory(ctx_.dialogs(), MemoryUse::Run, [&] { accepted = read_run(setup); }) || !accepted) return;
  const int gens = setup.generations;

  // The run has all its memory before it changes anything: without it the window and
  // the last run stay as they were, the progress bar put back.
  const int shown_progress = pgb_drift_->value(), shown_maximum = pgb_drift_->maximum();
  const bool ran = with_memory(
      ctx_.dialogs(), MemoryUse::Run,
      [&] {
        // The bar's range is 0 to the run's generations; the callback moves it to each generation
        // g as it is computed.
        pgb_drift_->setMinimum(0);
        pgb_drift_->setValue(0);
        pgb_drift_->setMaximum(gens);
        BusyPointer busy(window());
        // Reseeding from the clock before every run keeps repeated runs with the same inputs from
        // drawing the same random paths.
        ctx_.random().reseed_from_clock();
        // Hard selection is checked first, so it wins over soft selection when both modes are on;
        // with neither mode on, the plain run is used. All three functions are called with the
        // same arguments.
        const auto run = modes.drift_hard_mode  ? drift::run_drift_hard_selection
                         : modes.drift_sel_mode ? drift::run_drift_soft_selection
                                                : drift::run_drift;
        run(state, setup, ctx_.random(), [this](int g) { pgb_drift_->setValue(g); });
      },
      [&] {
        pgb_drift_->setMaximum(shown_maximum);
        pgb_drift_->setValue(shown_progress);
      });
  if (!ran) return;
  // Outside mutation mode the stored rates are left as they were.
  if (modes.drift_mut_mode) {
    state.drift_rate_m = setup.m;
    state.drift_rate_v = setup.v;
  }
  state.drift_ever_run = true;
  // The new run is what Save File writes: a drawing that cannot be finished leaves none
  // of the last run's pictures or counts beside it.
  with_memory(ctx_.dialogs(), MemoryUse::Drawing, [&] { show_run(state); }, [this] { clear_results(); });
}

// The scale must be set before the axes and paths are drawn, since they are placed in the
// picture's user coordinates; its width follows the run's generation count, and generation_step
// sets the spacing of the plotted generations.
void DriftWindow::show_run(const GeneDrift& state) {
  pct_aux2_->clear();
  const double width = drift::paths_scale_width(state.drift_generations);
  pct_drift_->set_scale(drift::paths_scale(width));
  drift::draw_drift_axes(*pct_drift_, *pct_aux2_, width);
  drift::draw_axis_titles(*pct_drift_);
  drift::plot_drift_paths(*pct_drift_, state, drift::generation_step(state.drift_generations));
  lbl_fixed_->setText(QString::number(state.drift_fixed));
  lbl_lost_->setText(QString::number(state.drift_lost));
  drift::plot_final_histogram(*pct_aux2_, state);
}

void DriftWindow::clear_results() {
  pct_drift_->clear();
  pct_aux2_->clear();
  lbl_lost_->clear();
  lbl_fixed_->clear();
}

// Only the four run boxes are emptied; the fitness and mutation boxes keep their text.
void DriftWindow::clear_fields() {
  for (QLineEdit* box : {txt_population_, txt_generation_, txt_size_, txt_frequency_}) box->clear();
  txt_population_->setFocus();
}

// Zeros the counts in the module state, but leaves drift_ever_run untouched, so Save File still
// writes the last run's values.
void DriftWindow::clear_screen() {
  clear_results();
  pgb_drift_->setValue(0);
  GeneDrift& state = ctx_.module<GeneDrift>();
  state.drift_lost = 0;
  state.drift_fixed = 0;
}

// The notice comes before the file dialog. An empty path ends the call with nothing written, and
// the writer is committed only when the whole write completed under with_memory.
void DriftWindow::write_file(DriftFile kind, int generation) {
  ctx_.dialogs().message(QStringLiteral("Saving data from the last run only"), MessageIcon::Information);
  const QString path = ask_text_file(ctx_.dialogs(), true);
  if (path.isEmpty()) return;
  // A file that cannot be made is dropped unfinished; one of the same name stays.
  TextFileWriter writer(path);
  if (with_memory(ctx_.dialogs(), MemoryUse::File, [&] {
        drift::write_drift_file(ctx_.module<GeneDrift>(), kind, generation, decimal_point(),
                                [&writer](std::string_view bytes) { writer.write(bytes); });
      }))
    writer.commit(ctx_.dialogs());
}

void DriftWindow::save_file(DriftFile kind) {
  if (!ctx_.module<GeneDrift>().drift_ever_run) {
    ctx_.dialogs().message(NoRunNotice{}.text, NoRunNotice{}.icon);
    return;
  }
  write_file(kind, 0);
}

// The generation is asked for before the run check and rounded half to even, so 2.5 becomes 2 and
// 3.5 becomes 4. A result of 0 or below ends without a message, and one above the last run's
// generations is refused with a warning.
void DriftWindow::save_selected_generation() {
  const QString answer = ctx_.dialogs().input(QStringLiteral("Select generation to save:"), QStringLiteral("Select"));
  const double generation = round_half_even(read_number(answer));
  const GeneDrift& state = ctx_.module<GeneDrift>();
  if (!state.drift_ever_run) {
    ctx_.dialogs().message(NoRunNotice{}.text, NoRunNotice{}.icon);
    return;
  }
  if (generation <= 0) return;
  if (generation > state.drift_generations) {
    ctx_.dialogs().message(QStringLiteral("The selected generation cannot be over the number of generations of "
                                          "the last run. Please restart."),
                           MessageIcon::Warning);
    return;
  }
  write_file(DriftFile::SelectedGeneration, static_cast<int>(generation));
}

}  // namespace zelkor::ui
