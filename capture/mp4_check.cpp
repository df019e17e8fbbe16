// The top-level boxes of an MP4, walked from the start to the end of the file.
#include "capture/mp4_check.h"

#include <stdint.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

uint64_t BigEndian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

}  // namespace

bool IsWholeMp4(int fd, std::string& error) {
    struct stat status;
    if (fstat(fd, &status) != 0 || status.st_size <= 0) {
        error = "ffmpeg left it empty";
        return false;
    }
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    uint64_t at = 0;
    bool index = false;
    while (at < size) {
        // A box begins with its size and type; size 1 means a 64-bit size follows, 0 "to the end".
        uint8_t header[16];
        const uint64_t left = size - at;
        const size_t wanted = left < sizeof header ? static_cast<size_t>(left) : sizeof header;
        if (left < 8 || pread(fd, header, wanted, static_cast<off_t>(at)) != static_cast<ssize_t>(wanted))
            break;
        uint64_t box = BigEndian(header, 4);
        uint64_t headerSize = 8;
        if (box == 1) {
            if (wanted < 16)
                break;
            box = BigEndian(header + 8, 8);
            headerSize = 16;
        } else if (box == 0) {
            box = left;
        }
        if (box < headerSize || box > left)
            break;
        if (memcmp(header + 4, "moov", 4) == 0)
            index = true;
        at += box;
    }
    if (at != size) {
        error = "ffmpeg left it cut short, at byte " + std::to_string(at) + " of " +
                std::to_string(size);
        return false;
    }
    if (!index) {
        error = "ffmpeg left it without its index (moov)";
        return false;
    }
    return true;
}
