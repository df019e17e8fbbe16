// The ffmpeg program as a child process that reads raw YUV 4:2:0 frames from a pipe and writes
// an MP4. It runs in a process group of its own, so that Ctrl-C at the terminal reaches only the
// recorder, which then ends ffmpeg's input and waits for it; it dies with the recorder should
// the recorder be killed; and its messages are kept for the recorder's one line about a failure.
// Into a FIFO or a device ffmpeg writes through the recorder, which passes on what it reads from
// ffmpeg's standard output, so that the recorder sees a failed write (a reader that leaves) as
// its own: ffmpeg may report one and still exit with 0.
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include <string>

class OutputFile;

struct FfmpegProcess {
    pid_t pid = -1;
    // The write end of the pipe into ffmpeg's standard input.
    int input = -1;
    // An anonymous file holding what ffmpeg wrote on its standard output and error.
    int messages = -1;
    // The read end of the pipe from ffmpeg's standard output, and the OUTPUT what is read there
    // is written to; -1 and null when ffmpeg writes the file itself.
    int output = -1;
    OutputFile* relay = nullptr;
};

// What ffmpeg makes: width x height frames at fps a second, into the file at path, or, when
// relay is not null, on its standard output for the recorder to write to that FIFO or device
// (as a fragmented MP4, which needs no going back).
struct FfmpegTarget {
    int width;
    int height;
    std::string path;
    OutputFile* relay;
    uint32_t fps;  // video frames a second, each one shown frame
};

// The path of an executable program on PATH, or "" when there is none.
std::string FindOnPath(const char* program);

// Starts the ffmpeg at program. Returns false with the reason in error.
bool StartFfmpeg(const std::string& program, const FfmpegTarget& target, FfmpegProcess& process,
                 std::string& error);

// Writes count bytes into ffmpeg, passing on what it writes meanwhile; false once it has gone
// away, or writing OUTPUT has failed (which the OutputFile then says).
bool SendToFfmpeg(FfmpegProcess& process, const uint8_t* bytes, size_t count);

// Ends ffmpeg's input, passes on the rest of what it writes and waits for it to finish the file;
// false with the reason in error, which ends with ffmpeg's own last line, when it did not
// succeed: it exited with other than 0, or said something at the level of an error whatever it
// exited with. Where writing OUTPUT failed, error is empty and the OutputFile says why.
bool StopFfmpeg(FfmpegProcess& process, std::string& error);

// Ends ffmpeg at once and waits for it: the recording is given up.
void KillFfmpeg(FfmpegProcess& process);

// Kills the ffmpeg that is running, if any, without waiting; safe in a last-resort handler.
void KillFfmpegNow();
