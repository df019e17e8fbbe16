// The hosted programs' first act, OpenStandardDescriptors: a closed standard input, output or
// error becomes /dev/null (read-only for input, write-only for the others), an open one is left
// as it is, and afterwards nothing the program opens can take descriptor 0, 1 or 2. Each case
// runs in a child process, as it changes the process's own descriptors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/native/native.h"

namespace {

struct DescriptorCase {
    const char* name;
    bool closed[3];
};

// What the child finds wrong, as its exit code: 0 when all is well.
enum Finding { Fine, NotNull, WrongMode, Replaced, LowDescriptor, Unopened };

bool IsDevNull(int fd) {
    struct stat opened, null;
    return fstat(fd, &opened) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(opened.st_mode) &&
           opened.st_rdev == null.st_rdev;
}

// Closes the case's descriptors, calls OpenStandardDescriptors and checks all three.
[[noreturn]] void Child(const DescriptorCase& c) {
    // Each open descriptor is a pipe end before the call, so that it cannot pass for /dev/null.
    int ends[2];
    if (pipe(ends) != 0)
        _exit(Unopened);
    dup2(ends[0], STDIN_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    dup2(ends[1], STDERR_FILENO);
    close(ends[0]);
    close(ends[1]);
    struct stat before[3];
    for (int fd = 0; fd < 3; ++fd) {
        fstat(fd, &before[fd]);
        if (c.closed[fd])
            close(fd);
    }
    OpenStandardDescriptors();
    for (int fd = 0; fd < 3; ++fd) {
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0)
            _exit(Unopened);
        if (c.closed[fd]) {
            if (!IsDevNull(fd))
                _exit(NotNull);
            if ((flags & O_ACCMODE) != (fd == STDIN_FILENO ? O_RDONLY : O_WRONLY))
                _exit(WrongMode);
        } else {
            struct stat now;
            if (fstat(fd, &now) != 0 || now.st_ino != before[fd].st_ino)
                _exit(Replaced);
        }
    }
    const int next = open("/dev/null", O_RDONLY);
    _exit(next > STDERR_FILENO ? Fine : LowDescriptor);
}

TEST(StandardDescriptors, ClosedOnesBecomeDevNullOpenOnesStay) {
    const DescriptorCase cases[] = {
        {"none closed", {false, false, false}},
        {"standard input closed", {true, false, false}},
        {"standard output closed", {false, true, false}},
        {"standard error closed", {false, false, true}},
        {"input and error closed, output open", {true, false, true}},
        {"output and error closed", {false, true, true}},
        {"all three closed", {true, true, true}},
    };
    const char* findings[] = {"fine", "not /dev/null", "wrong access mode", "an open one replaced",
                              "a later open took 0, 1 or 2", "left closed"};
    for (const DescriptorCase& c : cases) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            Child(c);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        const int finding = WEXITSTATUS(status);
        EXPECT_EQ(finding, Fine) << c.name << ": "
                                 << (finding <= Unopened ? findings[finding] : "the child failed");
    }
}

}  // namespace
