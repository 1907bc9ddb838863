#pragma once
// No std::bad_alloc leaves a slot or an event handler of ours: Qt calls them and cannot
// carry an exception back through its own code. Every user action (a button, a menu
// item, a box's signal, a shortcut, a picture's mouse signal) is connected through
// `guarded_connect`, which tells a shortage instead; work that needs much memory (the
// drift run, its drawing and its files, every text save) runs through `with_memory`
// inside it, which also puts back what the work had changed.
// What it catches: the allocations of our own code, which throw. What it cannot: an
// allocation that fails inside Qt's widget or painting code, which Qt does not check (a
// crash, not an exception); against those only keeping our work inside Qt small and
// the window room help.
#include <QObject>
#include <functional>
#include <new>
#include <utility>

#include "common/ui/app_context.h"
#include "common/ui/dialogs.h"

namespace zelkor::ui {

enum class MemoryUse { Run, Drawing, File, Action, Window, Picture };

// What the window says when the memory for `use` cannot be had: a fixed text, which
// takes no memory to make.
QString memory_shortage(MemoryUse use);
// Shows the shortage of `use` (warning icon). When even the box cannot be had, the
// shortage is written on standard error: nothing leaves this call.
void tell_memory_shortage(Dialogs& dialogs, MemoryUse use) noexcept;
// The same in the dialogs of the tool window `where` sits in; on standard error when it
// sits in none.
void tell_memory_shortage(const QObject* where, MemoryUse use) noexcept;

// Runs `work`; when it runs out of memory, calls `restore` and shows the shortage of
// `use`, and returns false. Work that takes its memory before it changes what the window
// shows leaves the window as it was; other work puts it right in `restore`, which must
// need no memory. The work is called as it is, never copied, so that nothing allocated
// before the guard can fail outside it.
template <class Work, class Restore>
bool with_memory(Dialogs& dialogs, MemoryUse use, Work&& work, Restore&& restore) {
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
  }
  restore();
  tell_memory_shortage(dialogs, use);
  return false;
}

template <class Work>
bool with_memory(Dialogs& dialogs, MemoryUse use, Work&& work) {
  return with_memory(dialogs, use, work, [] {});
}

// Runs `work` where Qt calls us outside a connection (an event handler or filter): a
// shortage is told in the dialogs of the tool window `where` sits in.
template <class Work>
void guarded(const QObject* where, MemoryUse use, Work&& work) noexcept {
  try {
    work();
  } catch (const std::bad_alloc&) {
    tell_memory_shortage(where, use);
  }
}

// A handler as Qt calls it: with the signal's arguments it takes, a shortage told in
// the dialogs the context has at that moment (without a context, those of the tool
// window `where` sits in then).
template <class Handler>
class GuardedSlot {
 public:
  GuardedSlot(AppContext* ctx, const QObject* where, MemoryUse use, Handler handler)
      : ctx_(ctx), where_(where), use_(use), handler_(std::move(handler)) {}

  template <class... Args>
  auto operator()(Args&&... args)
      -> decltype(std::invoke(std::declval<Handler&>(), std::forward<Args>(args)...), void()) {
    try {
      std::invoke(handler_, std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
      if (ctx_)
        tell_memory_shortage(ctx_->dialogs(), use_);
      else
        tell_memory_shortage(where_, use_);
    }
  }

 private:
  AppContext* ctx_;
  const QObject* where_;
  MemoryUse use_;
  Handler handler_;
};

// connect(sender, signal, receiver, handler) for a user action: a handler that runs out
// of memory has done what it could put right itself and the shortage of `use` is shown.
// `handler` is a function object or a member function of `receiver`.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection guarded_connect(AppContext* ctx, const Sender* sender, Signal signal, Receiver* receiver,
                                        Handler handler, MemoryUse use = MemoryUse::Action) {
  if constexpr (std::is_member_function_pointer_v<Handler>) {
    return QObject::connect(sender, signal, receiver,
                            GuardedSlot(ctx, receiver, use, std::bind_front(handler, receiver)));
  } else {
    return QObject::connect(sender, signal, receiver, GuardedSlot(ctx, receiver, use, std::move(handler)));
  }
}

template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection guarded_connect(AppContext& ctx, const Sender* sender, Signal signal, Receiver* receiver,
                                        Handler handler, MemoryUse use = MemoryUse::Action) {
  return guarded_connect(&ctx, sender, signal, receiver, std::move(handler), use);
}

// For a control that does not know its window's context: the shortage is told in the
// dialogs of the tool window the receiver sits in when it happens.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection guarded_connect(const Sender* sender, Signal signal, Receiver* receiver, Handler handler,
                                        MemoryUse use = MemoryUse::Action) {
  return guarded_connect(static_cast<AppContext*>(nullptr), sender, signal, receiver, std::move(handler), use);
}

}  // namespace zelkor::ui
