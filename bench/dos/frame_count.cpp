// The bench build's ShowFrame: the unchanged program notes the BIOS tick of its mode switch
// and of each fly-in frame, counts the main-loop frames shown in each tick, times its first
// turn of the emblem, the first 72 main-loop frames, in which each pose is drawn for the first
// time (and its runs kept, where there is spare memory), then the frames it shows over a
// stretch of BIOS ticks from the next one, when every pose has been drawn once; then, untimed,
// it counts the bytes that the next 792 frames write into VideoMemory (whole periods of the
// rotation, 72 frames, and of the bounce, 99, so every pose meets every banner offset once).
// It leaves "frames F ticks T video MEDIAN MOST turn TICKS slowest S start M flyin A B" in
// BENCH.TXT, the main-loop frames shown in each tick in TICKS.TXT, and types Esc through the
// BIOS, so that the next frame's keyboard poll ends the program the normal way.
//
// The command tail, when it holds a number, is the most paragraphs of spare memory the program
// is lent (0 for none): so one build measures the intro at every size of spare block.
#include "bench/dos/bios_ticks.h"
#include "bench/dos/result_file.h"
#include "platform/platform.h"
#include "tests/dos/tool.h"

namespace {

constexpr uint32_t FlyInFrames = 38;
constexpr uint32_t TurnFrames = 72;
constexpr uint16_t CountedFrames = 792;
constexpr uint16_t EscKeystroke = 0x011B;
// The main-loop frames shown in each tick from the one in which the fly-in's last frame was
// shown, up to the end of the timed stretch (the first turn takes at most a few seconds).
constexpr uint16_t CountedTicks = 640;
// A second is 1193182 / 65536 ticks: 18 whole ones and this many ten-thousandths of the next.
constexpr uint32_t WholeTicksASecond = 18;
constexpr uint32_t PartTickASecond = 2065;

uint32_t FramesShown;
// The ticks of the mode switch, and of the fly-in's first and last frames.
uint32_t ModeTick, FlyInFirstTick, FlyInLastTick;
// The tick on which the first turn began, and the ticks it took.
uint32_t TurnTick, TurnTicks;
// The tick on which the stretch began, once the first turn is over.
uint32_t FirstTick;
// What the timed stretch measured, once it is over.
uint32_t TimedFrames, TimedTicks;
bool Timed;
uint16_t FramesInTick[CountedTicks];
uint16_t TicksCounted;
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

// The fewest main-loop frames shown in one second, in hundredths: over every window of 18.2065
// ticks that starts on a whole tick after the one in which the main loop began (that one is
// partly the fly-in's) and ends within the counted ticks, the frames of its 18 whole ticks and
// the share of the next tick's that falls within it.
uint32_t SlowestSecond() {
    uint32_t slowest = 0xFFFFFFFFu;
    for (uint16_t first = 1; first + WholeTicksASecond < TicksCounted; ++first) {
        uint32_t frames = 0;
        for (uint16_t tick = first; tick < first + WholeTicksASecond; ++tick)
            frames += FramesInTick[tick];
        const uint32_t hundredths =
            frames * 100 + (FramesInTick[first + WholeTicksASecond] * PartTickASecond + 50) / 100;
        slowest = hundredths < slowest ? hundredths : slowest;
    }
    return slowest;
}

void WriteTicks() {
    const uint16_t file = CreateFile("TICKS.TXT");
    for (uint16_t tick = 0; tick < TicksCounted; ++tick) {
        char text[8];
        char* end = Decimal(text, FramesInTick[tick]);
        end = Words(end, (tick + 1) % 20 == 0 || tick + 1 == TicksCounted ? "\r\n" : " ");
        WriteFile(file, text, static_cast<uint16_t>(end - text));
    }
    CloseHandle(file);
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
    char more[96];
    char* end = Words(more, " video ");
    end = Decimal(end, VideoBytes[CountedFrames / 2]);
    end = Words(end, " ");
    end = Decimal(end, VideoBytes[CountedFrames - 1]);
    end = Words(end, " turn ");
    end = Decimal(end, TurnTicks);
    end = Words(end, " slowest ");
    end = Decimal(end, SlowestSecond());
    end = Words(end, " start ");
    end = Decimal(end, FlyInLastTick - ModeTick);
    end = Words(end, " flyin ");
    end = Decimal(end, FlyInFirstTick - ModeTick);
    end = Words(end, " ");
    end = Decimal(end, FlyInLastTick - FlyInFirstTick);
    *end = '\0';
    WriteBenchResult(TimedFrames, TimedTicks, more);
    WriteTicks();
}

// Each main-loop frame counted in the tick it was shown in, up to the end of the stretch.
void CountInTick() {
    const uint32_t tick = BiosTicks() - FlyInLastTick;
    if (tick >= CountedTicks)
        return;
    ++FramesInTick[tick];
    TicksCounted = static_cast<uint16_t>(tick + 1);
}

// The first turn, from the end of the fly-in's last frame to the end of the turn's last, to
// the tick; then the frames shown after the next tick's edge, up to the one that ends the
// stretch.
void Time() {
    if (FramesShown == FlyInFrames) {
        TurnTick = FlyInLastTick = BiosTicks();
        return;
    }
    CountInTick();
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

// The number at the start of the command tail, or none.
bool TailNumber(uint16_t& number) {
    const char* tail = CommandTail();
    if (*tail < '0' || *tail > '9')
        return false;
    number = 0;
    for (; *tail >= '0' && *tail <= '9'; ++tail)
        number = static_cast<uint16_t>(number * 10 + (*tail - '0'));
    return true;
}

}  // namespace

// The link sends the program's calls of these two here (ld --wrap), and these to the platform's.
extern "C" void __real__Z15SetGraphicsModev();
extern "C" FrameBuffer __real__Z13AllocateSparetRt(uint16_t paragraphs, uint16_t& granted);

extern "C" void __wrap__Z15SetGraphicsModev() {
    ModeTick = BiosTicks();
    __real__Z15SetGraphicsModev();
}

extern "C" FrameBuffer __wrap__Z13AllocateSparetRt(uint16_t paragraphs, uint16_t& granted) {
    uint16_t most;
    if (TailNumber(most)) {
        if (most == 0) {
            granted = 0;
            return 0;
        }
        paragraphs = most < paragraphs ? most : paragraphs;
    }
    return __real__Z13AllocateSparetRt(paragraphs, granted);
}

void ShowFrame(FrameBuffer frame, const RowSpan* spans, const PairHole* holes) {
    if (holes)
        MoveSpansAround(frame, VideoMemory, spans, holes);
    else
        MoveSpans(frame, VideoMemory, spans);
    ++FramesShown;
    if (FramesShown == 1)
        FlyInFirstTick = BiosTicks();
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
