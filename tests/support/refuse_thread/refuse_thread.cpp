// Preloaded (LD_PRELOAD) into a program whose start is tried with one thread start
// refused: the call to pthread_create numbered ZELKOR_REFUSED_THREAD (from 0) returns
// EAGAIN, as when the system's thread limit is reached, and every other call starts its
// thread. Qt's own threads are counted too. With ZELKOR_THREAD_STARTS_SHOWN set, each
// call writes its number and callers on standard error.
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

long refused_call() {
  const char* k = std::getenv("ZELKOR_REFUSED_THREAD");
  return k && *k ? std::strtol(k, nullptr, 10) : -1;
}

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*run)(void*), void* arg) {
  static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  static const long refused = refused_call();
  static const bool shown = std::getenv("ZELKOR_THREAD_STARTS_SHOWN") != nullptr;
  static std::atomic<long> calls{0};
  const long call = calls++;
  if (shown) {
    std::fprintf(stderr, "thread start %ld%s\n", call, call == refused ? " refused" : "");
    void* callers[12];
    backtrace_symbols_fd(callers, backtrace(callers, 12), 2);
  }
  if (call == refused) return EAGAIN;
  return real(thread, attr, run, arg);
}
