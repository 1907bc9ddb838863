#pragma once
// The pieces of one long text made on worker threads and handed on in order on the
// calling thread, with only a few pieces held at a time: a large file is formatted on
// every processor while the calling thread writes it, in bounded memory.
#include <functional>
#include <string>
#include <string_view>

namespace zelkor {

// Calls make(i, text) for i = 0 .. pieces - 1 on `workers` threads (0: machine_workers();
// 1: this thread only; fewer when the system starts fewer, this thread alone when it
// starts none), each time with an empty text to fill, and take(text) on this thread
// with each piece in turn. At most twice as many pieces as workers are made and
// not yet taken. `make` may only read what the pieces share. The first exception of
// make or take stops the others and is rethrown here once every worker has stopped.
void make_pieces_in_order(int pieces, int workers, const std::function<void(int, std::string&)>& make,
                          const std::function<void(std::string_view)>& take);

}  // namespace zelkor
