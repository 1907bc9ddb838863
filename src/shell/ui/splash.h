#pragma once
// The greeting window frm_initial: shown inside the frame at start-up, closed for
// good by a typed character or a click on its frame beside the labels.
#include <QWidget>

class QFrame;

namespace zelkor::ui {

inline constexpr int version_major = 2, version_minor = 5, version_revision = 22;

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);

 signals:
  void dismissed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void dismiss();
  QFrame* frame_;
};

}  // namespace zelkor::ui
