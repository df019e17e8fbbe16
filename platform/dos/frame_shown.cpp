// The VGA scans VideoMemory by itself, so a frame copied there needs nothing more.
#include "platform/platform.h"

void ShowFrame() {}
