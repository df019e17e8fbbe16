// Key names and character codes for --type.
#include "capture/keys.h"

#include <ctype.h>

#include "capture/decimal.h"
#include "capture/key_names.h"
#include "capture/shown_text.h"

namespace {

// Appends the keystrokes of one entry, or leaves keys as it was and returns false. Matching is on
// a lower-case copy, so "F1" works, while the caller's error still quotes the entry as typed.
bool AddEntry(const std::string& entry, std::vector<TypedKey>& keys) {
    std::string name;
    for (char c : entry)
        name += static_cast<char>(tolower(static_cast<unsigned char>(c)));
    uint32_t code = 0;
    if (ParseDecimal(name, 0, 255, code)) {
        keys.push_back({false, static_cast<uint8_t>(code)});
        return true;
    }
    if (name == "break") {
        keys.push_back({true, 0});
        return true;
    }
    for (int i = 0; i < KeyNameCount; ++i) {
        const KeyName& key = KeyNames[i];
        if (name != key.name)
            continue;
        // An extended key counts as two keystrokes towards MaxTypedKeys: f1 adds 0, then 0x3B.
        if (key.extended)
            keys.push_back({false, 0});
        keys.push_back({false, key.code});
        return true;
    }
    return false;
}

}  // namespace

bool ParseKeyList(const std::string& text, std::vector<TypedKey>& keys, std::string& error) {
    keys.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string entry =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!AddEntry(entry, keys)) {
            error = "--type: " + Quoted(entry) +
                    " is neither a code 0 to 255 nor a key name (esc, enter, space, f1 to f12, "
                    "up, down, left, right, break)";
            return false;
        }
        if (keys.size() > MaxTypedKeys) {
            error = "--type: more than " + std::to_string(MaxTypedKeys) + " keystrokes";
            return false;
        }
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}
