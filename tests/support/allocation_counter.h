#pragma once
// Counts the heap allocations made through operator new while a scope is being watched. The
// counting operator new lives in allocation_counter.cpp: link it (zq_allocation_counter) into
// the programs that watch, and only those.

namespace zq::testing {

// Allocations made while an instance lives; not nested, single thread.
class CountAllocations {
 public:
  CountAllocations();
  ~CountAllocations();
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;
  long count() const;
};

}  // namespace zq::testing
