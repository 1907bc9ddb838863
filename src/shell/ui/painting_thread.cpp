#include "shell/ui/painting_thread.h"

#include <QThreadPool>

#include "shell/ui/start_refusals.h"

namespace zelkor::ui {

QString keep_one_painting_thread() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(1);
  pool->setExpiryTimeout(-1);
  // The pool starts its thread within start(), where Qt tells a refusal at once: the
  // answer needs no waiting, however slowly the new thread comes to run.
  const NotedThreadRefusal refusal;
  pool->start([] {});
  return refusal.told();
}

}  // namespace zelkor::ui
