// Where a recording goes. An OUTPUT that is a FIFO or a device is written to directly (a FIFO
// cannot be renamed into, nor a device replaced). Otherwise the recording is made in a new file
// beside OUTPUT, in the same folder, which takes OUTPUT's name only once it is complete: an
// existing OUTPUT is replaced only by a complete recording, and one that cannot be completed
// leaves nothing behind.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// Writes all count bytes to descriptor fd, through interruptions by a signal, unless a second
// stop signal says not to wait; false with errno set when it cannot.
bool WriteAll(int fd, const void* bytes, size_t count);

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Abandons a recording that was not committed.
    ~OutputFile();

    // Prepares OUTPUT: opens the FIFO or device, or creates the new file beside it, readable and
    // writable as the umask allows, or with the mode of the file it is to replace. False with a
    // one-line reason in error.
    bool Open(const std::string& name, std::string& error);

    // OUTPUT as the user named it.
    const std::string& Name() const { return name_; }
    // Whether OUTPUT itself is written (a FIFO or a device), rather than a file beside it.
    bool IsDirect() const { return direct_; }
    // The open descriptor, and the path of the file being written (the new file beside OUTPUT,
    // or OUTPUT itself), for a program that writes it on the recorder's behalf.
    int Descriptor() const { return fd_; }
    const std::string& WritePath() const { return writePath_; }

    // Buffered writes; false once writing has failed. Flush writes out what is buffered.
    bool Write(const void* bytes, size_t count);
    bool Flush();
    // Whether a write has failed, and "cannot write NAME: " with the reason of the one that did.
    bool WriteFailed() const { return writeError_ != 0; }
    std::string WriteFailure() const;

    // Closes the recording and gives it OUTPUT's name. False with the reason in error.
    bool Commit(std::string& error);
    // Closes and removes what was written beside OUTPUT; nothing is left of the recording.
    void Abandon();
    // After Commit, the recording's size in bytes: the file's, or what was written to a FIFO or
    // device; false where nothing was.
    bool CommittedSize(uint64_t& bytes) const;

private:
    std::string name_;
    // OUTPUT once symbolic links are followed: where the recording is renamed to.
    std::string finalPath_;
    std::string writePath_;
    bool direct_ = false;
    bool committed_ = false;
    int fd_ = -1;
    // The error number of the write that failed, 0 while none has.
    int writeError_ = 0;
    std::vector<uint8_t> buffer_;
    size_t buffered_ = 0;
    // Bytes written to the descriptor so far.
    uint64_t written_ = 0;
};

// Removes the file being written beside OUTPUT, if there is one; safe to call from a last-resort
// handler when the program cannot go on (nothing but system calls).
void RemoveUnfinishedOutput();
