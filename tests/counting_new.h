#pragma once
// Counts the program's C++ allocations while asked to, by replacing the
// global operator new. Include it in exactly one source file of a test
// program. (SDL and the C libraries allocate with malloc: not counted.)
#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_new {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// Allocations made while it lives.
class Count {
 public:
  Count() {
    allocations = 0;
    counting = true;
  }
  ~Count() { counting = false; }
  long Allocations() const { return allocations.load(); }
};

inline void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace counting_new

// Every form that pairs with the plain deletes below (the standard library's
// temporary buffers use the nothrow one), so what one allocates the other frees.
void* operator new(std::size_t size) { return counting_new::Allocate(size); }
void* operator new[](std::size_t size) { return counting_new::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counting_new::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
