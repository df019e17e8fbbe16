// Parsing of the capture tool's options and OUTPUT.
#include "capture/options.h"

#include <ctype.h>
#include <string.h>

namespace {

// What the command line said, before the defaults that depend on each other are settled.
struct Given {
    bool escAfter = false;
    bool frame = false;
    bool scale = false;
};

// A decimal number from low to high, digits only.
bool ParseNumber(const std::string& text, uint32_t low, uint32_t high, uint32_t& value) {
    if (text.empty() || text.size() > 9)
        return false;
    uint32_t number = 0;
    for (char c : text) {
        if (!isdigit(static_cast<unsigned char>(c)))
            return false;
        number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    if (number < low || number > high)
        return false;
    value = number;
    return true;
}

bool EndsWith(const std::string& text, const char* ending) {
    const size_t length = strlen(ending);
    if (text.size() <= length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (tolower(static_cast<unsigned char>(text[text.size() - length + i])) != ending[i])
            return false;
    return true;
}

bool ParseOutput(const std::string& name, CaptureOptions& options, std::string& error) {
    if (EndsWith(name, ".raw"))
        options.format = OutputFormat::Raw;
    else if (EndsWith(name, ".png"))
        options.format = OutputFormat::Png;
    else if (EndsWith(name, ".gif"))
        options.format = OutputFormat::Gif;
    else if (EndsWith(name, ".mp4"))
        options.format = OutputFormat::Mp4;
    else {
        error = "OUTPUT '" + name + "' must end in .raw, .png, .gif or .mp4";
        return false;
    }
    options.output = name;
    return true;
}

bool ParseValue(const std::string& option, const std::string& value, CaptureOptions& options,
                Given& given, std::string& error) {
    uint32_t number = 0;
    if (option == "--esc-after") {
        if (!ParseNumber(value, 1, MaxEscAfter, number)) {
            error = "--esc-after: '" + value + "' is not a number from 1 to " +
                    std::to_string(MaxEscAfter);
            return false;
        }
        options.escAfter = number;
        given.escAfter = true;
    } else if (option == "--type") {
        return ParseKeyList(value, options.keys, error);
    } else if (option == "--frame") {
        if (!ParseNumber(value, 1, FlyInFrames + MaxEscAfter, number)) {
            error = "--frame: '" + value + "' is not a frame number from 1 to " +
                    std::to_string(FlyInFrames + MaxEscAfter);
            return false;
        }
        options.frame = number;
        given.frame = true;
    } else {
        if (!ParseNumber(value, 1, MaxScale, number)) {
            error = "--scale: '" + value + "' is not a number from 1 to " +
                    std::to_string(MaxScale);
            return false;
        }
        options.scale = static_cast<int>(number);
        given.scale = true;
    }
    return true;
}

// The options that depend on the format or on each other.
bool Settle(CaptureOptions& options, const Given& given, std::string& error) {
    if (given.frame && options.format != OutputFormat::Png) {
        error = "--frame applies to a .png OUTPUT only";
        return false;
    }
    if (given.scale && options.format == OutputFormat::Raw) {
        error = "--scale does not apply to a .raw OUTPUT, which holds the frames as they are";
        return false;
    }
    if (!given.scale)
        options.scale = DefaultScale(options.format);
    if (given.frame && options.frame > FlyInFrames + options.escAfter) {
        if (given.escAfter) {
            error = "--frame " + std::to_string(options.frame) + " comes after the last frame, " +
                    std::to_string(FlyInFrames + options.escAfter);
            return false;
        }
        options.escAfter = options.frame - FlyInFrames;
    }
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, CaptureOptions& options, std::string& error) {
    Given given;
    bool haveOutput = false;
    for (int i = 0; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return true;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            if (haveOutput) {
                error = "only one OUTPUT can be given, '" + argument + "' is a second one";
                return false;
            }
            if (!ParseOutput(argument, options, error))
                return false;
            haveOutput = true;
            continue;
        }
        std::string value;
        const size_t equals = argument.find('=');
        const bool inlineValue = equals != std::string::npos;
        if (inlineValue) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        if (argument != "--esc-after" && argument != "--type" && argument != "--frame" &&
            argument != "--scale") {
            error = "unknown option '" + argument + "' (see --help)";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 == argc) {
                error = argument + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (!ParseValue(argument, value, options, given, error))
            return false;
    }
    if (!haveOutput) {
        error = "no OUTPUT given (see --help)";
        return false;
    }
    return Settle(options, given, error);
}
