// Control characters written as C escapes.
#include "capture/shown_text.h"

#include <stdio.h>

namespace {

void Escape(const std::string& text, bool backslash, std::string& out) {
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            case '\\':
                out += backslash ? "\\\\" : "\\";
                continue;
            default: break;
        }
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string Quoted(const std::string& value) {
    std::string out = "'";
    Escape(value, true, out);
    return out + "'";
}

std::string OneLine(const std::string& message) {
    std::string out;
    Escape(message, false, out);
    return out;
}
