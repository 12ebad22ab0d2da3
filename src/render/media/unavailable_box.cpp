#include "render/media/unavailable_box.h"

#include "render/text/frame.h"
#include "render/text/inline_markdown.h"
#include "render/text/styled_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumora::NativeUnavailableBox {
namespace {

// The page's box has the same measures (theme.css, ".media-error").
constexpr double kFontSize = 17;
constexpr double kLineHeight = kFontSize * 1.32;
constexpr double kPaddingX = 16;
constexpr double kPaddingY = 12;
constexpr double kBorder = 1;
const QColor kFill(0x23, 0x1D, 0x12);

// The words' room inside the border and the padding.
constexpr double kInsetX = kPaddingX + kBorder;
constexpr double kInsetY = kPaddingY + kBorder;

StyledText words(const QString& path, const QColor& ink) {
    TextAttributes attributes;
    attributes.font = NativeMarkdownText::bodyFont(kFontSize);
    attributes.color = ink;
    StyledText text;
    text.append(label(path), attributes);
    ParagraphStyle paragraph;
    paragraph.minimumLineHeight = kLineHeight;
    paragraph.maximumLineHeight = kLineHeight;
    text.setParagraphStyle(0, text.length(), paragraph);
    return text;
}

// Whole points, so the page lays the words out in the same room.
double wordsWidth(const StyledText& text, double maxWidth) {
    const double room = std::max(maxWidth - 2 * kInsetX, kFontSize);
    return std::min(std::ceil(TextFrame::naturalWidth(text)), std::floor(room));
}

}  // namespace

QString label(const QString& path) {
    return QStringLiteral("Imagem indisponível: ") + path;
}

QSizeF size(const QString& path, double maxWidth) {
    const StyledText text = words(path, Qt::white);
    const double width = wordsWidth(text, maxWidth);
    const double height = std::ceil(TextFrame(text, width).height());
    return {width + 2 * kInsetX, std::max(height, kLineHeight) + 2 * kInsetY};
}

QStringList lines(const QString& path, double width) {
    return TextFrame(words(path, Qt::white), std::max(width - 2 * kInsetX, 1.0)).lineTexts();
}

void draw(QPainter& painter, const QRectF& box, const QString& path, const Colors& colors) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.border);
    painter.drawRect(box);
    painter.setBrush(kFill);
    const QRectF inner = box.adjusted(kBorder, kBorder, -kBorder, -kBorder);
    painter.drawRect(inner);
    painter.setClipRect(inner, Qt::IntersectClip);
    const StyledText text = words(path, colors.ink);
    TextFrame(text, std::max(box.width() - 2 * kInsetX, 1.0), box.height() - 2 * kInsetY)
        .draw(painter, box.topLeft() + QPointF(kInsetX, kInsetY));
    painter.restore();
}

QImage image(const QString& path, const QSizeF& size, const Colors& colors, double pixelsPerPoint) {
    const double scale = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    QImage image(std::max(1, int(std::ceil(size.width() * scale))),
                 std::max(1, int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return image;
    }
    // 72 dots per inch, so that font point sizes are points.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(image.width() / size.width(), image.height() / size.height());
    draw(painter, QRectF(QPointF(0, 0), size), path, colors);
    return image;
}

}  // namespace lumora::NativeUnavailableBox
