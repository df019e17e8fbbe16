// KEYSLEFT: counts the keystrokes still waiting in the BIOS keyboard buffer, which the DOS
// prompt would read next as if typed there, and writes the count to KEYSLEFT.TXT as two decimal
// digits and CR LF. It takes them out of the buffer as it counts.
#include "platform/dos/dos.h"
#include "tests/dos/tool.h"

void RunProgram() {
    // The BIOS buffer holds at most 15 keystrokes; the bound only guards against a key that
    // repeats for ever.
    uint8_t count = 0;
    while (count < 99 && BiosKeyWaiting()) {
        BiosReadKey();
        ++count;
    }
    const char text[4] = {static_cast<char>('0' + count / 10), static_cast<char>('0' + count % 10), '\r', '\n'};
    const uint16_t file = CreateFile("KEYSLEFT.TXT");
    WriteFile(file, text, sizeof text);
    CloseHandle(file);
    ExitProgram(0);
}
