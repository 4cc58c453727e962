/*
 * Turns the program's arguments into an Options value, or into a message about the first argument
 * that cannot be used. ParseCommandLine walks the list once from left to right; an option that
 * takes a value consumes the argument after it, and numbers pass through ParsePositive. The result
 * holds either options or an error, so a caller checks which one is set before reading it. Nothing
 * is printed here: both the error and the usage text are returned for the caller to show.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {
// Accepts a string only if all of it is one number above zero. from_chars skips no blanks and
// takes no plus sign, and the end pointer shows up trailing characters, so "60" gives 60 while
// "60f", " 60", "+60", "0" and an empty string give nothing. A number too large for a long comes
// back as an error code and is refused as well.
std::optional<long> ParsePositive(const std::string& s) {
    long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size() || v <= 0) return std::nullopt;
    return v;
}
}  // namespace

std::string Usage() {
    return "usage: tibbelot [options]\n"
           "  --data-dir DIR      where saves and preferences live (default $XDG_DATA_HOME/tibbelot)\n"
           "  --settings FILE     settings that override the shipped defaults (JSON)\n"
           "  --headless          run without a window, as fast as possible\n"
           "  --frames N          quit after N frames\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --replay FILE       play the taps, drags, keys and screenshots of a JSON file at their frames\n"
           "  --window WxH        window size (default 540x960)\n"
           "  --language NAME     display language for this run: English, Korean, Japanese, Spanish,\n"
           "                      Chinese_CN, Chinese_TW, French, German, Vietnamese, Indonesian,\n"
           "                      Filipino or Arabic\n"
           "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string m) { return ParseResult{std::nullopt, CommandLineError{std::move(m)}}; };
    // A repeated option overwrites its earlier value, so the last one counts.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value it takes, so the loop does not read that value as an option of
        // its own. An empty argument counts as a missing value.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--settings") {
            if (!value(v)) return fail("--settings needs a file");
            o.settingsFile = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (a == "--replay") {
            if (!value(v)) return fail("--replay needs a file");
            o.replay = v;
        } else if (a == "--frames") {
            if (!value(v)) return fail("--frames needs a number");
            auto n = ParsePositive(v);
            if (!n) return fail("--frames needs a positive whole number, not '" + v + "'");
            o.frames = *n;
        } else if (a == "--language") {
            if (!value(v)) return fail("--language needs a language name like English");
            auto language = Localization::LanguageFromName(v);
            if (!language)
                return fail("--language does not know '" + v +
                            "'; use one of English, Korean, Japanese, Spanish, Chinese_CN, Chinese_TW, "
                            "French, German, Vietnamese, Indonesian, Filipino, Arabic");
            o.language = *language;
        } else if (a == "--window") {
            if (!value(v)) return fail("--window needs a size like 540x960");
            size_t x = v.find('x');
            // "540x960" splits at the first x into 540 and 960. In "540x960x2" the height part is
            // "960x2", which ParsePositive refuses. The upper limit is tested before the casts
            // below, so both numbers fit an int.
            auto w = x == std::string::npos ? std::nullopt : ParsePositive(v.substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : ParsePositive(v.substr(x + 1));
            if (!w || !h || *w > 8192 || *h > 8192)
                return fail("--window needs a size like 540x960, not '" + v + "'");
            o.windowWidth = static_cast<int>(*w);
            o.windowHeight = static_cast<int>(*h);
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    return ParseResult{o, std::nullopt};
}

}  // namespace app
