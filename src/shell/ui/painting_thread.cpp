#include "shell/ui/painting_thread.h"

#include <QSemaphore>
#include <QThreadPool>
#include <memory>

namespace zelkor::ui {

bool keep_one_painting_thread(std::chrono::milliseconds wait) {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(1);
  pool->setExpiryTimeout(-1);
  // Shared: a task that never ran still holds it when this returns.
  auto ran = std::make_shared<QSemaphore>();
  pool->start([ran] { ran->release(); });
  return ran->tryAcquire(1, static_cast<int>(wait.count()));
}

}  // namespace zelkor::ui
