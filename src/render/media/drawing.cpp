#include "render/media/drawing.h"

#include "platform/qstring_text.h"
#include "render/media/image_placement.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lumora::NativeMediaDrawing {
namespace {

bool acceptedEverywhere(const QString& word) {
    static const QStringList switches{QStringLiteral("inline"),   QStringLiteral("left"),
                                      QStringLiteral("right"),    QStringLiteral("fit"),
                                      QStringLiteral("fill"),     QStringLiteral("hide"),
                                      QStringLiteral("autoplay"), QStringLiteral("loop"),
                                      QStringLiteral("mute"),     QStringLiteral("autoadvance")};
    return switches.contains(word) || word.endsWith(u'%') ||
           word.startsWith(QLatin1String("alpha(")) ||
           word.startsWith(QLatin1String("corner-radius(")) ||
           NativeImagePlacement::parse(word).placement.has_value();
}

bool acceptedFor(const QString& word, MediaRole role) {
    const bool position = word.startsWith(QLatin1String("position("));
    switch (role) {
        case MediaRole::image:
            return false;
        case MediaRole::imageRow:
            return position;
        case MediaRole::slideMedia:
            return position || word == QLatin1String("original") ||
                   word == QLatin1String("filtered");
    }
    return false;
}

}  // namespace

void appendUnsupportedImageModifierWarnings(const QString& alt, MediaRole role,
                                            QStringList& warnings) {
    for (const QString& word : whitespaceWords(alt)) {
        if (acceptedEverywhere(word) || acceptedFor(word, role)) {
            continue;
        }
        if (word.contains(u'(') || word == QLatin1String("original") ||
            word == QLatin1String("filtered")) {
            warnings.append(QStringLiteral("Modificador de imagem não suportado: ") + word);
        }
    }
}

void drawMediaScrim(QPainter& painter, const QRectF& rect,
                    const NativeSlideAppearance& appearance) {
    QColor opaque = appearance.background.toRgb();
    QColor faint = opaque;
    opaque.setAlphaF(0.85f);
    faint.setAlphaF(0.4f);
    QLinearGradient gradient(QPointF(rect.left(), rect.center().y()),
                             QPointF(rect.right(), rect.center().y()));
    gradient.setColorAt(0, opaque);
    gradient.setColorAt(1, faint);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, gradient);
    painter.restore();
}

void drawClippedImage(QPainter& painter, const QImage& image, const QRectF& target,
                      const QRectF& clip, double radius, double opacity) {
    painter.save();
    if (!clip.isEmpty()) {
        if (radius > 0) {
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            path.addRoundedRect(clip, radius, radius);
            painter.setClipPath(path, Qt::IntersectClip);
        } else {
            painter.setClipRect(clip, Qt::IntersectClip);
        }
    }
    painter.setOpacity(painter.opacity() * opacity);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(target, image, QRectF(image.rect()));
    painter.restore();
}

}  // namespace lumora::NativeMediaDrawing
