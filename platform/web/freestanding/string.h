// The block operations of the C library, for shared sources that include <string.h>. A
// freestanding wasm32 build has no C library, and takes these names for calls to it; with bulk
// memory the compiler's own block operations are the machine's memory.fill and memory.copy.
#pragma once

#include <stddef.h>

inline void* memset(void* destination, int value, size_t count) {
    return __builtin_memset(destination, value, count);
}

inline void* memcpy(void* destination, const void* source, size_t count) {
    return __builtin_memcpy(destination, source, count);
}

inline void* memmove(void* destination, const void* source, size_t count) {
    return __builtin_memmove(destination, source, count);
}
