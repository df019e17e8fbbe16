// The few pieces of the C++ runtime that the scaling tables (std::vector) call for,
// on the C library's heap, so that the program links no C++ runtime library: it would be most
// of the program's size, for exceptions the intro never throws.
#include <stdlib.h>

#include <new>

#include "platform/native/native.h"

namespace {

// The window's own memory is short: the same stop as for the frame buffers.
[[noreturn]] void OutOfMemory() {
    StopAt(203, PlaceOf(__builtin_return_address(0)));
}

}  // namespace

void* operator new(size_t size) {
    void* block = malloc(size ? size : 1);
    if (block == nullptr)
        OutOfMemory();
    return block;
}

void operator delete(void* block) noexcept {
    free(block);
}

void operator delete(void* block, size_t) noexcept {
    free(block);
}

namespace std {

void __throw_bad_alloc() {
    OutOfMemory();
}

void __throw_bad_array_new_length() {
    OutOfMemory();
}

void __throw_length_error(const char*) {
    OutOfMemory();
}

}  // namespace std
