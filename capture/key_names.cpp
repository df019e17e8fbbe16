// The key names --type knows, with the codes a PC keyboard delivers for them.
#include "capture/key_names.h"

const KeyName KeyNames[] = {
    // name     extended  code
    {"esc",     false,    27},
    {"enter",   false,    13},
    {"space",   false,    32},
    {"f1",      true,     0x3B},
    {"f2",      true,     0x3C},
    {"f3",      true,     0x3D},
    {"f4",      true,     0x3E},
    {"f5",      true,     0x3F},
    {"f6",      true,     0x40},
    {"f7",      true,     0x41},
    {"f8",      true,     0x42},
    {"f9",      true,     0x43},
    {"f10",     true,     0x44},
    {"f11",     true,     0x85},
    {"f12",     true,     0x86},
    {"up",      true,     0x48},
    {"down",    true,     0x50},
    {"left",    true,     0x4B},
    {"right",   true,     0x4D},
};

const int KeyNameCount = sizeof KeyNames / sizeof KeyNames[0];
