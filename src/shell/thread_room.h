#pragma once
// Whether the system leaves the workbench room for the threads Qt starts of itself.

namespace zelkor {

// True when the system starts `count` threads at once (they end at once). Qt starts
// its own threads (the window system's events, D-Bus) before any window shows and
// waits for ever for one the system refused, so without room for them the workbench
// can neither draw nor say so in a window.
bool system_starts_threads(int count);

}  // namespace zelkor
