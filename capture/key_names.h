// The key names --type knows.
#pragma once

#include <stdint.h>

// A named key: the character it types, or, for an extended key, the scan code after the 0.
struct KeyName {
    const char* name;
    bool extended;
    uint8_t code;
};

extern const KeyName KeyNames[];
extern const int KeyNameCount;
