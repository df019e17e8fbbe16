// Unit tests of the check that an MP4 ffmpeg says it finished is whole: its top-level boxes run
// to the file's end, none cut short, with the index among them.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "capture/mp4_check.h"

namespace {

// A box of `size` bytes (the header's too) of the four-letter type; 64-bit sized where asked.
std::string Box(const char* type, uint64_t size, bool large = false) {
    std::string box;
    const uint64_t word = large ? 1 : size;
    for (int shift = 24; shift >= 0; shift -= 8)
        box += static_cast<char>(word >> shift & 0xFF);
    box += type;
    if (large)
        for (int shift = 56; shift >= 0; shift -= 8)
            box += static_cast<char>(size >> shift & 0xFF);
    box.resize(static_cast<size_t>(size), '\0');
    return box;
}

// Whether IsWholeMp4 passes a file holding exactly these bytes.
bool Whole(const std::string& bytes) {
    const int fd = memfd_create("mp4", 0);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    std::string error;
    const bool whole = IsWholeMp4(fd, error);
    close(fd);
    EXPECT_EQ(whole, error.empty()) << error;
    return whole;
}

TEST(CaptureMp4Check, BoxesMustRunToTheEndWithTheIndex) {
    const std::string head = Box("ftyp", 32) + Box("moov", 1000);
    EXPECT_TRUE(Whole(head + Box("mdat", 5000)));
    EXPECT_TRUE(Whole(head + Box("mdat", 5000, true)));
    // Size 0: the box runs to the end of the file.
    EXPECT_TRUE(Whole(head + Box("free", 8) + std::string("\0\0\0\0mdat", 8) + "frames"));
    EXPECT_FALSE(Whole(""));
    EXPECT_FALSE(Whole(Box("ftyp", 32) + Box("mdat", 5000)));        // no index
    EXPECT_FALSE(Whole((head + Box("mdat", 5000)).substr(0, 4000)));  // cut short
    EXPECT_FALSE(Whole(head + Box("mdat", 5000) + "xyz"));            // a torn header after
    EXPECT_FALSE(Whole(head + std::string("\0\0\0\4mdat", 8)));        // smaller than its header
    EXPECT_FALSE(Whole(head + Box("mdat", 12, true).substr(0, 12)));  // 64-bit size cut off
}

}  // namespace
