// The ffmpeg program as a child process that reads raw YUV 4:2:0 frames from a pipe and writes
// an MP4. It runs in a process group of its own, so that Ctrl-C at the terminal reaches only the
// recorder, which then ends ffmpeg's input and waits for it; it dies with the recorder should
// the recorder be killed; and its messages are kept for the recorder's one line about a failure.
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include <string>

struct FfmpegProcess {
    pid_t pid = -1;
    // The write end of the pipe into ffmpeg's standard input.
    int input = -1;
    // An anonymous file holding what ffmpeg wrote on its standard output and error.
    int messages = -1;
};

// What ffmpeg makes: width x height frames at fps a second, into the file at path, or, when
// descriptor is not -1, into that open FIFO or device (as a fragmented MP4, which needs no
// going back).
struct FfmpegTarget {
    int width;
    int height;
    std::string path;
    int descriptor;
    uint32_t fps;  // video frames a second, each one shown frame
};

// The path of an executable program on PATH, or "" when there is none.
std::string FindOnPath(const char* program);

// Starts the ffmpeg at program. Returns false with the reason in error.
bool StartFfmpeg(const std::string& program, const FfmpegTarget& target, FfmpegProcess& process,
                 std::string& error);

// Writes count bytes into ffmpeg; false once it has gone away.
bool SendToFfmpeg(FfmpegProcess& process, const uint8_t* bytes, size_t count);

// Ends ffmpeg's input and waits for it to finish the file; false with the reason in error, which
// ends with ffmpeg's own last line, when it did not succeed.
bool StopFfmpeg(FfmpegProcess& process, std::string& error);

// Ends ffmpeg at once and waits for it: the recording is given up.
void KillFfmpeg(FfmpegProcess& process);

// Kills the ffmpeg that is running, if any, without waiting; safe in a last-resort handler.
void KillFfmpegNow();
