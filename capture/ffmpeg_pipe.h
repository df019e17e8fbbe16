// The ffmpeg program as a child process that reads raw RGB frames from a pipe and writes an MP4.
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include <string>

struct FfmpegProcess {
    pid_t pid = -1;
    // The write end of the pipe into ffmpeg's standard input.
    int input = -1;
};

// The path of an executable program on PATH, or "" when there is none.
std::string FindOnPath(const char* program);

// Starts the ffmpeg at path encoding width x height frames of 24-bit RGB at 70 a second into
// output. Returns false with the reason in error.
bool StartFfmpeg(const std::string& path, int width, int height, const std::string& output,
                 FfmpegProcess& process, std::string& error);

// Writes count bytes into ffmpeg; false once it has gone away.
bool SendToFfmpeg(FfmpegProcess& process, const uint8_t* bytes, size_t count);

// Closes the pipe and waits for ffmpeg; false with the reason in error when it did not succeed.
bool StopFfmpeg(FfmpegProcess& process, std::string& error);
