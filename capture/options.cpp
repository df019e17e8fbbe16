// Parsing of the capture tool's options and OUTPUT.
#include "capture/options.h"

#include <ctype.h>
#include <string.h>
#include <strings.h>

#include "capture/decimal.h"
#include "capture/shown_text.h"

namespace {

// What the command line said, before the defaults that depend on each other are settled.
struct Given {
    bool escAfter = false;
    bool frame = false;
    bool scale = false;
    bool fps = false;
};

// Ignores case in text only, so ending must be given in lower case: "a.PNG" ends with ".png". A
// text no longer than the ending does not match.
bool EndsWith(const std::string& text, const char* ending) {
    const size_t length = strlen(ending);
    if (text.size() <= length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (tolower(static_cast<unsigned char>(text[text.size() - length + i])) != ending[i])
            return false;
    return true;
}

// The formats by OUTPUT's ending.
const char* const Endings[] = {".raw", ".png", ".gif", ".mp4"};

bool ParseOutput(const std::string& name, CaptureOptions& options, std::string& error) {
    // A name that is nothing but an ending would be a hidden file, surely not what was meant.
    const size_t slash = name.rfind('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    for (const char* ending : Endings)
        if (strcasecmp(base.c_str(), ending) == 0) {
            error = "OUTPUT " + Quoted(name) + " is only an ending: give it a name, such as intro" +
                    ending;
            return false;
        }
    if (EndsWith(name, ".raw"))
        options.format = OutputFormat::Raw;
    else if (EndsWith(name, ".png"))
        options.format = OutputFormat::Png;
    else if (EndsWith(name, ".gif"))
        options.format = OutputFormat::Gif;
    else if (EndsWith(name, ".mp4"))
        options.format = OutputFormat::Mp4;
    else {
        error = "OUTPUT " + Quoted(name) + " must end in .raw, .png, .gif or .mp4";
        return false;
    }
    options.output = name;
    return true;
}

bool ParseValue(const std::string& option, const std::string& value, CaptureOptions& options,
                Given& given, std::string& error) {
    uint32_t number = 0;
    if (option == "--esc-after") {
        if (!ParseDecimal(value, 1, MaxEscAfter, number)) {
            error = "--esc-after: " + Quoted(value) + " is not a number from 1 to " +
                    std::to_string(MaxEscAfter);
            return false;
        }
        options.escAfter = number;
        given.escAfter = true;
    } else if (option == "--type") {
        return ParseKeyList(value, options.keys, error);
    } else if (option == "--frame") {
        if (!ParseDecimal(value, 1, FlyInFrames + MaxEscAfter, number)) {
            error = "--frame: " + Quoted(value) + " is not a frame number from 1 to " +
                    std::to_string(FlyInFrames + MaxEscAfter);
            return false;
        }
        options.frame = number;
        given.frame = true;
    } else if (option == "--fps") {
        if (!ParseDecimal(value, 1, MaxVideoFps, number)) {
            error = "--fps: " + Quoted(value) + " is not a number of frames a second from 1 to " +
                    std::to_string(MaxVideoFps);
            return false;
        }
        options.fps = number;
        given.fps = true;
    } else {
        if (!ParseDecimal(value, 1, MaxScale, number)) {
            error = "--scale: " + Quoted(value) + " is not a number from 1 to " +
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
    if (given.fps && options.format != OutputFormat::Mp4) {
        error = "--fps applies to a .mp4 OUTPUT only";
        return false;
    }
    if (given.scale && options.format == OutputFormat::Raw) {
        error = "--scale does not apply to a .raw OUTPUT, which holds the frames as they are";
        return false;
    }
    if (!given.scale)
        options.scale = DefaultScale(options.format);
    if (!given.frame)
        return true;
    // Without an Esc time of its own, the run goes on as far as the frame asked for.
    if (!given.escAfter && options.frame > RunFrames(options))
        options.escAfter = options.frame - FlyInFrames;
    const uint32_t last = RunFrames(options);
    if (options.frame > last) {
        // Keys typed ahead may end the run before Esc comes: an esc among them, or a break.
        error = "--frame " + std::to_string(options.frame) + " comes after the last frame, " +
                std::to_string(last) +
                (last < FlyInFrames + options.escAfter ? ", where --type ends the run" : "");
        return false;
    }
    return true;
}

}  // namespace

uint32_t RunFrames(const CaptureOptions& options) {
    uint32_t taken = 0;
    for (const TypedKey& key : options.keys) {
        // The whole list is scanned in order, so a break counts even behind other keys: "a" then a
        // break gives 38. Behind an esc it is not reached, and the run is 39 frames.
        if (key.isBreak)
            return FlyInFrames;
        ++taken;
        if (key.code == EscCode)
            return FlyInFrames + taken;
    }
    // Esc needs a frame after those the typed keys take. With no keys and the default, the run is
    // 38 + 140 = 178 frames; three keys with --esc-after 2 give 38 + 4 = 42.
    return FlyInFrames + (options.escAfter > taken ? options.escAfter : taken + 1);
}

bool ParseOptions(int argc, char** argv, CaptureOptions& options, std::string& error) {
    Given given;
    bool haveOutput = false;
    // After "--" every argument is OUTPUT, whatever it begins with.
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            options.help = true;
            return true;
        }
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (haveOutput) {
                error = "only one OUTPUT can be given, " + Quoted(argument) + " is a second one";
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
        if (argument == "--help" || argument == "-h") {
            error = argument + " takes no value, " + Quoted(argv[i]) + " gives it one";
            return false;
        }
        if (argument != "--esc-after" && argument != "--type" && argument != "--frame" &&
            argument != "--scale" && argument != "--fps") {
            error = "unknown option " + Quoted(argument) + " (see --help)";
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
