#include "render/slide/colors.h"

#include "base/text.h"

#include <cctype>

namespace lumora {

QColor mixedColor(const QColor& color, const QColor& other, double fraction) {
    const QColor a = color.toRgb();
    const QColor b = other.toRgb();
    const auto mix = [fraction](float x, float y) {
        return static_cast<float>(x + fraction * (y - x));
    };
    QColor result;
    result.setRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                   1.0f);
    return result;
}

std::optional<QColor> colorFromHex(const QString& text) {
    QString digits = text.trimmed();
    digits.remove(u'#');
    if (base::text::graphemeCount(digits.toStdString()) != 6) {
        return std::nullopt;
    }
    // An integer parse with an optional sign: "+" and five digits reads those digits, "-"
    // reads only as zero.
    QString body = digits;
    bool negative = false;
    if (body.startsWith(u'+') || body.startsWith(u'-')) {
        negative = body.startsWith(u'-');
        body = body.mid(1);
    }
    if (body.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : body) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 127) {
            return std::nullopt;
        }
    }
    const qulonglong value = body.toULongLong(nullptr, 16);
    if (negative && value != 0) {
        return std::nullopt;
    }
    QColor color;
    color.setRgbF(static_cast<float>((value >> 16) & 255) / 255.0f,
                  static_cast<float>((value >> 8) & 255) / 255.0f,
                  static_cast<float>(value & 255) / 255.0f, 1.0f);
    return color;
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

}  // namespace lumora
