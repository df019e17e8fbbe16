// Running ffmpeg: finding it, feeding it and collecting its verdict.
#include "capture/ffmpeg_pipe.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "capture/output_file.h"
#include "capture/stop_signals.h"

namespace {

// The encoding (docs/capture.md says what it gives and what the others cost): x264's fastest
// preset, which also leaves out the deblocking filter that would soften the pixels' edges, with
// CABAC back on, a quarter smaller for a sixth more time, at a rate factor that looks lossless.
constexpr const char* Preset = "ultrafast";
constexpr const char* Settings = "cabac=1";
constexpr const char* RateFactor = "20";
// The pipe's capacity asked for, the most an ordinary user may have by default.
constexpr int PipeSize = 1 << 20;
// What is read of ffmpeg's output at a time, to be passed on.
constexpr size_t RelayPiece = 65536;
// Of ffmpeg's messages, the tail read for its last line.
constexpr off_t MessageTail = 4096;
// The ffmpeg running, for KillFfmpegNow; -1 when none is.
volatile pid_t RunningPid = -1;

// Whether a line of ffmpeg's ends in the system's words for an error number, as its reports of
// a failed read or write do.
bool EndsInSystemReason(const std::string& line) {
    for (int number = 1; number < 134; ++number) {
        const std::string reason = std::string(": ") + strerror(number);
        if (line.size() >= reason.size() &&
            line.compare(line.size() - reason.size(), reason.size(), reason) == 0)
            return true;
    }
    return false;
}

// What ffmpeg said last that explains its failure: the last line that names the system's reason
// (its very last line is often a summary such as "Error initializing output stream 0:0 --"), or
// else its last line.
std::string LastReason(int messages) {
    const off_t size = lseek(messages, 0, SEEK_END);
    if (size <= 0)
        return "";
    const off_t start = size > MessageTail ? size - MessageTail : 0;
    std::string text(static_cast<size_t>(size - start), '\0');
    const ssize_t got = pread(messages, text.data(), text.size(), start);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(begin, end - begin);
        const size_t last = line.find_last_not_of(" -");
        line.resize(last == std::string::npos ? 0 : last + 1);
        if (!line.empty())
            lines.push_back(line);
        begin = end + 1;
    }
    for (size_t i = lines.size(); i-- > 0;)
        if (EndsInSystemReason(lines[i]))
            return lines[i];
    return lines.empty() ? "" : lines.back();
}

void RunChild(const std::string& program, const std::vector<const char*>& arguments, int input,
              int output, int messages, pid_t parent) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    dup2(input, STDIN_FILENO);
    dup2(output >= 0 ? output : messages, STDOUT_FILENO);
    dup2(messages, STDERR_FILENO);
    execv(program.c_str(), const_cast<char* const*>(arguments.data()));
    _exit(127);
}

void CloseRelay(FfmpegProcess& process) {
    if (process.output >= 0)
        close(process.output);
    process.output = -1;
}

// Reads what ffmpeg has written, once, and passes it on to OUTPUT; false once that fails. At the
// end of ffmpeg's output the pipe is closed.
bool RelayOnce(FfmpegProcess& process) {
    uint8_t piece[RelayPiece];
    const ssize_t got = read(process.output, piece, sizeof piece);
    if (got < 0)
        return errno == EINTR || errno == EAGAIN;
    if (got == 0) {
        CloseRelay(process);
        return true;
    }
    if (process.relay->Write(piece, static_cast<size_t>(got)) && process.relay->Flush())
        return true;
    // ffmpeg finds its output gone, as the recorder did, and ends.
    CloseRelay(process);
    return false;
}

}  // namespace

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

bool StartFfmpeg(const std::string& program, const FfmpegTarget& target, FfmpegProcess& process,
                 std::string& error) {
    const std::string size = std::to_string(target.width) + "x" + std::to_string(target.height);
    const std::string rate = std::to_string(target.fps);
    const bool direct = target.relay != nullptr;
    // "file:" keeps a colon in the name from being read as a protocol.
    const std::string output = direct ? "pipe:1" : "file:" + target.path;
    std::vector<const char*> arguments = {
        program.c_str(), "-hide_banner", "-nostdin", "-nostats", "-loglevel", "error", "-y",
        "-f", "rawvideo", "-pix_fmt", "yuv420p", "-video_size", size.c_str(),
        "-framerate", rate.c_str(), "-i", "pipe:0",
        "-c:v", "libx264", "-preset", Preset, "-x264-params", Settings, "-crf", RateFactor,
        // The frames are BT.709 limited range; say so, or players guess.
        "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
        "-color_range", "tv", "-movflags",
        direct ? "frag_keyframe+empty_moov+default_base_moof" : "+faststart", "-f", "mp4",
        output.c_str(), nullptr};
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot start ffmpeg: ") + strerror(errno);
        return false;
    }
    // A frame is 1.8 MB at the default size: a larger pipe lets each side do more at a time.
    fcntl(pipeEnds[1], F_SETPIPE_SZ, PipeSize);
    int relayEnds[2] = {-1, -1};
    if (direct) {
        if (pipe2(relayEnds, O_CLOEXEC) != 0) {
            error = std::string("cannot start ffmpeg: ") + strerror(errno);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            return false;
        }
        // Written without waiting, so that ffmpeg's output is read while its input is full.
        fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
    }
    int messages = memfd_create("ffmpeg messages", MFD_CLOEXEC);
    if (messages < 0)
        messages = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        RunChild(program, arguments, pipeEnds[0], relayEnds[1], messages, parent);
    close(pipeEnds[0]);
    if (relayEnds[1] >= 0)
        close(relayEnds[1]);
    if (pid < 0) {
        error = std::string("cannot start ffmpeg: ") + strerror(errno);
        close(pipeEnds[1]);
        if (relayEnds[0] >= 0)
            close(relayEnds[0]);
        close(messages);
        return false;
    }
    // Also here, so that the group is ffmpeg's own before any signal can be sent to ours.
    setpgid(pid, pid);
    RunningPid = pid;
    process.pid = pid;
    process.input = pipeEnds[1];
    process.messages = messages;
    process.output = relayEnds[0];
    process.relay = target.relay;
    return true;
}

bool SendToFfmpeg(FfmpegProcess& process, const uint8_t* bytes, size_t count) {
    if (!process.relay)
        return WriteAll(process.input, bytes, count);
    while (count > 0) {
        if (StoppedTwice()) {
            errno = EINTR;
            return false;
        }
        struct pollfd ends[2] = {{process.input, POLLOUT, 0}, {process.output, POLLIN, 0}};
        if (poll(ends, process.output >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (ends[1].revents != 0 && !RelayOnce(process))
            return false;
        if (ends[0].revents == 0)
            continue;
        const ssize_t written = write(process.input, bytes, count);
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (written < 0)
            return false;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

bool StopFfmpeg(FfmpegProcess& process, std::string& error) {
    if (process.pid < 0)
        return true;
    close(process.input);
    bool relayed = true;
    while (process.output >= 0 && relayed) {
        relayed = RelayOnce(process);
        if (StoppedTwice()) {
            kill(process.pid, SIGKILL);
            CloseRelay(process);
        }
    }
    int status = 0;
    while (waitpid(process.pid, &status, 0) < 0) {
        if (errno != EINTR) {
            status = 0x7f00;
            break;
        }
        // Asked twice: the user will not wait for the file to be finished.
        if (StoppedTwice())
            kill(process.pid, SIGKILL);
    }
    RunningPid = -1;
    process.pid = -1;
    process.input = -1;
    const std::string last = LastReason(process.messages);
    close(process.messages);
    process.messages = -1;
    const bool relayFailed = process.relay && process.relay->WriteFailed();
    process.relay = nullptr;
    if (relayFailed) {
        error.clear();
        return false;
    }
    // At the level of errors ffmpeg says nothing unless something failed, but it exits with 0
    // after a failed write of the file's trailer.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && last.empty())
        return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        error = "ffmpeg reported an error";
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        error = "ffmpeg could not be run";
    else if (WIFEXITED(status))
        error = "ffmpeg failed with exit code " + std::to_string(WEXITSTATUS(status));
    else
        error = "ffmpeg ended by signal " + std::to_string(WTERMSIG(status));
    if (!last.empty())
        error += ": " + last;
    return false;
}

void KillFfmpeg(FfmpegProcess& process) {
    if (process.pid >= 0)
        kill(process.pid, SIGKILL);
    // What it wrote last is not passed on.
    CloseRelay(process);
    std::string ignored;
    StopFfmpeg(process, ignored);
}

void KillFfmpegNow() {
    if (RunningPid > 0)
        kill(RunningPid, SIGKILL);
}
