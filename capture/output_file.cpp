// OUTPUT written directly, or beside it and renamed into place once complete.
#include "capture/output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "capture/stop_signals.h"

namespace {

// Buffered writes go out in pieces of this size; giflib hands over 255 bytes at a time.
constexpr size_t BufferSize = 65536;
// Symbolic links followed before giving up, as the system does.
constexpr int MaxLinks = 40;
// Of OUTPUT's name, what the new file beside it keeps, so that its name fits where OUTPUT's did.
constexpr size_t MaxKeptName = 200;

// The new file beside OUTPUT while it is being written, for RemoveUnfinishedOutput; empty when
// there is none (or its path is too long to keep here, which only a last resort would miss).
char UnfinishedPath[PATH_MAX];

std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What a name finally stands for once symbolic links are followed: a link to a recording keeps
// pointing at the new one, and a link to a device is written through.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < MaxLinks; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0)
            return path;
        target[length] = '\0';
        path = target[0] == '/' ? std::string(target) : Folder(path) + target;
    }
    // Still a link: a loop, which opening it reports.
    return path;
}

// Whether the file at path, of that status, may be replaced by a rename: in a folder with the
// sticky bit (/tmp, say) only its owner, the folder's owner, or root may, write access or not.
bool MayReplace(const std::string& path, const struct stat& file) {
    const std::string folder = Folder(path);
    struct stat status;
    if (stat(folder.empty() ? "." : folder.c_str(), &status) != 0 || !(status.st_mode & S_ISVTX))
        return true;
    const uid_t user = geteuid();
    return user == 0 || user == file.st_uid || user == status.st_uid;
}

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

std::string Failure(const std::string& name, int error) {
    return "cannot write " + name + ": " + strerror(error);
}

}  // namespace

bool WriteAll(int fd, const void* bytes, size_t count) {
    const uint8_t* next = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        // Checked before each write too: one cut short by a signal may have written a part.
        if (StoppedTwice()) {
            errno = EINTR;
            return false;
        }
        const ssize_t written = write(fd, next, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        next += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Open(const std::string& name, std::string& error) {
    name_ = name;
    finalPath_ = FollowLinks(name);
    buffer_.resize(BufferSize);
    struct stat status;
    // What the name reaches, asked of the name itself: a link such as /dev/stdout to a pipe reads
    // as pipe:[NNN], no path at all, while the system's own lookup reaches the pipe.
    const bool exists = stat(name_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
        error = Failure(name_, errno);
        return false;
    }
    if (exists && S_ISDIR(status.st_mode)) {
        error = Failure(name_, EISDIR);
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        // A FIFO waits here for its reader; a stop signal ends the wait.
        direct_ = true;
        writePath_ = name_;
        do
            fd_ = open(name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        while (fd_ < 0 && errno == EINTR && StopSignal() == 0);
        if (fd_ < 0) {
            error = errno == EINTR ? std::string("stopped by ") + SignalName(StopSignal()) +
                                         " before " + name_ + " was opened"
                                   : Failure(name_, errno);
            return false;
        }
        return true;
    }
    // Refused as opening it would refuse it, although the folder would let it be replaced.
    if (exists && access(finalPath_.c_str(), W_OK) != 0) {
        error = Failure(name_, errno);
        return false;
    }
    if (exists && !MayReplace(finalPath_, status)) {
        error = Failure(name_, EPERM) + " (another user's file, in a folder with the sticky bit)";
        return false;
    }
    // A new file is made as fopen makes one; a replacement keeps the mode of what it replaces.
    const mode_t mode = exists ? (status.st_mode & 0777) : (0666 & ~CurrentUmask());
    std::string base = BaseName(finalPath_);
    if (base.size() > MaxKeptName)
        base.resize(MaxKeptName);
    // Hidden, and named after OUTPUT, so that what a killed recorder leaves is recognised.
    std::string pattern = Folder(finalPath_) + "." + base + ".XXXXXX";
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error = Failure(name_, errno);
        return false;
    }
    writePath_ = pattern;
    if (writePath_.size() < sizeof UnfinishedPath)
        memcpy(UnfinishedPath, writePath_.c_str(), writePath_.size() + 1);
    if (fchmod(fd_, mode) != 0) {
        error = Failure(name_, errno);
        Abandon();
        return false;
    }
    return true;
}

bool OutputFile::Write(const void* bytes, size_t count) {
    if (writeError_ != 0)
        return false;
    if (buffered_ + count > buffer_.size() && !Flush())
        return false;
    if (count >= buffer_.size()) {
        if (!WriteAll(fd_, bytes, count)) {
            writeError_ = errno;
            return false;
        }
        written_ += count;
        return true;
    }
    memcpy(buffer_.data() + buffered_, bytes, count);
    buffered_ += count;
    return true;
}

bool OutputFile::Flush() {
    if (writeError_ != 0)
        return false;
    if (buffered_ > 0 && !WriteAll(fd_, buffer_.data(), buffered_)) {
        writeError_ = errno;
        return false;
    }
    written_ += buffered_;
    buffered_ = 0;
    return true;
}

std::string OutputFile::WriteFailure() const {
    return Failure(name_, writeError_ ? writeError_ : EIO);
}

bool OutputFile::Commit(std::string& error) {
    if (!Flush()) {
        error = WriteFailure();
        Abandon();
        return false;
    }
    // Some file systems report a failed write only when the file is closed.
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) {
        writeError_ = errno;
        error = WriteFailure();
        Abandon();
        return false;
    }
    if (!direct_ && rename(writePath_.c_str(), finalPath_.c_str()) != 0) {
        error = Failure(name_, errno);
        Abandon();
        return false;
    }
    committed_ = true;
    UnfinishedPath[0] = '\0';
    return true;
}

void OutputFile::Abandon() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!direct_ && !committed_ && !writePath_.empty()) {
        unlink(writePath_.c_str());
        writePath_.clear();
        UnfinishedPath[0] = '\0';
    }
}

bool OutputFile::CommittedSize(uint64_t& bytes) const {
    struct stat status;
    if (!direct_ && stat(finalPath_.c_str(), &status) == 0) {
        bytes = static_cast<uint64_t>(status.st_size);
        return true;
    }
    bytes = written_;
    return direct_ && written_ > 0;
}

void RemoveUnfinishedOutput() {
    if (UnfinishedPath[0] != '\0')
        unlink(UnfinishedPath);
}
