// The block operations the compiler may call for copies and clears of the program's own data.
// There is no library to link; each is a string instruction over DS and ES, which start-up
// makes equal and every other piece of code restores.
#include <stddef.h>

extern "C" {

void* memcpy(void* destination, const void* source, size_t count) {
    void* d = destination;
    asm volatile("rep movsb" : "+D"(d), "+S"(source), "+c"(count) : : "memory");
    return destination;
}

void* memset(void* destination, int value, size_t count) {
    void* d = destination;
    asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
    return destination;
}

// Moving up in memory over an overlap goes from the top end down, so nothing is overwritten
// before it has been moved: the odd bytes at the top first, then double words, each read whole
// before it is written, which is safe however near the two blocks lie.
void* memmove(void* destination, const void* source, size_t count) {
    if (destination <= source || static_cast<const char*>(source) + count <= destination)
        return memcpy(destination, source, count);
    char* d = static_cast<char*>(destination) + count - 1;
    const char* s = static_cast<const char*>(source) + count - 1;
    size_t bytes = count & 3;
    const size_t doubleWords = count >> 2;
    asm volatile(
        "std\n\t"
        "rep movsb\n\t"
        "subw $3, %%si\n\t"
        "subw $3, %%di\n\t"
        "movl %[doubleWords], %%ecx\n\t"
        "rep movsl\n\t"
        "cld"
        : "+D"(d), "+S"(s), "+c"(bytes)
        : [doubleWords] "rm"(doubleWords)
        : "memory", "cc");
    return destination;
}

int memcmp(const void* a, const void* b, size_t count) {
    const unsigned char* p = static_cast<const unsigned char*>(a);
    const unsigned char* q = static_cast<const unsigned char*>(b);
    for (; count; --count, ++p, ++q)
        if (*p != *q)
            return *p < *q ? -1 : 1;
    return 0;
}

}
