#pragma once
// A workbench under an address-space limit, its space taken up to a little room, shows
// each kind of window it has: a message box, an input box, a file dialog, a popup menu
// and a new tool window. Each shows or is refused with the memory message, never a
// crash. The session runs in a child process, the test program started again.
#include <QString>

namespace zelkor::test {

// The child's first argument.
inline const char* const window_room_flag = "--window-room-session";

// The child's main: argv[2] names what is taken up, "room" (all the free space) or
// "reserve" (the window reserve too, while a box has it). Prints what each window did.
int window_room_session(int argc, char** argv);

// Starts the session in a child with the given scale factor (empty: as inherited)
// and checks how it ends and what it printed.
void check_window_room_session(const QString& taken, const QString& scale);

}  // namespace zelkor::test
