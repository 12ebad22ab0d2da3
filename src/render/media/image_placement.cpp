#include "render/media/image_placement.h"

#include "base/numbers.h"
#include "base/printf_fixed.h"
#include "platform/qstring_text.h"

#include <cmath>

namespace lumora {

namespace NativeImagePlacement {

namespace {

const QLatin1String alphaOpening("alpha(");
const QLatin1String originOpening("slide-origin(");
const QLatin1String positionOpening("position(");
const QLatin1String radiusOpening("corner-radius(");

// A decimal number as strtod reads it in the C locale, the whole trimmed text, finite.
std::optional<double> finiteNumber(QStringView text) {
    return base::num::parseFiniteDouble(text.trimmed().toUtf8().toStdString());
}

// Three decimals, then trailing zeros and a bare decimal point dropped: 12.5, 100, 0.333.
QString format(double value) {
    QString text = QString::fromStdString(base::num::printfFixed(value, 3));
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

// The text between an opening such as "alpha(" and a closing ")", when the word has both.
std::optional<QStringView> inside(const QString& word, QLatin1String opening) {
    if (!word.startsWith(opening) || !word.endsWith(u')') || word.size() < opening.size() + 1) {
        return std::nullopt;
    }
    return QStringView(word).mid(opening.size(), word.size() - opening.size() - 1);
}

std::optional<QPointF> pointInside(const QString& word, QLatin1String opening) {
    const auto text = inside(word, opening);
    if (!text) {
        return std::nullopt;
    }
    const QList<QStringView> pieces = text->split(u',');
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const auto x = finiteNumber(pieces[0]);
    const auto y = finiteNumber(pieces[1]);
    if (!x || !y) {
        return std::nullopt;
    }
    return QPointF(*x, *y);
}

bool isScaleWord(const QString& word) {
    return word.endsWith(u'%');
}

std::optional<double> validScale(const QString& word) {
    const auto value = finiteNumber(QStringView(word).chopped(1));
    if (value && *value >= 1 && *value <= 1000) {
        return value;
    }
    return std::nullopt;
}

}  // namespace

Parsed parse(const QString& alt) {
    Parsed parsed;
    const QStringList list = whitespaceWords(alt);
    parsed.isInline = list.contains(QLatin1String("inline"));
    parsed.left = list.contains(QLatin1String("left"));
    parsed.right = list.contains(QLatin1String("right"));
    parsed.fit = list.contains(QLatin1String("fit"));
    parsed.fill = list.contains(QLatin1String("fill"));
    parsed.original = list.contains(QLatin1String("original"));
    parsed.filtered = list.contains(QLatin1String("filtered"));
    parsed.hidden = list.contains(QLatin1String("hide"));
    parsed.autoplay = list.contains(QLatin1String("autoplay"));
    parsed.loop = list.contains(QLatin1String("loop"));
    parsed.muted = list.contains(QLatin1String("mute"));
    parsed.autoadvance = list.contains(QLatin1String("autoadvance"));

    for (const QString& word : list) {
        if (isScaleWord(word)) {
            if (const auto scale = validScale(word)) {
                parsed.scale = *scale;
            } else {
                parsed.warnings.append(QStringLiteral("Escala de imagem inválida: ") + word);
            }
        } else if (word.startsWith(alphaOpening)) {
            const auto text = inside(word, alphaOpening);
            const auto value = text ? finiteNumber(*text) : std::nullopt;
            if (value && *value >= 0 && *value <= 1) {
                parsed.alpha = *value;
            } else {
                parsed.warnings.append(QStringLiteral("Opacidade de imagem inválida: ") + word);
            }
        } else if (word.startsWith(originOpening)) {
            if (const auto point = pointInside(word, originOpening)) {
                parsed.placement = point;
            } else {
                parsed.warnings.append(QStringLiteral("Posição nativa de imagem inválida: ") +
                                       word);
            }
        } else if (word.startsWith(positionOpening)) {
            if (const auto point = pointInside(word, positionOpening)) {
                const ClosedRange<double> percent{0, 100};
                parsed.legacyPosition = {percent.clamp(point->x()), percent.clamp(point->y())};
            }
        } else if (word.startsWith(radiusOpening)) {
            const auto text = inside(word, radiusOpening);
            const auto value = text ? finiteNumber(*text) : std::nullopt;
            if (value && *value >= 0 && *value <= 200) {
                parsed.cornerRadius = *value;
            }
        }
    }
    return parsed;
}

QString updating(const QString& alt, ModifierChange<QPointF> placement,
                 ModifierChange<double> scale, ModifierChange<double> alpha,
                 ModifierChange<bool> fit, ModifierChange<bool> fill) {
    using Placement = ModifierChange<QPointF>::Kind;
    using Number = ModifierChange<double>::Kind;
    using Switch = ModifierChange<bool>::Kind;

    QStringList list = whitespaceWords(alt);
    list.removeIf([&](const QString& word) {
        return (placement.kind != Placement::keep && inside(word, originOpening)) ||
               (scale.kind != Number::keep && isScaleWord(word) && validScale(word)) ||
               (alpha.kind != Number::keep && inside(word, alphaOpening)) ||
               (fit.kind != Switch::keep && word == QLatin1String("fit")) ||
               (fill.kind != Switch::keep && word == QLatin1String("fill"));
    });

    if (placement.kind == Placement::set && std::isfinite(placement.value.x()) &&
        std::isfinite(placement.value.y())) {
        list.append(originOpening + format(placement.value.x()) + u',' +
                    format(placement.value.y()) + u')');
    }
    if (scale.kind == Number::set && std::isfinite(scale.value)) {
        list.append(format(ClosedRange<double>{1, 1000}.clamp(scale.value)) + u'%');
    }
    if (alpha.kind == Number::set && std::isfinite(alpha.value)) {
        list.append(alphaOpening + format(ClosedRange<double>{0, 1}.clamp(alpha.value)) + u')');
    }
    if (fit.kind == Switch::set && fit.value) {
        list.append(QStringLiteral("fit"));
    }
    if (fill.kind == Switch::set && fill.value) {
        list.append(QStringLiteral("fill"));
    }
    return list.join(u' ');
}

PlacementBounds bounds(const QSizeF& imageSize, const QSizeF& canvasSize) {
    const auto extent = [](double value) {
        return std::isfinite(value) && value >= 0 ? value : 0.0;
    };
    return {{-extent(imageSize.width()), canvasSize.width()},
            {-extent(imageSize.height()), canvasSize.height()}};
}

}  // namespace NativeImagePlacement

}  // namespace lumora
