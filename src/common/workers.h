#pragma once
// Work shared among threads: numbered tasks taken in turn by a few workers while the
// calling thread waits, and looks in on them at a steady pace.
#include <chrono>
#include <functional>

namespace zelkor {

// One worker a processor the program may use (at least one).
int machine_workers();

// Runs task(0) .. task(tasks - 1), each once, on `workers` threads (0: machine_workers(),
// never more than there are tasks). Meanwhile the calling thread calls `look_in` every
// `pace`, and once more when every task is done. The first exception of a task is
// rethrown here after all workers have stopped.
void run_tasks(int tasks, int workers, const std::function<void(int)>& task, const std::function<void()>& look_in,
               std::chrono::milliseconds pace);

}  // namespace zelkor
