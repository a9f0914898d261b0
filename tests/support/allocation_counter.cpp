#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
long gAllocations = 0;
bool gCounting = false;
}  // namespace

namespace zq::testing {

CountAllocations::CountAllocations() {
  gAllocations = 0;
  gCounting = true;
}
CountAllocations::~CountAllocations() {
  gCounting = false;
}
long CountAllocations::count() const {
  return gAllocations;
}

}  // namespace zq::testing

// Replaces the global operator new and delete for the whole program that links this file.
void* operator new(std::size_t size) {
  if (gCounting) {
    ++gAllocations;
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
