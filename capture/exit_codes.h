// The recorder's own exit codes; every other code is the intro's (0 after Esc, 255 after a break,
// the run-time error number).
#pragma once

// Writing OUTPUT (or the usage) failed once the recording was under way.
constexpr int ExitWriteFailed = 1;
// A bad option or value, or an OUTPUT that cannot be created: nothing was run.
constexpr int ExitBadUsage = 2;
// The recorder's own memory ran out; the same number as the intro's run-time error for memory.
constexpr int ExitOutOfMemory = 203;
// A stop signal ends the recording with 128 plus its number, as a shell reports a program it ended.
constexpr int ExitSignalBase = 128;
