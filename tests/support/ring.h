#pragma once

#include <cstddef>
#include <string>

namespace zq::testing {

// The ring positions (1..8, clockwise from the top-left cell) for which `hidden(index)` holds,
// with index 0..7, written as "3" or "3,6" ("" when none).
template <class Hidden>
std::string hiddenRing(Hidden hidden) {
  std::string out;
  for (std::size_t k = 0; k < 8; ++k) {
    if (hidden(k)) {
      out += (out.empty() ? "" : ",") + std::to_string(k + 1);
    }
  }
  return out;
}

}  // namespace zq::testing
