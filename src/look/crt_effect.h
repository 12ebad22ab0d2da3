// The screen effects: one closed list, each named in stored JSON and in shader function
// names by its raw value (rawValue, fromRaw<CRTEffect>, allCases<CRTEffect>).
#pragma once

#include "deck/raw_enum.h"

#include <QString>

#include <array>
#include <optional>

namespace lumora {

enum class CRTEffect {
    off,
    crt,
    tft,
    both,
    negative,
    sinInterference,
    dither,
    betterCrt,
    retroTerminal,
    matrixRain,
    glow,
    glowRgbSplit,
    snow,
    starfield,
    starfieldColors,
    mnoise,
    glitchy,
    galaxy,
    fireworks,
    cubes,
    smokeAndGhost,
    crtLottes,
    realisticPhosphor,
};

template <>
struct RawEnum<CRTEffect> {
    static constexpr std::array cases{
        CRTEffect::off,
        CRTEffect::crt,
        CRTEffect::tft,
        CRTEffect::both,
        CRTEffect::negative,
        CRTEffect::sinInterference,
        CRTEffect::dither,
        CRTEffect::betterCrt,
        CRTEffect::retroTerminal,
        CRTEffect::matrixRain,
        CRTEffect::glow,
        CRTEffect::glowRgbSplit,
        CRTEffect::snow,
        CRTEffect::starfield,
        CRTEffect::starfieldColors,
        CRTEffect::mnoise,
        CRTEffect::glitchy,
        CRTEffect::galaxy,
        CRTEffect::fireworks,
        CRTEffect::cubes,
        CRTEffect::smokeAndGhost,
        CRTEffect::crtLottes,
        CRTEffect::realisticPhosphor,
    };
    static constexpr std::array raws{
        "off",
        "crt",
        "tft",
        "both",
        "negative",
        "sinInterference",
        "dither",
        "betterCrt",
        "retroTerminal",
        "matrixRain",
        "glow",
        "glowRgbSplit",
        "snow",
        "starfield",
        "starfieldColors",
        "mnoise",
        "glitchy",
        "galaxy",
        "fireworks",
        "cubes",
        "smokeAndGhost",
        "crtLottes",
        "realisticPhosphor",
    };
};

// The effect's position in the list above.
constexpr int position(CRTEffect effect) {
    return static_cast<int>(effect);
}

// Portuguese name shown to the user.
QString label(CRTEffect effect);
// Name of the symbol icon shown beside the label.
QString symbol(CRTEffect effect);

}  // namespace lumora
