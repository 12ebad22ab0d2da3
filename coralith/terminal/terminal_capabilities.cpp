#include "coralith/terminal/terminal_capabilities.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <utility>

#include "base/text.h"

extern char** environ;

namespace coralith {
namespace {

template <class Enum, std::size_t N>
std::optional<Enum> caseNamed(const std::array<std::pair<Enum, std::string_view>, N>& names,
                              std::string_view raw) {
    for (const auto& [value, name] : names) {
        if (name == raw) {
            return value;
        }
    }
    return std::nullopt;
}

template <class Enum, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
    for (const auto& [candidate, name] : names) {
        if (candidate == value) {
            return name;
        }
    }
    return {};
}

constexpr std::array<std::pair<TerminalRenderMode, std::string_view>, 4> kRenderModes = {{
    {TerminalRenderMode::kitty, "kitty"},
    {TerminalRenderMode::halfBlock, "halfBlock"},
    {TerminalRenderMode::coloredBox, "coloredBox"},
    {TerminalRenderMode::plainBox, "plainBox"},
}};
constexpr std::array<std::pair<ColorPreference, std::string_view>, 3> kColorPreferences = {{
    {ColorPreference::automatic, "auto"},
    {ColorPreference::always, "always"},
    {ColorPreference::never, "never"},
}};
constexpr std::array<std::pair<ThemePreference, std::string_view>, 3> kThemePreferences = {{
    {ThemePreference::automatic, "auto"},
    {ThemePreference::dark, "dark"},
    {ThemePreference::light, "light"},
}};
constexpr std::array<std::pair<TerminalBackground, std::string_view>, 2> kBackgrounds = {{
    {TerminalBackground::dark, "dark"},
    {TerminalBackground::light, "light"},
}};

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

// Swift-like integer reading: an optional sign and decimal digits, nothing else, in range.
std::optional<long long> decimalInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!base::text::isAsciiDigit(c)) {
            return std::nullopt;
        }
    }
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    constexpr unsigned long long kMaximum = 9223372036854775807ULL;
    if (magnitude > kMaximum + (negative ? 1 : 0)) {
        return std::nullopt;
    }
    if (negative) {
        return magnitude == kMaximum + 1 ? std::numeric_limits<long long>::min()
                                         : -static_cast<long long>(magnitude);
    }
    return static_cast<long long>(magnitude);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The leading run of 1 to 4 hexadecimal digits, divided by the largest value of as many
// digits ("f", "ff" and "ffff" all give 1).
std::optional<double> channel(std::string_view piece) {
    std::size_t digits = 0;
    unsigned value = 0;
    while (digits < piece.size() && hexValue(piece[digits]) >= 0) {
        if (digits == 4) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(hexValue(piece[digits]));
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    const unsigned largest = (1U << (4 * digits)) - 1;
    return static_cast<double>(value) / static_cast<double>(largest);
}

}  // namespace

std::string_view rawValue(TerminalRenderMode mode) {
    return nameOf(kRenderModes, mode);
}
std::string_view rawValue(ColorPreference preference) {
    return nameOf(kColorPreferences, preference);
}
std::string_view rawValue(ThemePreference preference) {
    return nameOf(kThemePreferences, preference);
}
std::string_view rawValue(TerminalBackground background) {
    return nameOf(kBackgrounds, background);
}
template <>
std::optional<TerminalRenderMode> fromRaw(std::string_view raw) {
    return caseNamed(kRenderModes, raw);
}
template <>
std::optional<ColorPreference> fromRaw(std::string_view raw) {
    return caseNamed(kColorPreferences, raw);
}
template <>
std::optional<ThemePreference> fromRaw(std::string_view raw) {
    return caseNamed(kThemePreferences, raw);
}
template <>
std::optional<TerminalBackground> fromRaw(std::string_view raw) {
    return caseNamed(kBackgrounds, raw);
}

TerminalEnvironment TerminalEnvironment::current() {
    TerminalEnvironment env;
    env.term = variable("TERM");
    env.colorterm = variable("COLORTERM");
    env.termProgram = variable("TERM_PROGRAM");
    env.kittyWindowID = variable("KITTY_WINDOW_ID");
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (base::text::startsWith(*entry, "GHOSTTY_")) {
            env.hasGhosttyMarker = true;
            break;
        }
    }
    env.stdoutIsTTY = isatty(STDOUT_FILENO) == 1;
    env.colorFGBG = variable("COLORFGBG");
    return env;
}

namespace TerminalCapabilities {

bool supportsTruecolor(const TerminalEnvironment& env) {
    if (!env.colorterm) {
        return false;
    }
    const std::string lowered = base::text::lowercased(*env.colorterm);
    return lowered.find("truecolor") != std::string::npos ||
           lowered.find("24bit") != std::string::npos;
}

bool useColor(ColorPreference preference, const TerminalEnvironment& env) {
    switch (preference) {
        case ColorPreference::always:
            return true;
        case ColorPreference::never:
            return false;
        case ColorPreference::automatic:
            break;
    }
    return env.stdoutIsTTY && supportsTruecolor(env);
}

bool supportsKittyGraphics(const TerminalEnvironment& env) {
    return env.term == "xterm-kitty" || env.term == "xterm-ghostty" ||
           (env.kittyWindowID && !env.kittyWindowID->empty()) || env.hasGhosttyMarker ||
           (env.termProgram && base::text::lowercased(*env.termProgram) == "ghostty");
}

TerminalRenderMode autoMode(const TerminalEnvironment& env) {
    if (supportsKittyGraphics(env)) {
        return TerminalRenderMode::kitty;
    }
    return supportsTruecolor(env) ? TerminalRenderMode::halfBlock : TerminalRenderMode::plainBox;
}

TerminalBackground detectBackground(ThemePreference theme, const TerminalEnvironment& env) {
    switch (theme) {
        case ThemePreference::dark:
            return TerminalBackground::dark;
        case ThemePreference::light:
            return TerminalBackground::light;
        case ThemePreference::automatic:
            break;
    }
    if (env.stdoutIsTTY) {
        if (const auto answer = queryBackgroundOSC11(0.2)) {
            return *answer;
        }
    }
    if (env.colorFGBG) {
        if (const auto answer = backgroundFromCOLORFGBG(*env.colorFGBG)) {
            return *answer;
        }
    }
    return TerminalBackground::dark;
}

std::optional<TerminalBackground> backgroundFromCOLORFGBG(std::string_view value) {
    std::string_view last;
    for (const std::string_view piece : base::text::split(value, ';')) {
        if (!piece.empty()) {
            last = piece;
        }
    }
    if (last.empty()) {
        return std::nullopt;
    }
    const auto number = decimalInteger(last);
    if (!number) {
        return std::nullopt;
    }
    return *number > 6 ? TerminalBackground::light : TerminalBackground::dark;
}

std::optional<RGBChannels> parseOSC11Color(std::string_view reply) {
    const std::size_t start = reply.find("rgb:");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view colour = reply.substr(start + 4);
    colour = colour.substr(0, colour.find_first_of("\x1b\x07"));
    std::array<double, 3> channels{};
    std::size_t found = 0;
    for (const std::string_view piece : base::text::split(colour, '/')) {
        if (piece.empty()) {
            continue;
        }
        const auto value = channel(piece);
        if (!value) {
            return std::nullopt;
        }
        channels[found++] = *value;
        if (found == channels.size()) {
            return RGBChannels{channels[0], channels[1], channels[2]};
        }
    }
    return std::nullopt;
}

TerminalBackground classifyBackground(double r, double g, double b) {
    const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    return luminance >= 0.5 ? TerminalBackground::light : TerminalBackground::dark;
}

}  // namespace TerminalCapabilities
}  // namespace coralith
