// The headless target: every service the program needs, in memory.
#include "platform/headless/headless.h"

#include <setjmp.h>
#include <stdlib.h>
#include <string.h>

#include "platform/native/native.h"
#include "platform/hosted/vga.h"
#include "platform/platform.h"

namespace {

// A key event waiting for its poll.
struct ScheduledKey {
    uint32_t poll;
    int16_t code;  // 0-255, or BreakCode
};
constexpr int16_t BreakCode = -1;
constexpr int MaxScheduled = 4096;
// The bytes of one row of a frame.
constexpr int16_t RowBytes = 320;

// The text screen, one character a cell, and its cursor.
char TextScreen[TextRows][TextColumns + 1];
int CursorRow;
bool GraphicsMode;
// Keys scheduled for later polls, in the order they were typed.
ScheduledKey Scheduled[MaxScheduled];
int ScheduledCount;
// The keyboard buffer, oldest first, and a Ctrl-Break not yet acted on.
uint8_t Buffer[MaxScheduled];
int BufferHead, BufferTail;
bool BreakPending;
uint32_t Polls;
uint32_t FramesShown;
uint32_t BytesLeftOut;
FrameObserver Observer;
void* ObserverContext;
// Where ExitProgram returns to, and the code it brings.
jmp_buf ProgramEnd;
int ExitCode;

void BlankTextScreen() {
    for (int r = 0; r < TextRows; ++r) {
        memset(TextScreen[r], ' ', TextColumns);
        TextScreen[r][TextColumns] = '\0';
    }
    CursorRow = 0;
}

// Moves keys whose poll has come into the keyboard buffer.
void DeliverKeys() {
    int kept = 0;
    for (int i = 0; i < ScheduledCount; ++i) {
        if (Scheduled[i].poll > Polls) {
            Scheduled[kept++] = Scheduled[i];
        } else if (Scheduled[i].code == BreakCode) {
            BreakPending = true;
        } else if (BufferTail < MaxScheduled) {
            Buffer[BufferTail++] = static_cast<uint8_t>(Scheduled[i].code);
        }
    }
    ScheduledCount = kept;
}

void Schedule(uint32_t poll, int16_t code) {
    if (ScheduledCount < MaxScheduled)
        Scheduled[ScheduledCount++] = {poll, code};
}

void PutConsoleText(const char* text) {
    if (CursorRow >= TextRows) {
        memmove(TextScreen[0], TextScreen[1], sizeof TextScreen - sizeof TextScreen[0]);
        memset(TextScreen[TextRows - 1], ' ', TextColumns);
        CursorRow = TextRows - 1;
    }
    for (int c = 0; text[c] && c < TextColumns; ++c)
        TextScreen[CursorRow][c] = text[c];
    ++CursorRow;
}

// Every span to VideoMemory byte for byte, leaving out the holes as the DOS program does, so
// that every frame the recorder and the tests see shows whether the holes were right to leave.
void MoveSpansExactly(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    for (int16_t y = 0; y < FrameRows; ++y) {
        const RowSpan span = spans[y];
        const PairHole hole = holes[y / 2];
        int16_t pieces[2][2] = {{span.left, span.right}, {RowBytes, 0}};
        if (span.left != 0 && hole.right > hole.left) {
            pieces[0][1] = static_cast<int16_t>(2 * hole.left);
            pieces[1][0] = static_cast<int16_t>(2 * hole.right);
            pieces[1][1] = span.right;
            if (pieces[1][0] > pieces[0][1])
                BytesLeftOut += static_cast<uint32_t>(pieces[1][0] - pieces[0][1]);
        }
        for (const auto& piece : pieces)
            if (piece[1] > piece[0])
                memcpy(VideoMemory + y * RowBytes + piece[0],
                       frame + y * RowBytes + piece[0],
                       static_cast<size_t>(piece[1] - piece[0]));
    }
}

}  // namespace

void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    if (holes)
        MoveSpansExactly(frame, spans, holes);
    else
        MoveSpans(frame, VideoMemory, spans);
    ++FramesShown;
    if (Observer)
        Observer(VideoSegment, Dac, ObserverContext);
}

void HeadlessReset() {
    ResetVga();
    BlankTextScreen();
    GraphicsMode = false;
    ScheduledCount = 0;
    BufferHead = BufferTail = 0;
    BreakPending = false;
    Polls = 0;
    FramesShown = 0;
    BytesLeftOut = 0;
    Observer = nullptr;
    ObserverContext = nullptr;
    IoErrorNumber = 0;
}

void HeadlessObserveFrames(FrameObserver observer, void* context) {
    Observer = observer;
    ObserverContext = context;
}

void HeadlessTypeKey(uint32_t poll, uint8_t code) { Schedule(poll, code); }
void HeadlessTypeBreak(uint32_t poll) { Schedule(poll, BreakCode); }

int HeadlessRunProgram() {
    DeliverKeys();
    if (setjmp(ProgramEnd) == 0)
        RunProgram();
    ReleaseHeldBlocks();
    return ExitCode;
}

uint32_t HeadlessFramesShown() { return FramesShown; }
uint32_t HeadlessBytesLeftOut() { return BytesLeftOut; }
uint32_t HeadlessPolls() { return Polls; }
const char* HeadlessTextRow(int row) { return TextScreen[row]; }
bool HeadlessInGraphicsMode() { return GraphicsMode; }
const uint8_t* HeadlessDac() { return Dac; }

void SetGraphicsMode() {
    ResetVga();
    GraphicsMode = true;
}

void SetTextMode() {
    GraphicsMode = false;
    BlankTextScreen();
}

bool KeyAvailable() {
    ++Polls;
    DeliverKeys();
    return BreakPending || BufferHead < BufferTail;
}

uint8_t GetKey() {
    if (BreakPending) {
        PutConsoleText("^C");
        ExitProgram(255);
    }
    if (BufferHead < BufferTail)
        return Buffer[BufferHead++];
    return 0;
}

void WriteConsoleLine(const char* text) {
    PutConsoleText(text);
    IoErrorNumber = 0;
}

void ExitProgram(uint8_t code) {
    ExitCode = code;
    longjmp(ProgramEnd, 1);
}
