// The bench build's ShowFrame: the unchanged program counts the ticks of its first turn of the
// emblem, the first 72 main-loop frames, in which each pose is drawn for the first time (and
// its runs kept, where there is spare memory), then the frames it shows over a stretch of BIOS
// ticks from the next one, when every pose has been drawn once; then, untimed, it counts the
// bytes that the next 792 frames write into VideoMemory (whole periods of the rotation, 72
// frames, and of the bounce, 99, so every pose meets every banner offset once). It leaves
// "frames F ticks T video MEDIAN MOST turn TICKS" in BENCH.TXT and types Esc through the BIOS,
// so that the next frame's keyboard poll ends the program the normal way.
#include "bench/dos/bios_ticks.h"
#include "bench/dos/result_file.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t FlyInFrames = 38;
constexpr uint32_t TurnFrames = 72;
constexpr uint16_t CountedFrames = 792;
constexpr uint16_t EscKeystroke = 0x011B;

uint32_t FramesShown;
// The tick on which the first turn began, and the ticks it took.
uint32_t TurnTick, TurnTicks;
// The tick on which the stretch began, once the first turn is over.
uint32_t FirstTick;
// What the timed stretch measured, once it is over.
uint32_t TimedFrames, TimedTicks;
bool Timed;
// The bytes each counted frame wrote into VideoMemory, and how many frames have been counted.
uint16_t VideoBytes[CountedFrames];
uint16_t Counted;
// Set once the result is written; nothing after it is measured.
bool Done;

void TypeEsc() {
    asm volatile("int $0x16" : : "a"(static_cast<uint16_t>(0x0500)), "c"(EscKeystroke) : "cc");
}

// The bytes the show copies: each span, less its pair's hole where the span leaves column 0.
uint16_t BytesIn(const RowSpan* spans, const PairHole* holes) {
    uint16_t bytes = 0;
    for (int16_t y = 0; y < FrameRows; ++y) {
        const RowSpan span = spans[y];
        if (span.right <= span.left)
            continue;
        const PairHole hole = holes ? holes[y / 2] : PairHole{0, 0};
        if (span.left == 0 || hole.right <= hole.left) {
            bytes = static_cast<uint16_t>(bytes + span.right - span.left);
            continue;
        }
        const int16_t holeLeft = static_cast<int16_t>(2 * hole.left);
        const int16_t holeRight = static_cast<int16_t>(2 * hole.right);
        if (holeLeft > span.left)
            bytes = static_cast<uint16_t>(bytes + holeLeft - span.left);
        if (span.right > holeRight)
            bytes = static_cast<uint16_t>(bytes + span.right - holeRight);
    }
    return bytes;
}

// The counted frames' median (the upper of the two middle ones) and most, after the line's
// other figures.
void WriteResult() {
    for (uint16_t i = 1; i < CountedFrames; ++i)
        for (uint16_t j = i; j > 0 && VideoBytes[j - 1] > VideoBytes[j]; --j) {
            const uint16_t larger = VideoBytes[j - 1];
            VideoBytes[j - 1] = VideoBytes[j];
            VideoBytes[j] = larger;
        }
    char more[48];
    char* end = Words(more, " video ");
    end = Decimal(end, VideoBytes[CountedFrames / 2]);
    end = Words(end, " ");
    end = Decimal(end, VideoBytes[CountedFrames - 1]);
    end = Words(end, " turn ");
    end = Decimal(end, TurnTicks);
    *end = '\0';
    WriteBenchResult(TimedFrames, TimedTicks, more);
}

// The first turn, from the end of the fly-in's last frame to the end of the turn's last, to
// the tick; then the frames shown after the next tick's edge, up to the one that ends the
// stretch.
void Time() {
    if (FramesShown == FlyInFrames) {
        TurnTick = BiosTicks();
        return;
    }
    if (FramesShown < FlyInFrames + TurnFrames)
        return;
    if (FramesShown == FlyInFrames + TurnFrames) {
        TurnTicks = BiosTicks() - TurnTick;
        FirstTick = NextBiosTick();
        return;
    }
    const uint32_t ticks = BiosTicks() - FirstTick;
    if (ticks < MeasuredTicks)
        return;
    TimedFrames = FramesShown - (FlyInFrames + TurnFrames);
    TimedTicks = ticks;
    Timed = true;
}

}  // namespace

void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    if (holes)
        MoveSpansAround(frame, VideoMemory, spans, holes);
    else
        MoveSpans(frame, VideoMemory, spans);
    ++FramesShown;
    if (Done || FramesShown < FlyInFrames)
        return;
    if (!Timed) {
        Time();
        return;
    }
    if (Counted < CountedFrames) {
        VideoBytes[Counted++] = BytesIn(spans, holes);
        return;
    }
    WriteResult();
    Done = true;
    TypeEsc();
}
