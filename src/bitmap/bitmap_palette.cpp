#include "bitmap/bitmap_palette.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace lumora {
namespace {

constexpr std::uint32_t kNES[] = {
    0x7C7C7C, 0x0000FC, 0x0000BC, 0x4428BC, 0x940084, 0xA80020, 0xA81000, 0x881400,
    0x503000, 0x007800, 0x006800, 0x005800, 0x004058, 0x000000, 0xBCBCBC, 0x0078F8,
    0x0058F8, 0x6844FC, 0xD800CC, 0xE40058, 0xF83800, 0xE45C10, 0xAC7C00, 0x00B800,
    0x00A800, 0x00A844, 0x008888, 0xF8F8F8, 0x3CBCFC, 0x6888FC, 0x9878F8, 0xF878F8,
    0xF85898, 0xF87858, 0xFCA044, 0xF8B800, 0xB8F818, 0x58D854, 0x58F898, 0x00E8D8,
    0x787878, 0xFCFCFC, 0xA4E4FC, 0xB8B8F8, 0xD8B8F8, 0xF8B8F8, 0xF8A4C0, 0xF0D0B0,
    0xFCE0A8, 0xF8D878, 0xD8F878, 0xB8F8B8, 0xB8F8D8, 0x00FCFC, 0xF8D8F8,
};

constexpr std::uint32_t kDoom[] = {
    0x000000, 0x1F170B, 0x170F07, 0x4B4B4B, 0xFFFFFF, 0x1B1B1B, 0x131313, 0x0B0B0B, 0x070707,
    0x2F371F, 0x232B0F, 0x171F07, 0x0F1700, 0x4F3B2B, 0x473323, 0x3F2B1B, 0xFFB7B7, 0xF7ABAB,
    0xF3A3A3, 0xEB9797, 0xE78F8F, 0xDF8787, 0xDB7B7B, 0xD37373, 0xCB6B6B, 0xC76363, 0xBF5B5B,
    0xBB5757, 0xB34F4F, 0xAF4747, 0xA73F3F, 0xA33B3B, 0x9B3333, 0x972F2F, 0x8F2B2B, 0x8B2323,
    0x831F1F, 0x7F1B1B, 0x771717, 0x731313, 0x6B0F0F, 0x670B0B, 0x5F0707, 0x5B0707, 0x530707,
    0x4F0000, 0x470000, 0x430000, 0xFFEBDF, 0xFFE3D3, 0xFFDBC7, 0xFFD3BB, 0xFFCFB3, 0xFFC7A7,
    0xFFBF9B, 0xFFBB93, 0xFFB383, 0xF7AB7B, 0xEFA373, 0xE79B6B, 0xDF9363, 0xD78B5B, 0xCF8353,
    0xCB7F4F, 0xBF7B4B, 0xB37347, 0xAB6F43, 0xA36B3F, 0x9B633B, 0x8F5F37, 0x875733, 0x7F532F,
    0x774F2B, 0x6B4727, 0x5F4323, 0x533F1F, 0x4B371B, 0x3F2F17, 0x332B13, 0x2B230F, 0xEFEFEF,
    0xE7E7E7, 0xDFDFDF, 0xDBDBDB, 0xD3D3D3, 0xCBCBCB, 0xC7C7C7, 0xBFBFBF, 0xB7B7B7, 0xB3B3B3,
    0xABABAB, 0xA7A7A7, 0x9F9F9F, 0x979797, 0x939393, 0x8B8B8B, 0x838383, 0x7F7F7F, 0x777777,
    0x6F6F6F, 0x6B6B6B, 0x636363, 0x5B5B5B, 0x575757, 0x4F4F4F, 0x474747, 0x434343, 0x3B3B3B,
    0x373737, 0x2F2F2F, 0x272727, 0x232323, 0x77FF6F, 0x6FEF67, 0x67DF5F, 0x5FCF57, 0x5BBF4F,
    0x53AF47, 0x4B9F3F, 0x439337, 0x3F832F, 0x37732B, 0x2F6323, 0x27531B, 0x1F4317, 0x17330F,
    0x13230B, 0x0B1707, 0xBFA78F, 0xB79F87, 0xAF977F, 0xA78F77, 0x9F876F, 0x9B7F6B, 0x937B63,
    0x8B735B, 0x836B57, 0x7B634F, 0x775F4B, 0x6F5743, 0x67533F, 0x5F4B37, 0x574333, 0x533F2F,
    0x9F8363, 0x8F7753, 0x836B4B, 0x775F3F, 0x675333, 0x5B472B, 0x4F3B23, 0x43331B, 0x7B7F63,
    0x6F7357, 0x676B4F, 0x5B6347, 0x53573B, 0x474F33, 0x3F472B, 0x373F27, 0xFFFF73, 0xEBDB57,
    0xD7BB43, 0xC39B2F, 0xAF7B1F, 0x9B5B13, 0x874307, 0x732B00, 0xFFFFFF, 0xFFDBDB, 0xFFBBBB,
    0xFF9B9B, 0xFF7B7B, 0xFF5F5F, 0xFF3F3F, 0xFF1F1F, 0xFF0000, 0xEF0000, 0xE30000, 0xD70000,
    0xCB0000, 0xBF0000, 0xB30000, 0xA70000, 0x9B0000, 0x8B0000, 0x7F0000, 0x730000, 0x670000,
    0x5B0000, 0x4F0000, 0x430000, 0xE7E7FF, 0xC7C7FF, 0xABABFF, 0x8F8FFF, 0x7373FF, 0x5353FF,
    0x3737FF, 0x1B1BFF, 0x0000FF, 0x0000E3, 0x0000CB, 0x0000B3, 0x00009B, 0x000083, 0x00006B,
    0x000053, 0xFFFFFF, 0xFFEBDB, 0xFFD7BB, 0xFFC79B, 0xFFB37B, 0xFFA35B, 0xFF8F3B, 0xFF7F1B,
    0xF37317, 0xEB6F0F, 0xDF670F, 0xD75F0B, 0xCB5707, 0xC34F00, 0xB74700, 0xAF4300, 0xFFFFFF,
    0xFFFFD7, 0xFFFFB3, 0xFFFF8F, 0xFFFF6B, 0xFFFF47, 0xFFFF23, 0xFFFF00, 0xA73F00, 0x9F3700,
    0x932F00, 0x872300, 0x4F3B27, 0x432F1B, 0x372313, 0x2F1B0B, 0x000053, 0x000047, 0x00003B,
    0x00002F, 0x000023, 0x000017, 0x00000B, 0x000000, 0xFF9F43, 0xFFE74B, 0xFF7BFF, 0xFF00FF,
    0xCF00CF, 0x9F009B, 0x6F006B, 0xA76B6B,
};

template <std::size_t N>
std::vector<BitmapRGBColor> colorsOf(const std::uint32_t (&words)[N]) {
    std::vector<BitmapRGBColor> colors;
    colors.reserve(N);
    for (const std::uint32_t word : words) {
        colors.push_back(BitmapRGBColor::hex(word));
    }
    return colors;
}

BitmapPalette make(const char* id, const QString& name, BitmapPaletteMapping mapping,
                   std::vector<BitmapRGBColor> colors) {
    return BitmapPalette{QString::fromLatin1(id), name, std::move(colors), mapping};
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

}  // namespace

const std::vector<BitmapPalette>& BitmapPalette::all() {
    using M = BitmapPaletteMapping;
    static const std::vector<BitmapPalette> palettes{
        make("original", QStringLiteral("Cores originais"), M::original, {}),
        make("gameboy", QStringLiteral("Game Boy"), M::brightnessBands,
             colorsOf({0x0F380F, 0x306230, 0x8BAC0F, 0x9BBC0F})),
        make("nes", QStringLiteral("NES"), M::nearestRGB, colorsOf(kNES)),
        make("doom", QStringLiteral("Doom"), M::nearestRGB, colorsOf(kDoom)),
        make("zx", QStringLiteral("ZX Spectrum"), M::nearestRGB,
             colorsOf({0x000000, 0x0000CD, 0xCD0000, 0xCD00CD, 0x00CD00, 0x00CDCD, 0xCDCD00,
                       0xCDCDCD, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00,
                       0xFFFFFF})),
        make("pico8", QStringLiteral("PICO-8"), M::nearestRGB,
             colorsOf({0x000000, 0x1D2B53, 0x7E2553, 0x008751, 0xAB5236, 0x5F574F, 0xC2C3C7,
                       0xFFF1E8, 0xFF004D, 0xFFA300, 0xFFEC27, 0x00E436, 0x29ADFF, 0x83769C,
                       0xFF77A8, 0xFFCCAA})),
        make("c64", QStringLiteral("Commodore 64"), M::nearestRGB,
             colorsOf({0x000000, 0xFFFFFF, 0x880000, 0xAAFFEE, 0xCC44CC, 0x00CC55, 0x0000AA,
                       0xEEEE77, 0xDD8855, 0x664400, 0xFF7777, 0x333333, 0x777777, 0xAAFF66,
                       0x0088FF, 0xBBBBBB})),
        make("cga", QStringLiteral("CGA"), M::nearestRGB,
             colorsOf({0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF})),
        make("bw", QStringLiteral("Preto e branco"), M::blackAndWhite,
             colorsOf({0x000000, 0xFFFFFF})),
        make("grayscale", QStringLiteral("Cinza"), M::brightnessBands,
             colorsOf({0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF})),
        make("green", QStringLiteral("Fósforo verde"), M::brightnessBands,
             colorsOf({0x001500, 0x003500, 0x008B46, 0x7CFF9B})),
        make("amber", QStringLiteral("Âmbar"), M::brightnessBands,
             colorsOf({0x100800, 0x452000, 0xC26B16, 0xFFB83E})),
    };
    return palettes;
}

const BitmapPalette& BitmapPalette::original() {
    return all()[0];
}
const BitmapPalette& BitmapPalette::gameBoy() {
    return all()[1];
}
const BitmapPalette& BitmapPalette::nes() {
    return all()[2];
}
const BitmapPalette& BitmapPalette::doom() {
    return all()[3];
}
const BitmapPalette& BitmapPalette::zxSpectrum() {
    return all()[4];
}
const BitmapPalette& BitmapPalette::pico8() {
    return all()[5];
}
const BitmapPalette& BitmapPalette::commodore64() {
    return all()[6];
}
const BitmapPalette& BitmapPalette::cga() {
    return all()[7];
}
const BitmapPalette& BitmapPalette::blackAndWhite() {
    return all()[8];
}
const BitmapPalette& BitmapPalette::grayscale() {
    return all()[9];
}
const BitmapPalette& BitmapPalette::green() {
    return all()[10];
}
const BitmapPalette& BitmapPalette::amber() {
    return all()[11];
}

const std::vector<BitmapRGBColor>& BitmapPalette::defaultCustomColors() {
    static const std::vector<BitmapRGBColor> colors =
        colorsOf({0x101820, 0x335C67, 0xE09F3E, 0xFFF3B0});
    return colors;
}

BitmapPalette BitmapPalette::custom(std::vector<BitmapRGBColor> colors) {
    return BitmapPalette{customID, QStringLiteral("Personalizada"), std::move(colors),
                         BitmapPaletteMapping::nearestRGB};
}

std::optional<std::vector<BitmapRGBColor>> BitmapPalette::parseCustomColors(const QString& text) {
    QStringList tokens;
    QString token;
    for (const QChar c : text) {
        if (c == u',' || c.isSpace()) {
            if (!token.isEmpty()) {
                tokens.push_back(std::exchange(token, {}));
            }
        } else {
            token.push_back(c);
        }
    }
    if (!token.isEmpty()) {
        tokens.push_back(token);
    }
    if (tokens.size() < 2 || tokens.size() > 16) {
        return std::nullopt;
    }
    std::vector<BitmapRGBColor> colors;
    for (QString digits : tokens) {
        if (digits.startsWith(u'#')) {
            digits.remove(0, 1);
        }
        if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), isHexDigit)) {
            return std::nullopt;
        }
        const BitmapRGBColor color = BitmapRGBColor::hex(digits.toUInt(nullptr, 16));
        if (std::find(colors.begin(), colors.end(), color) != colors.end()) {
            return std::nullopt;
        }
        colors.push_back(color);
    }
    return colors;
}

QString BitmapPalette::customColorsText(const std::vector<BitmapRGBColor>& colors) {
    QStringList parts;
    for (const BitmapRGBColor& color : colors) {
        parts.push_back(QStringLiteral("#%1%2%3")
                            .arg(color.red, 2, 16, QChar(u'0'))
                            .arg(color.green, 2, 16, QChar(u'0'))
                            .arg(color.blue, 2, 16, QChar(u'0'))
                            .toUpper());
    }
    return parts.join(QStringLiteral(", "));
}

std::optional<BitmapPalette> BitmapPalette::resolve(const QString& id, const QString& customText) {
    if (id == customID) {
        if (auto colors = parseCustomColors(customText)) {
            return custom(std::move(*colors));
        }
        return std::nullopt;
    }
    for (const BitmapPalette& palette : all()) {
        if (palette.id == id) {
            return palette;
        }
    }
    return std::nullopt;
}

BitmapRGBColor nearestColor(BitmapRGBColor color, const std::vector<BitmapRGBColor>& colors) {
    BitmapRGBColor best = colors.front();
    std::int64_t bestDistance = squaredDistance(color, best);
    for (std::size_t i = 1; i < colors.size(); ++i) {
        const std::int64_t distance = squaredDistance(color, colors[i]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = colors[i];
        }
    }
    return best;
}

BitmapRGBColor BitmapPalette::map(BitmapRGBColor color) const {
    switch (mapping) {
        case BitmapPaletteMapping::original:
            return color;
        case BitmapPaletteMapping::nearestRGB:
            return nearestColor(color, colors);
        case BitmapPaletteMapping::brightnessBands: {
            const std::size_t count = colors.size();
            const std::size_t level = (color.red + color.green + color.blue) / 3;
            return colors[std::min(level * count / 256, count - 1)];
        }
        case BitmapPaletteMapping::blackAndWhite:
            return colors[color.red + color.green + color.blue > 384 ? 1 : 0];
    }
    return color;
}

std::size_t BitmapPaletteHash::operator()(const BitmapPalette& palette) const {
    std::size_t seed = qHash(palette.id) ^ (qHash(palette.name) << 1);
    seed = seed * 31 + palette.colors.size();
    for (const BitmapRGBColor& color : palette.colors) {
        seed = seed * 1'000'003 + ((color.red << 16) | (color.green << 8) | color.blue);
    }
    return seed * 31 + static_cast<std::size_t>(palette.mapping);
}

}  // namespace lumora
