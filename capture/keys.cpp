// Key names and character codes for --type.
#include "capture/keys.h"

#include <ctype.h>

#include "capture/key_names.h"

namespace {

// A decimal code 0 to 255, digits only.
bool ParseCode(const std::string& entry, uint8_t& code) {
    if (entry.empty() || entry.size() > 3)
        return false;
    int value = 0;
    for (char c : entry) {
        if (!isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > 255)
        return false;
    code = static_cast<uint8_t>(value);
    return true;
}

bool AddEntry(const std::string& entry, std::vector<TypedKey>& keys) {
    std::string name;
    for (char c : entry)
        name += static_cast<char>(tolower(static_cast<unsigned char>(c)));
    uint8_t code = 0;
    if (ParseCode(name, code)) {
        keys.push_back({false, code});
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
            error = "--type: '" + entry +
                    "' is neither a code 0 to 255 nor a key name (esc, enter, space, f1 to f12, "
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
