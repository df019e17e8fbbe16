// The terminate handler: nothing but system calls, as the heap may be exhausted.
#include "capture/last_resort.h"

#include <unistd.h>

#include <exception>
#include <new>

#include "capture/exit_codes.h"
#include "capture/ffmpeg_pipe.h"
#include "capture/output_file.h"

namespace {

void Say(const char* line, size_t length) {
    ssize_t ignored = write(STDERR_FILENO, line, length);
    (void)ignored;
}

[[noreturn]] void LastResort() {
    // With no exception in flight, the one being thrown could not be allocated: memory again.
    bool memory = true;
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
        } catch (...) {
            memory = false;
        }
    }
    KillFfmpegNow();
    RemoveUnfinishedOutput();
    static const char OutOfMemory[] = "lumivane-capture: out of memory\n";
    static const char Unexpected[] = "lumivane-capture: stopped by an unexpected error\n";
    if (memory)
        Say(OutOfMemory, sizeof OutOfMemory - 1);
    else
        Say(Unexpected, sizeof Unexpected - 1);
    _exit(memory ? ExitOutOfMemory : ExitWriteFailed);
}

}  // namespace

void InstallLastResort() { std::set_terminate(LastResort); }
