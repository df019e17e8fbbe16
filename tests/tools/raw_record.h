// One record of a capture .raw file: the frame's 64000 pixels and its 768 six-bit DAC bytes.
#pragma once

#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <vector>

constexpr long RawPixels = 64000;
constexpr long RawDacBytes = 768;
constexpr long RawRecordBytes = RawPixels + RawDacBytes;

// Reads record `index` (from 0) of the file; false when the file has no such record.
inline bool ReadRawRecord(const char* name, long index, std::vector<uint8_t>& record) {
    FILE* file = fopen(name, "rb");
    if (!file)
        return false;
    record.resize(RawRecordBytes);
    const bool read = fseek(file, index * RawRecordBytes, SEEK_SET) == 0 &&
                      fread(record.data(), 1, RawRecordBytes, file) == RawRecordBytes;
    fclose(file);
    return read;
}

// The number of whole records in the file, or -1 if it cannot be read or is not whole records.
inline long CountRawRecords(const char* name) {
    FILE* file = fopen(name, "rb");
    if (!file)
        return -1;
    fseek(file, 0, SEEK_END);
    const long size = ftell(file);
    fclose(file);
    return size % RawRecordBytes == 0 ? size / RawRecordBytes : -1;
}

// A six-bit DAC value as 8 bits, 63 becoming 255.
inline uint8_t EightBit(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

// The frame row a sharp 4:3 scaling shows on output row y: the row whose share of the height
// holds the middle of output row y.
inline int ExpectedSourceRow(int y, int scale) {
    if (scale == 1)
        return y;
    return static_cast<int>(floor((y + 0.5) * 200.0 / (240.0 * scale)));
}
