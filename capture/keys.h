// The keys of --type: a comma-separated list of character codes and key names, turned into what
// the keyboard delivers.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// One keystroke as the keyboard delivers it: a character code, or Ctrl-Break.
struct TypedKey {
    bool isBreak;
    uint8_t code;
};

// More keystrokes than anyone types ahead, well within what the keyboard can hold.
constexpr size_t MaxTypedKeys = 1000;

// Parses a list such as "65,space,f1,esc" into keystrokes, in order; an extended key (f1 to
// f12, the arrows) becomes 0 followed by its scan code. On a bad entry, or more than
// MaxTypedKeys keystrokes, returns false and describes it in error.
bool ParseKeyList(const std::string& text, std::vector<TypedKey>& keys, std::string& error);
