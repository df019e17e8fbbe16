// The progress line on standard error, "frame done / total" and the pace against real time,
// shown only on a terminal.
#pragma once

#include <stdint.h>

void StartProgress(uint32_t total);
void ShowProgress(uint32_t done);
void EndProgress();
