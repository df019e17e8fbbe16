// The picture file on a POSIX file system, answering with the error numbers a DOS file service
// gives. The name is matched exactly first, then without regard to case, since DOS files often
// arrive in capitals. Only the current folder is looked in, never the program's own, as on DOS.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/native/native.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t FileNotFound = 2;
constexpr uint16_t PathNotFound = 3;
constexpr uint16_t TooManyOpenFiles = 4;
constexpr uint16_t AccessDenied = 5;
constexpr uint16_t ReadPastEnd = 100;

uint16_t DosErrorOf(int error) {
    switch (error) {
        case ENOENT:
        case ELOOP:
        case ENAMETOOLONG: return FileNotFound;
        case ENOTDIR: return PathNotFound;
        case EMFILE:
        case ENFILE: return TooManyOpenFiles;
        default: return AccessDenied;
    }
}

// Opens without waiting: a FIFO must not block the open. Reading never sets the descriptor
// back to blocking because only regular files get past the check below.
int OpenForReading(const char* name) {
    return open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// The one entry of the current directory whose name matches name without regard to case;
// none when there is none or more than one, since then no file is plainly the one meant.
bool FindCaseless(const char* name, char* found, size_t size) {
    DIR* directory = opendir(".");
    if (directory == nullptr)
        return false;
    int matches = 0;
    while (const dirent* entry = readdir(directory)) {
        if (strcasecmp(entry->d_name, name) != 0)
            continue;
        if (++matches == 1) {
            size_t i = 0;
            for (; entry->d_name[i] && i + 1 < size; ++i)
                found[i] = entry->d_name[i];
            found[i] = '\0';
        }
    }
    closedir(directory);
    return matches == 1;
}

// The file in the current folder, by its name or a caseless match; errno tells a failure.
int OpenHere(const char* name) {
    int fd = OpenForReading(name);
    if (fd < 0 && errno == ENOENT) {
        char other[256];
        if (FindCaseless(name, other, sizeof other))
            fd = OpenForReading(other);
        else
            errno = ENOENT;
    }
    return fd;
}

}  // namespace

void OpenFile(FileRecord& file, const char* name) {
    file.handle = -1;
    const int fd = OpenHere(name);
    if (fd < 0) {
        IoErrorNumber = DosErrorOf(errno);
        return;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        // A directory, FIFO or device is refused as DOS refuses a directory.
        close(fd);
        IoErrorNumber = AccessDenied;
        return;
    }
    file.handle = fd;
    IoErrorNumber = 0;
}

void ReadBlock(FileRecord& file, FrameBuffer buffer, uint16_t count) {
    size_t got = 0;
    while (got < count) {
        const ssize_t n = read(file.handle, buffer + got, count - got);
        if (n < 0 && errno == EINTR)
            continue;
        // A read that fails (a failing disk's EIO) is not the end of the file: it says why.
        if (n < 0) {
            IoErrorNumber = DosErrorOf(errno);
            return;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    IoErrorNumber = got == count ? 0 : ReadPastEnd;
}

void CloseFile(FileRecord& file) {
    IoErrorNumber = close(file.handle) == 0 ? 0 : DosErrorOf(errno);
    file.handle = -1;
}
