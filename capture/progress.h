// The progress line on standard error, "frames done / total", shown only on a terminal.
#pragma once

#include <stdint.h>

void StartProgress(uint32_t total);
void ShowProgress(uint32_t done);
void EndProgress();
