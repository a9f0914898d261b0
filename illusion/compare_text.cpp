/*
 * Orders two C strings byte by byte as unsigned, with a null pointer equal to the empty string;
 * for example, CompareText(nullptr, "") gives 0.
 */
#include "illusion/compare_text.h"

namespace zq {

int CompareText(const char* a, const char* b) noexcept {
  if (a == nullptr) {
    return (b == nullptr || *b == '\0') ? 0 : -1;
  }
  if (b == nullptr) {
    return *a == '\0' ? 0 : 1;
  }
  for (;; ++a, ++b) {
    const auto x = static_cast<unsigned char>(*a);
    const auto y = static_cast<unsigned char>(*b);
    if (x != y) {
      return x < y ? -1 : 1;
    }
    if (x == 0) {
      return 0;
    }
  }
}

}  // namespace zq
