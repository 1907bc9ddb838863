#pragma once
// Saved reports compared byte for byte with the files in the data folder.
#include <fstream>
#include <iterator>
#include <string>

namespace zelkor::test {

inline std::string golden(const std::string& name) {
  std::ifstream in(std::string(ZELKOR_TEST_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zelkor::test
