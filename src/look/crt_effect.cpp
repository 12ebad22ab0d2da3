#include "look/crt_effect.h"

namespace lumora {

namespace {

struct EffectNames {
    const char16_t* label;
    const char16_t* symbol;
};

constexpr std::array<EffectNames, 23> kNames = {{
    {u"Desligado", u"rectangle"},
    {u"CRT", u"tv"},
    {u"TFT", u"grid"},
    {u"CRT + TFT", u"tv.badge.wifi"},
    {u"Negativo", u"circle.lefthalf.filled"},
    {u"Interferência", u"waveform.path"},
    {u"Dithering", u"circle.grid.3x3.fill"},
    {u"CRT Suave", u"tv.fill"},
    {u"Terminal Retrô", u"terminal"},
    {u"Chuva Digital", u"chevron.left.forwardslash.chevron.right"},
    {u"Brilho", u"sun.max.fill"},
    {u"Brilho + Aberração", u"camera.filters"},
    {u"Neve", u"snowflake"},
    {u"Campo de Estrelas", u"sparkles"},
    {u"Estrelas Coloridas", u"sparkle"},
    {u"Ruído Orgânico", u"circle.hexagongrid.fill"},
    {u"Glitch", u"bolt.trianglebadge.exclamationmark.fill"},
    {u"Galáxia", u"moon.stars.fill"},
    {u"Fogos de Artifício", u"fireworks"},
    {u"Cubos", u"cube.fill"},
    {u"Fumaça e Fantasma", u"smoke.fill"},
    {u"CRT Lottes", u"tv.circle.fill"},
    {u"Fósforo realista", u"tv.fill"},
}};

}  // namespace

QString label(CRTEffect effect) {
    return QString::fromUtf16(kNames[position(effect)].label);
}

QString symbol(CRTEffect effect) {
    return QString::fromUtf16(kNames[position(effect)].symbol);
}

}  // namespace lumora
