// The services the intro needs from the machine: display modes, the colour registers, the
// keyboard, the console, memory blocks, the picture file, the ways out, and the rounding of
// Real. Every target implements all of it in its own folder; the build picks the folder.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The number type of all trigonometry and vertex arithmetic.
typedef double Real;

// Columns left .. right - 1 of one row of a frame buffer; none when right <= left. A non-empty
// span has 0 <= left < right <= 320. The frame's copies take one span for each of its 200 rows.
struct RowSpan {
    int16_t left;
    int16_t right;
};
constexpr int16_t FrameRows = 200;
// A span with nothing in it, which any widening or hull replaces.
constexpr RowSpan NoSpan = {320, 0};

// Columns 2 * left .. 2 * right - 1 of each of two rows 2k and 2k + 1 that a frame's show may
// leave out, the display holding them already; none when right <= left. Bytes, halved, so that
// a table for the whole screen is 200 bytes and a kept pose's are small.
struct PairHole {
    uint8_t left;
    uint8_t right;
};
constexpr int16_t FramePairs = FrameRows / 2;

// FrameBuffer and the raw memory operations on it are the target's own, inline, because they sit
// in the innermost drawing loops: target_inline.h gathers the target's headers of them (frame
// memory, span copies, emblem runs). The build puts the target's folder on the include path.
#include "target_inline.h"

// Called once for every frame the intro shows, when the frame is complete in frame: the target
// copies each row's span (spans holds one for each of the 200 rows, row 0 first) from frame into
// VideoMemory at the same place, then does what its display needs to show it. Outside the spans
// VideoMemory already holds what frame holds, so only they need copying (a target may take more
// of a row along); the first frame's spans are every row whole. holes, when not null, holds one
// hole for each two rows (FramePairs of them, rows 0 and 1 first): on a row whose span does not
// start at column 0, the hole's columns hold the same in VideoMemory as in frame, so the target
// may leave them out (or copy them along, which changes nothing).
void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes);

// Display. Called once each by the program run: graphics before anything is drawn, text after
// the frame buffers are released. Graphics leaves VideoMemory black and the default palette in
// the colour registers; text leaves a blank 80 x 25 screen with the cursor top left.
void SetGraphicsMode();
void SetTextMode();

// One colour register: index, then red, green, blue. Only the low six bits of each value count,
// as on the VGA's DAC. Takes effect at once. Called by the palette at start-up and every frame.
void WriteDac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// entries consecutive colour registers from first: values holds red, green and blue for each, in
// order, and only their low six bits count. The same as WriteDac for each entry in rising order;
// the palette's cycling sends its 199 entries this way every frame.
void WriteDacRange(uint8_t first, const uint8_t* values, uint16_t entries);

// Keyboard, polled once per main-loop frame. KeyAvailable never waits and consumes nothing; it is
// true while a keystroke, the held second code of an extended key, or a Ctrl-Break waits.
// GetKey returns the next character without echo; an extended key gives 0, then its scan code
// at the next call. After a Ctrl-Break, GetKey writes "^C" and a line break and ends the program
// with exit code 255.
bool KeyAvailable();
uint8_t GetKey();

// Writes text, then carriage return and line feed, on the text screen at the cursor (never on
// standard output). Leaves an I/O error number for CheckIo.
void WriteConsoleLine(const char* text);

// 64000-byte blocks for the two off-screen frame buffers, obtained at start-up and released at
// shut-down. A block that cannot be had stops the program with run-time error 203.
FrameBuffer AllocateBlock();
void ReleaseBlock(FrameBuffer block);

// Memory beyond the two frame buffers, lent for speed only if the machine has it to spare:
// up to paragraphs units of 16 bytes, as much as can be had; granted says how many came (0
// when none could, and the block is then not to be used or released). Nothing fails for want
// of it. Taken after the two frame buffers and released after them.
FrameBuffer AllocateSpare(uint16_t paragraphs, uint16_t& granted);
void ReleaseSpare(FrameBuffer block);

// The picture file, opened, read and closed within the picture loader. Each call leaves an I/O
// error number for CheckIo: 0, a DOS error code (2 not found, 3 path not found, 4 too many
// open files, 5 access denied, also for a read that fails), or 100 when ReadBlock reached the
// end of the file before the bytes asked for (those that came are stored).
struct FileRecord {
    int32_t handle;
};
void OpenFile(FileRecord& file, const char* name);
void ReadBlock(FileRecord& file, FrameBuffer buffer, uint16_t count);
void CloseFile(FileRecord& file);

// Called after every file and console operation: stops the program with the error number left
// by that operation, if it is not 0.
void CheckIo();

// Ways out. ExitProgram ends the program with the code. StopWithError writes
// "Runtime error NNN at XXXX:XXXX." to standard output, naming the place of the failing call,
// and ends the program with exit code NNN; nothing is restored.
[[noreturn]] void ExitProgram(uint8_t code);
[[noreturn]] void StopWithError(uint8_t number);

// Rounds to the nearest integer, halves away from zero. Inline, and defined once here for every
// target: the projection calls it 300 times a frame, and a call costs more than the rounding
// (always inlined, since the DOS build optimises for size and would call it).
// The target's ConvertToNearest goes to the nearest whole number, a half to the even
// neighbour, in the rounding to nearest that every target with Real arithmetic runs; that
// avoids the truncating conversion, which on the x87 costs two switches of its rounding mode
// every time. The difference between the value and that whole number is exact,
// so halves are found exactly, and only a half that went towards zero is moved away.
[[gnu::always_inline]] inline int32_t RoundToInteger(Real value) {
    int32_t whole = ConvertToNearest(value);
    const Real fraction = value - whole;
    if (__builtin_fabs(fraction) == 0.5) {
        if (fraction > 0 && value > 0)
            ++whole;
        else if (fraction < 0 && value < 0)
            --whole;
    }
    return whole;
}

// The program itself, called once by the target's start-up after the console is set up.
// It never returns: it ends through ExitProgram or StopWithError.
[[noreturn]] void RunProgram();
