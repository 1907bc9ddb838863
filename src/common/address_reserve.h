#pragma once
// Address space held back and handed over on demand. Under an address-space limit a
// large run takes whatever is free; what must still work after it (a window's backing
// store, the box that says memory is short) draws on a reserve kept out of the runs'
// reach. The reserve is inaccessible mappings: it costs address space, never memory.
#include <cstddef>
#include <vector>

namespace zelkor {

class AddressReserve {
 public:
  // Takes as much of `wanted` as the limit leaves.
  explicit AddressReserve(std::size_t wanted);
  ~AddressReserve();
  AddressReserve(const AddressReserve&) = delete;
  AddressReserve& operator=(const AddressReserve&) = delete;

  std::size_t wanted() const { return wanted_; }
  std::size_t held() const { return held_; }
  // Gives all of it back, for whatever asks next.
  void give_back();
  // Takes back what is missing, as much as the limit leaves; the bytes now held.
  std::size_t take_back();

 private:
  struct Piece {
    void* at;
    std::size_t bytes;
  };
  std::size_t wanted_;
  std::size_t held_ = 0;
  std::vector<Piece> pieces_;  // capacity kept: taking back allocates nothing
};

// Whether `bytes` more of address space can be had now.
bool address_space_free(std::size_t bytes);

// What a thread started without a size of its own maps for its stack and guard (the
// default follows the stack limit the process started with): address space that a
// window starting a thread (the file dialog's) takes at once.
std::size_t default_thread_stack();

}  // namespace zelkor
