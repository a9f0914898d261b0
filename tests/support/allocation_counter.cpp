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

namespace {
void* counted(std::size_t size) noexcept {
  if (gCounting) {
    ++gAllocations;
  }
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// Replaces the global operator new and delete for the whole program that links this file: every
// form that takes memory from malloc, the non-throwing ones included (newer Qt calls them), so
// that each allocation is released by the delete that matches it.
void* operator new(std::size_t size) {
  if (void* p = counted(size)) {
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = counted(size)) {
    return p;
  }
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return counted(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
