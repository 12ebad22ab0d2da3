#include "bitmap/bitmap_editing_settings.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

namespace lumora {
namespace {

// The double whose shortest form is the float's shortest form, so 0.1f is written 0.1.
double shortestFloat(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

std::optional<int> whole(const base::json::Value& object, const char* key) {
    const auto* value = base::json::member(object, key);
    if (!value || !value->is_number_integer()) {
        return std::nullopt;
    }
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(number);
}

}  // namespace

std::optional<BitmapPalette> BitmapEditingSettings::palette() const {
    return BitmapPalette::resolve(paletteID, customColorsText);
}

bool BitmapEditingSettings::isValid() const {
    return pixelSize >= 1 && pixelSize <= 40 &&
           (maxDimension == 1024 || maxDimension == 2048 || maxDimension == 4096) &&
           adjustments.isValid() && palette().has_value() &&
           customColorsText.toUtf8().size() <= 512;
}

base::json::Value BitmapEditingSettings::encode() const {
    return base::json::Value{
        {"paletteID", paletteID.toStdString()},
        {"customColorsText", customColorsText.toStdString()},
        {"pixelSize", pixelSize},
        {"dither", rawValue(dither).toStdString()},
        {"adjustments",
         {{"exposure", shortestFloat(adjustments.exposure)},
          {"contrast", shortestFloat(adjustments.contrast)},
          {"gamma", shortestFloat(adjustments.gamma)}}},
        {"maxDimension", maxDimension},
    };
}

std::optional<BitmapEditingSettings> BitmapEditingSettings::decode(
    const base::json::Value& object) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto paletteID = base::json::string(object, "paletteID");
    const auto customText = base::json::string(object, "customColorsText");
    const auto pixelSize = whole(object, "pixelSize");
    const auto ditherName = base::json::string(object, "dither");
    const auto maxDimension = whole(object, "maxDimension");
    const auto* tones = base::json::member(object, "adjustments");
    if (!paletteID || !customText || !pixelSize || !ditherName || !maxDimension || !tones ||
        !tones->is_object()) {
        return std::nullopt;
    }
    const auto dither = ditherModeFromRawValue(QString::fromStdString(*ditherName));
    const auto exposure = base::json::number(*tones, "exposure");
    const auto contrast = base::json::number(*tones, "contrast");
    const auto gamma = base::json::number(*tones, "gamma");
    if (!dither || !exposure || !contrast || !gamma) {
        return std::nullopt;
    }
    BitmapEditingSettings settings;
    settings.paletteID = QString::fromStdString(*paletteID);
    settings.customColorsText = QString::fromStdString(*customText);
    settings.pixelSize = *pixelSize;
    settings.dither = *dither;
    settings.adjustments = {float(*exposure), float(*contrast), float(*gamma)};
    settings.maxDimension = *maxDimension;
    return settings;
}

}  // namespace lumora
