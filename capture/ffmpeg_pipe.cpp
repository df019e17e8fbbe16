// Running ffmpeg: finding it, feeding it and collecting its verdict.
#include "capture/ffmpeg_pipe.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "capture/gif_timing.h"

std::string FindOnPath(const char* program) {
    const char* path = getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

bool StartFfmpeg(const std::string& path, int width, int height, const std::string& output,
                 FfmpegProcess& process, std::string& error) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string rate = std::to_string(FramesPerSecond);
    // "file:" keeps a colon in the name from being read as a protocol.
    const std::string target = "file:" + output;
    const char* arguments[] = {
        path.c_str(), "-hide_banner", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", "rgb24", "-video_size", size.c_str(),
        "-framerate", rate.c_str(), "-i", "pipe:0",
        "-c:v", "libx264", "-preset", "medium", "-crf", "16", "-tune", "animation",
        "-pix_fmt", "yuv420p", "-movflags", "+faststart", target.c_str(), nullptr};
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot start ffmpeg: ") + strerror(errno);
        return false;
    }
    // A dead ffmpeg shows as a failed write, not as a signal that ends the capture.
    signal(SIGPIPE, SIG_IGN);
    const pid_t pid = fork();
    if (pid == 0) {
        // Standard output belongs to the intro's report; ffmpeg's words go to standard error.
        dup2(pipeEnds[0], STDIN_FILENO);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execv(path.c_str(), const_cast<char* const*>(arguments));
        _exit(127);
    }
    close(pipeEnds[0]);
    if (pid < 0) {
        close(pipeEnds[1]);
        error = std::string("cannot start ffmpeg: ") + strerror(errno);
        return false;
    }
    process.pid = pid;
    process.input = pipeEnds[1];
    return true;
}

bool SendToFfmpeg(FfmpegProcess& process, const uint8_t* bytes, size_t count) {
    while (count > 0) {
        const ssize_t sent = write(process.input, bytes, count);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        count -= static_cast<size_t>(sent);
    }
    return true;
}

bool StopFfmpeg(FfmpegProcess& process, std::string& error) {
    if (process.pid < 0)
        return true;
    close(process.input);
    int status = 0;
    while (waitpid(process.pid, &status, 0) < 0 && errno == EINTR) {
    }
    process.pid = -1;
    process.input = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        error = "ffmpeg could not be run";
    else if (WIFEXITED(status))
        error = "ffmpeg failed with exit code " + std::to_string(WEXITSTATUS(status));
    else
        error = "ffmpeg ended by signal " + std::to_string(WTERMSIG(status));
    return false;
}
