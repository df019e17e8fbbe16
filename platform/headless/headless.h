// The headless machine: a VGA, a keyboard and a text screen in memory, with no pacing. The tests
// and the capture tool run the unchanged program on it, type keys into it and watch every
// frame it shows.
#pragma once

#include <stdint.h>

constexpr int TextColumns = 80;
constexpr int TextRows = 25;

// Called for every frame shown, once it is in VideoMemory, with its 64000 pixels and the 256 DAC
// entries (red, green, blue, six bits each) in force at that moment.
typedef void (*FrameObserver)(const uint8_t* pixels, const uint8_t* dac, void* context);

// Puts the machine into its power-on state: text mode, blank screen, empty keyboard, default
// DAC, no observer, no frame shown, no keys scheduled.
void HeadlessReset();
void HeadlessObserveFrames(FrameObserver observer, void* context);

// Keys typed at the moment the program polls the keyboard for the poll-th time (1 is the first
// main-loop frame's poll; 0 types it before the program starts). An extended key is typed as 0
// and then its scan code. A break is Ctrl-Break.
void HeadlessTypeKey(uint32_t poll, uint8_t code);
void HeadlessTypeBreak(uint32_t poll);

// Runs the program until it ends and returns its exit code.
int HeadlessRunProgram();

// After a run: the frames shown, the keyboard polls made, the text screen row (80 characters,
// trailing blanks included) and whether the display was left in graphics mode.
uint32_t HeadlessFramesShown();
// The bytes the shows since HeadlessReset left out of VideoMemory as their holes let them.
uint32_t HeadlessBytesLeftOut();
uint32_t HeadlessPolls();
const char* HeadlessTextRow(int row);
bool HeadlessInGraphicsMode();
const uint8_t* HeadlessDac();
