#include "coralith/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace coralith {
namespace {

using namespace TerminalCapabilities;

TerminalEnvironment terminal(bool tty = true) {
    TerminalEnvironment env;
    env.stdoutIsTTY = tty;
    return env;
}

TEST(TerminalCapabilitiesTest, TrueColourReadsOnlyCOLORTERM) {
    const struct {
        const char* colorterm;
        bool truecolor;
    } cases[] = {{"TrueColor", true}, {"24BIT", true}, {"x-truecolor-y", true},
                 {"24-bit", false},   {"", false},     {"256color", false}};
    for (const auto& c : cases) {
        TerminalEnvironment env = terminal();
        env.colorterm = c.colorterm;
        EXPECT_EQ(supportsTruecolor(env), c.truecolor) << c.colorterm;
    }
    TerminalEnvironment none = terminal();
    none.term = "xterm-truecolor";
    EXPECT_FALSE(supportsTruecolor(none));
}

TEST(TerminalCapabilitiesTest, ColourNeedsATerminalOnlyWhenAutomatic) {
    TerminalEnvironment redirected = terminal(false);
    redirected.colorterm = "truecolor";
    EXPECT_FALSE(useColor(ColorPreference::automatic, redirected));
    EXPECT_TRUE(useColor(ColorPreference::always, redirected));
    TerminalEnvironment tty = redirected;
    tty.stdoutIsTTY = true;
    EXPECT_TRUE(useColor(ColorPreference::automatic, tty));
    EXPECT_FALSE(useColor(ColorPreference::never, tty));
}

TEST(TerminalCapabilitiesTest, KittyGraphicsAndTheAutomaticMode) {
    const auto with = [](auto set) {
        TerminalEnvironment env = terminal(false);
        set(env);
        return env;
    };
    EXPECT_TRUE(supportsKittyGraphics(with([](auto& e) { e.term = "xterm-kitty"; })));
    EXPECT_TRUE(supportsKittyGraphics(with([](auto& e) { e.term = "xterm-ghostty"; })));
    EXPECT_FALSE(supportsKittyGraphics(with([](auto& e) { e.term = "XTERM-KITTY"; })));
    EXPECT_TRUE(supportsKittyGraphics(with([](auto& e) { e.termProgram = "Ghostty"; })));
    EXPECT_TRUE(supportsKittyGraphics(with([](auto& e) { e.kittyWindowID = "3"; })));
    EXPECT_FALSE(supportsKittyGraphics(with([](auto& e) { e.kittyWindowID = ""; })));
    EXPECT_TRUE(supportsKittyGraphics(with([](auto& e) { e.hasGhosttyMarker = true; })));

    EXPECT_EQ(autoMode(with([](auto& e) { e.term = "xterm-kitty"; })), TerminalRenderMode::kitty);
    EXPECT_EQ(autoMode(with([](auto& e) { e.colorterm = "truecolor"; })),
              TerminalRenderMode::halfBlock);
    EXPECT_EQ(autoMode(terminal()), TerminalRenderMode::plainBox);
}

TEST(TerminalCapabilitiesTest, EnvironmentSnapshotReadsTheVariablesExactly) {
    setenv("TERM", "xterm-kitty", 1);
    setenv("COLORTERM", "", 1);
    unsetenv("TERM_PROGRAM");
    unsetenv("KITTY_WINDOW_ID");
    setenv("COLORFGBG", "0;15", 1);
    setenv("ghostty_lower", "1", 1);  // names are matched case-sensitively
    TerminalEnvironment env = TerminalEnvironment::current();
    EXPECT_EQ(env.term, "xterm-kitty");
    EXPECT_EQ(env.colorterm, "") << "set but empty is an empty text";
    EXPECT_FALSE(env.termProgram);
    EXPECT_FALSE(env.kittyWindowID);
    EXPECT_EQ(env.colorFGBG, "0;15");
    EXPECT_EQ(env.stdoutIsTTY, isatty(STDOUT_FILENO) == 1);
    bool marked = false;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        marked = marked || std::string_view(*entry).starts_with("GHOSTTY_");
    }
    EXPECT_EQ(env.hasGhosttyMarker, marked);
    setenv("GHOSTTY_RESOURCES_DIR", "", 1);
    EXPECT_TRUE(TerminalEnvironment::current().hasGhosttyMarker);
    unsetenv("GHOSTTY_RESOURCES_DIR");
}

TEST(TerminalCapabilitiesTest, RawValuesAreTheCaseNames) {
    EXPECT_EQ(fromRaw<ColorPreference>("auto"), ColorPreference::automatic);
    EXPECT_EQ(rawValue(ThemePreference::automatic), "auto");
    EXPECT_EQ(fromRaw<TerminalRenderMode>("halfBlock"), TerminalRenderMode::halfBlock);
    EXPECT_FALSE(fromRaw<TerminalRenderMode>("halfblock"));
    EXPECT_EQ(rawValue(TerminalBackground::light), "light");
    EXPECT_FALSE(fromRaw<TerminalBackground>("Dark"));
}

TEST(TerminalCapabilitiesTest, COLORFGBGReadsTheLastField) {
    const struct {
        const char* value;
        std::optional<TerminalBackground> background;
    } cases[] = {
        {"15;0", TerminalBackground::dark},
        {"0;15", TerminalBackground::light},
        {"0;default;15", TerminalBackground::light},
        {"12;8", TerminalBackground::light},
        {"15;", TerminalBackground::light},
        {"7;6", TerminalBackground::dark},
        {"0;-9", TerminalBackground::dark},
        {"0;+7", TerminalBackground::light},
        {"default", std::nullopt},
        {"", std::nullopt},
        {";;", std::nullopt},
        {"0;1x", std::nullopt},
        {"0;99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(backgroundFromCOLORFGBG(c.value), c.background) << c.value;
    }
}

TEST(TerminalCapabilitiesTest, DetectionWithoutATerminalUsesCOLORFGBGThenDark) {
    TerminalEnvironment env = terminal(false);
    env.colorFGBG = "15;0";
    EXPECT_EQ(detectBackground(ThemePreference::automatic, env), TerminalBackground::dark);
    env.colorFGBG = "0;15";
    EXPECT_EQ(detectBackground(ThemePreference::automatic, env), TerminalBackground::light);
    EXPECT_EQ(detectBackground(ThemePreference::dark, env), TerminalBackground::dark);
    env.colorFGBG = "default";
    EXPECT_EQ(detectBackground(ThemePreference::automatic, env), TerminalBackground::dark);
    EXPECT_EQ(detectBackground(ThemePreference::light, env), TerminalBackground::light);
}

TEST(TerminalCapabilitiesTest, OSC11RepliesAreParsedStrictly) {
    const auto light = parseOSC11Color("\x1b]11;rgb:ffff/ffff/ffff\x1b\\");
    ASSERT_TRUE(light);
    EXPECT_EQ(*light, (RGBChannels{1, 1, 1}));
    EXPECT_EQ(classifyBackground(light->r, light->g, light->b), TerminalBackground::light);

    const auto dark = parseOSC11Color("\x1b]11;rgb:1e1e/1e1e/1e1e\x07");
    ASSERT_TRUE(dark);
    EXPECT_NEAR(dark->r, 0x1e1e / 65535.0, 1e-12);
    EXPECT_EQ(classifyBackground(dark->r, dark->g, dark->b), TerminalBackground::dark);

    const auto scaled = parseOSC11Color("rgb:f/80/8000");
    ASSERT_TRUE(scaled);
    EXPECT_EQ(*scaled, (RGBChannels{1, 128 / 255.0, 32768 / 65535.0}));
    // Empty pieces are dropped, a trailing non-digit ends a run, a fourth piece is ignored.
    EXPECT_EQ(parseOSC11Color("rgb://0/0x/ff/zz"), (RGBChannels{0, 0, 1}));

    for (const char* bad : {"rgb:ff/ff", "rgb:fffff/0/0", "RGB:ff/ff/ff", "", "rgb:", "rgb:g/0/0",
                            "\x1b]11;rgb:ff/ff\x1b\\/ff"}) {
        EXPECT_FALSE(parseOSC11Color(bad)) << bad;
    }
}

TEST(TerminalCapabilitiesTest, ClassificationThreshold) {
    EXPECT_EQ(classifyBackground(0.5, 0.5, 0.5), TerminalBackground::light);
    EXPECT_EQ(classifyBackground(0.49, 0.5, 0.5), TerminalBackground::dark);
    EXPECT_EQ(classifyBackground(0, 1, 0), TerminalBackground::light);
    EXPECT_EQ(classifyBackground(1, 0, 1), TerminalBackground::dark);
}

}  // namespace
}  // namespace coralith
