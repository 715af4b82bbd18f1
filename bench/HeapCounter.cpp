#include "HeapCounter.h"

// Sanitizers bring allocators of their own, which the wrappers would bypass.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HEAP_COUNTER_WRAPS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define HEAP_COUNTER_WRAPS 0
#endif
#endif
#ifndef HEAP_COUNTER_WRAPS
#define HEAP_COUNTER_WRAPS 1
#endif

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

}  // namespace

#if HEAP_COUNTER_WRAPS
// The C library's own entry points, which the wrappers below call.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);
}

namespace {

std::size_t footprint(void* block) {
    return block ? malloc_usable_size(block) + sizeof(std::size_t) : 0;
}

void* added(void* block) {
    const std::size_t now = g_inUse.fetch_add(footprint(block), std::memory_order_relaxed) + footprint(block);
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return block;
}

void removed(void* block) {
    g_inUse.fetch_sub(footprint(block), std::memory_order_relaxed);
}

}  // namespace
#endif

namespace HeapCounter {

bool Counts() {
    return HEAP_COUNTER_WRAPS;
}

std::size_t InUse() {
    return g_inUse.load(std::memory_order_relaxed);
}

std::size_t Peak() {
    return g_peak.load(std::memory_order_relaxed);
}

void ResetPeak() {
    g_peak.store(InUse(), std::memory_order_relaxed);
}

}  // namespace HeapCounter

#if HEAP_COUNTER_WRAPS
extern "C" {

void* malloc(std::size_t size) {
    return added(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
    return added(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) {
    const std::size_t before = footprint(block);
    void* moved = __libc_realloc(block, size);
    if (!moved && size != 0)
        return nullptr;  // the old block stays
    g_inUse.fetch_sub(before, std::memory_order_relaxed);
    return added(moved);
}

void free(void* block) {
    removed(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return added(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return added(__libc_memalign(alignment, size));
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    void* made = added(__libc_memalign(alignment, size));
    if (!made)
        return ENOMEM;
    *block = made;
    return 0;
}

void* valloc(std::size_t size) {
    return added(__libc_valloc(size));
}

void* pvalloc(std::size_t size) {
    return added(__libc_pvalloc(size));
}

}  // extern "C"
#endif
