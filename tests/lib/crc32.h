// CRC-32 (the reflected polynomial EDB88320h, as zip and PNG use it), shared by the tests and the
// benchmarks that fingerprint frames, so that their lists compare with the DOS test build's.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace crc32 {

struct Table {
    uint32_t entry[256];
    constexpr Table() : entry() {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entry[n] = c;
        }
    }
};

inline constexpr Table Bytes{};

}  // namespace crc32

// Carries crc (0 to start) on over count bytes.
inline uint32_t Crc32(uint32_t crc, const uint8_t* bytes, size_t count) {
    crc = ~crc;
    for (size_t i = 0; i < count; ++i)
        crc = crc32::Bytes.entry[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
