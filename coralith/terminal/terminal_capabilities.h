// What a terminal front end needs to print diagrams: a snapshot of the terminal-related
// environment, whether to colour, which output mode to use and whether the background is
// dark or light. Everything but `TerminalEnvironment::current()` and the background query
// is a pure function of its arguments. Nothing inside the application calls these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "coralith/model/raw_value.h"

namespace coralith {

// What a front end prints: kitty graphics, half-block image text, or box-drawing text with
// or without colour.
enum class TerminalRenderMode : std::uint8_t { kitty, halfBlock, coloredBox, plainBox };
enum class ColorPreference : std::uint8_t { automatic, always, never };
enum class ThemePreference : std::uint8_t { automatic, dark, light };
enum class TerminalBackground : std::uint8_t { dark, light };

// Raw values are the case names ("kitty", "halfBlock", ...; "auto" for `automatic`).
std::string_view rawValue(TerminalRenderMode mode);
std::string_view rawValue(ColorPreference preference);
std::string_view rawValue(ThemePreference preference);
std::string_view rawValue(TerminalBackground background);
template <>
std::optional<TerminalRenderMode> fromRaw(std::string_view raw);
template <>
std::optional<ColorPreference> fromRaw(std::string_view raw);
template <>
std::optional<ThemePreference> fromRaw(std::string_view raw);
template <>
std::optional<TerminalBackground> fromRaw(std::string_view raw);

struct TerminalEnvironment {
    std::optional<std::string> term;           // "TERM"
    std::optional<std::string> colorterm;      // "COLORTERM"
    std::optional<std::string> termProgram;    // "TERM_PROGRAM"
    std::optional<std::string> kittyWindowID;  // "KITTY_WINDOW_ID"
    bool hasGhosttyMarker = false;             // some variable's name begins with "GHOSTTY_"
    bool stdoutIsTTY = false;                  // file descriptor 1 is a terminal
    std::optional<std::string> colorFGBG;      // "COLORFGBG"

    // Read from the process environment now; a variable set but empty gives "".
    static TerminalEnvironment current();

    bool operator==(const TerminalEnvironment&) const = default;
};

struct RGBChannels {
    double r = 0;
    double g = 0;
    double b = 0;

    bool operator==(const RGBChannels&) const = default;
};

namespace TerminalCapabilities {

// COLORTERM, lower-cased, contains "truecolor" or "24bit".
bool supportsTruecolor(const TerminalEnvironment& env);
// `automatic`: only on a terminal that supports true colour.
bool useColor(ColorPreference preference, const TerminalEnvironment& env);
// TERM "xterm-kitty" or "xterm-ghostty" (exactly), a non-empty KITTY_WINDOW_ID, a GHOSTTY_
// variable, or TERM_PROGRAM "ghostty" in any case.
bool supportsKittyGraphics(const TerminalEnvironment& env);
// kitty, else halfBlock with true colour, else plainBox; never coloredBox.
TerminalRenderMode autoMode(const TerminalEnvironment& env);

// Explicit themes answer at once. `automatic` asks the terminal (0.2 seconds at most) when
// standard output is one, then reads COLORFGBG, and falls back to dark.
TerminalBackground detectBackground(ThemePreference theme, const TerminalEnvironment& env);
// Asks the controlling terminal for its background colour (OSC 11) and waits up to
// `timeoutSeconds` for the reply. Absent without a controlling terminal, when this process
// is not in the terminal's foreground group (the terminal is left untouched), on time-out
// or on an unreadable reply. Echo and line input are off while it waits and are restored
// on every path, also when a terminating signal arrives meanwhile; a stop request (Ctrl+Z)
// is held until they are restored. A time-out that is not a number or below zero counts as
// zero; an infinite or huge one still waits in bounded steps. One query runs at a time.
std::optional<TerminalBackground> queryBackgroundOSC11(double timeoutSeconds);
// The last non-empty ";"-separated field as a decimal integer: above 6 is light.
std::optional<TerminalBackground> backgroundFromCOLORFGBG(std::string_view value);
// The three channels of the first "rgb:" colour, each 1 to 4 hexadecimal digits, scaled
// to 0…1.
std::optional<RGBChannels> parseOSC11Color(std::string_view reply);
// Luminance 0.2126 r + 0.7152 g + 0.0722 b of at least 0.5 is light.
TerminalBackground classifyBackground(double r, double g, double b);

}  // namespace TerminalCapabilities
}  // namespace coralith
