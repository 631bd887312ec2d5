/*
 * Replaces operator new and delete and the C allocation functions with versions that count and
 * then forward to glibc. The allocating functions pass through note_allocation, which adds to one
 * shared total only while the counting flag is set; freeing is not counted. The start and stop
 * functions switch that flag around the stretch being measured. There is a single flag and a
 * single total, so measurements cannot be nested.
 */
#include "bench/alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's own entry points, so the replacements below can forward to them.
extern "C" {
// Forwarding to plain malloc would land in the replacement below and recurse without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

// Atomics, constant-initialised: they must work before any constructor has
// run, and a benchmark's own threads (the store's writer) allocate too.
std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};

// Relaxed order is enough here: the counter is only a tally and does not guard other data.
void note_allocation() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(size_t size) {
  note_allocation();
  // operator new must give a non-null pointer even for size 0, so one byte is requested.
  void* pointer = __libc_malloc(size == 0 ? 1 : size);
  if (pointer == nullptr) std::abort();  // no exceptions in this program
  return pointer;
}

void* allocate_aligned(size_t size, std::align_val_t alignment) {
  note_allocation();
  void* pointer = __libc_memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size);
  if (pointer == nullptr) std::abort();
  return pointer;
}

}  // namespace

namespace bench {

void start_counting_allocations() {
  // Zeroed before the flag goes up, so an allocation another thread makes in between cannot be
  // counted and then wiped.
  allocations = 0;
  counting = true;
}

uint64_t stop_counting_allocations() {
  counting = false;
  return allocations.load();
}

}  // namespace bench

// ---- operator new and delete, every form ----
void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void* operator new[](size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate_aligned(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate_aligned(size, alignment);
}
// Blocks from __libc_malloc and __libc_memalign both go back through __libc_free, so the delete
// forms can ignore the size and alignment they are given.
void operator delete(void* pointer) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, size_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, size_t) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, size_t, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept { __libc_free(pointer); }
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
  __libc_free(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept {
  __libc_free(pointer);
}

// ---- The C allocator, so allocations that bypass operator new count too ----
extern "C" {
// Unlike allocate, the C functions hand a null result to the caller. Since allocate calls glibc
// directly, an operator new is not counted a second time here.
void* malloc(size_t size) {
  note_allocation();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  note_allocation();
  return __libc_calloc(count, size);
}
// Each call counts as one allocation, even when the block is resized in place.
void* realloc(void* pointer, size_t size) {
  note_allocation();
  return __libc_realloc(pointer, size);
}
void free(void* pointer) { __libc_free(pointer); }
void* aligned_alloc(size_t alignment, size_t size) {
  note_allocation();
  return __libc_memalign(alignment, size);
}
void* memalign(size_t alignment, size_t size) {
  note_allocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  note_allocation();
  // Alignment 24 with 8-byte pointers passes the first test but fails the second, as 24 & 23 is
  // 16. A refused call has already been counted, and out is left untouched.
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr) return ENOMEM;
  *out = pointer;
  return 0;
}
}
