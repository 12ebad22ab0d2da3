#include "coralith/scene/theme_wire.h"

#include "coralith/scene/json_coding.h"

namespace coralith {
namespace {

using base::json::Value;

std::string colorText(const DiagramColor& color) {
    return "#" + color.hexString();
}

// The role members in the order the form lists them.
constexpr const char* kRoles[] = {"ink",      "accent",        "canvas",
                                  "hairline", "secondaryText", "tertiaryText"};

}  // namespace

ThemeWire ThemeWire::from(const RenderTheme& theme) {
    ThemeWire wire{colorText(theme.ink),
                   colorText(theme.accent),
                   colorText(theme.canvas),
                   colorText(theme.hairline),
                   colorText(theme.secondaryText),
                   colorText(theme.tertiaryText),
                   {},
                   theme.prefersDark};
    wire.palette.reserve(theme.palette.size());
    for (const auto& color : theme.palette)
        wire.palette.push_back(colorText(color));
    return wire;
}

std::variant<RenderTheme, ThemeWire::DecodeError> ThemeWire::renderTheme() const {
    const std::string* const roles[] = {&ink,      &accent,        &canvas,
                                        &hairline, &secondaryText, &tertiaryText};
    DiagramColor colors[6];
    for (int i = 0; i < 6; ++i) {
        const auto color = DiagramColor::fromHexString(*roles[i]);
        if (!color)
            return DecodeError{*roles[i]};
        colors[i] = *color;
    }
    std::vector<DiagramColor> paletteColors;
    paletteColors.reserve(palette.size());
    for (const auto& text : palette) {
        const auto color = DiagramColor::fromHexString(text);
        if (!color)
            return DecodeError{text};
        paletteColors.push_back(*color);
    }
    return RenderTheme(colors[0], colors[1], colors[2], colors[3], colors[4], colors[5],
                       std::move(paletteColors), prefersDark);
}

Value ThemeWire::toJson() const {
    Value list = Value::array();
    for (const auto& text : palette)
        list.push_back(text);
    return Value{{"ink", ink},
                 {"accent", accent},
                 {"canvas", canvas},
                 {"hairline", hairline},
                 {"secondaryText", secondaryText},
                 {"tertiaryText", tertiaryText},
                 {"palette", std::move(list)},
                 {"prefersDark", prefersDark}};
}

std::optional<ThemeWire> ThemeWire::fromJson(const Value& value, std::string* error) {
    using namespace json_coding;
    try {
        ThemeWire wire;
        std::string* const roles[] = {&wire.ink,      &wire.accent,        &wire.canvas,
                                      &wire.hairline, &wire.secondaryText, &wire.tertiaryText};
        for (int i = 0; i < 6; ++i)
            *roles[i] = readString(required(value, kRoles[i]), kRoles[i]);
        for (const Value& entry : readArray(required(value, "palette"), "palette"))
            wire.palette.push_back(readString(entry, "palette"));
        wire.prefersDark = readBool(required(value, "prefersDark"), "prefersDark");
        return wire;
    } catch (const CodingFailure& failure) {
        if (error != nullptr)
            *error = failure.message;
        return std::nullopt;
    }
}

}  // namespace coralith
