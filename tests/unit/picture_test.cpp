// Loading the background picture: what lands in the backdrop, and how each bad file stops the
// program, run in a folder of its own.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "driver/intro.h"
#include "platform/headless/headless.h"
#include "raster/raster.h"

namespace {

// Tries picture loading on files in a temporary folder, which SetUp makes current and TearDown
// deletes, because the picture is looked up by bare name in the current folder. A test writes its
// files there, then either points BackdropScreen at a buffer of its own and calls LoadPicture, or
// runs the whole program through RunHere for its exit code and report. SetUp resets the headless
// state once, so a test that runs the program again resets it itself.
class PictureFolder : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lumivane-picture-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        HeadlessReset();
    }
    void TearDown() override {
        // Leaving comes first, so that the folder is not current when it is deleted; if the change
        // fails, ASSERT returns before the removal.
        ASSERT_EQ(chdir(previous_), 0);
        ASSERT_EQ(system(("rm -rf " + folder_).c_str()), 0);
    }
    static void Write(const char* name, const std::vector<uint8_t>& bytes) {
        // The temporary stream closes at the end of the statement, so the file is written out when
        // Write returns; opening it also empties an older file of that name.
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    // A picture whose byte i is i mod 251, so that a shifted or short copy shows.
    static std::vector<uint8_t> Pattern(size_t size) {
        std::vector<uint8_t> bytes(size);
        // The period does not divide 256: byte 256 holds 5 where byte 0 holds 0, so a shift by 256
        // shows too.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(i % 251);
        return bytes;
    }
    // Runs the whole program and returns its exit code, with what it wrote to standard output.
    static int RunHere(std::string& output) {
        HeadlessTypeKey(0, 27);
        testing::internal::CaptureStdout();
        const int code = HeadlessRunProgram();
        output = testing::internal::GetCapturedStdout();
        return code;
    }

    std::string folder_;
    char previous_[4096];
};

TEST_F(PictureFolder, PictureFillsTheTop180RowsAndTheBandIsCleared) {
    for (size_t size : {57600u, 57601u, 3000000u}) {
        Write("lumivane.dat", Pattern(size));
        // Filled with a value other than 0, so that a band left untouched by LoadPicture fails
        // below.
        std::vector<uint8_t> backdrop(ScreenBytes, 0xAB);
        BackdropScreen = backdrop.data();
        LoadPicture();
        const std::vector<uint8_t> pattern = Pattern(57600);
        for (int i = 0; i < 57600; ++i)
            ASSERT_EQ(backdrop[i], pattern[i]) << "size " << size << " byte " << i;
        for (int i = 57600; i < ScreenBytes; ++i)
            ASSERT_EQ(backdrop[i], 0) << "size " << size << " band byte " << i;
    }
}

TEST_F(PictureFolder, NameInCapitalsIsFoundWhenNoExactMatchExists) {
    Write("LUMIVANE.DAT", Pattern(57600));
    std::vector<uint8_t> backdrop(ScreenBytes);
    BackdropScreen = backdrop.data();
    LoadPicture();
    EXPECT_EQ(backdrop[1000], 1000 % 251);
}

TEST_F(PictureFolder, ExactNameIsPreferredToOneInOtherCase) {
    Write("LUMIVANE.DAT", std::vector<uint8_t>(57600, 9));
    Write("lumivane.dat", std::vector<uint8_t>(57600, 4));
    std::vector<uint8_t> backdrop(ScreenBytes);
    BackdropScreen = backdrop.data();
    LoadPicture();
    EXPECT_EQ(backdrop[0], 4);
}

// Each bad picture stops the program before any frame, with its report and exit code.
TEST_F(PictureFolder, BadPicturesStopWithTheirRuntimeError) {
    struct Case {
        const char* name;
        void (*make)();
        int code;
    };
    // Code 2 goes with a name that leads to no single file, 100 with a regular file shorter than
    // 57600 bytes, and 5 with a directory or FIFO.
    const Case cases[] = {
        {"no file", [] {}, 2},
        {"empty file", [] { Write("lumivane.dat", {}); }, 100},
        {"one byte", [] { Write("lumivane.dat", {7}); }, 100},
        {"one byte short", [] { Write("lumivane.dat", Pattern(57599)); }, 100},
        {"a directory", [] { mkdir("lumivane.dat", 0755); }, 5},
        {"a FIFO", [] { mkfifo("lumivane.dat", 0644); }, 5},
        {"a dangling link", [] { (void)!symlink("nowhere.dat", "lumivane.dat"); }, 2},
        {"two names differing only in case, neither exact",
         [] {
             Write("LUMIVANE.DAT", Pattern(57600));
             Write("Lumivane.Dat", Pattern(57600));
         },
         2},
    };
    for (const Case& c : cases) {
        // Empties the folder between cases, dot names included; the closing true makes the status
        // 0 even when a pattern matches nothing.
        ASSERT_EQ(system("rm -rf ./* ./.[!.]* 2>/dev/null; true"), 0);
        c.make();
        HeadlessReset();
        std::string output;
        const int code = RunHere(output);
        char expected[8];
        snprintf(expected, sizeof expected, "%03d", c.code);
        EXPECT_EQ(code, c.code) << c.name;
        // rfind limited to position 0 tests for a prefix, so the address that follows is left
        // open.
        EXPECT_EQ(output.rfind(std::string("Runtime error ") + expected + " at ", 0), 0u)
            << c.name << ": " << output;
        EXPECT_EQ(HeadlessFramesShown(), 0u) << c.name;
        EXPECT_TRUE(HeadlessInGraphicsMode()) << c.name << ": the display is left as it was";
    }
}

TEST_F(PictureFolder, ReportNamesTheSamePlaceForTheSameFailingCall) {
    std::string first, second;
    RunHere(first);
    HeadlessReset();
    RunHere(second);
    EXPECT_EQ(first, second);
    // Only the length is compared, so the address digits may differ from these zeros.
    EXPECT_EQ(first.size(), std::string("Runtime error 002 at 0000:0000.\r\n").size()) << first;
}

}  // namespace
