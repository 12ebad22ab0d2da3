#include "ai/diagram_bitmap_service.h"

#include "look/theme.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"
#include "render/slide/colors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lumora::DiagramBitmapService {
namespace {

[[noreturn]] void tooLarge() {
    throw AIError(QStringLiteral(
        "O diagrama é grande demais para uma imagem. Divida o fluxo em mais slides."));
}

[[noreturn]] void notConverted() {
    throw AIError(QStringLiteral("Não foi possível converter o diagrama em imagem."));
}

bool isColour(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return pattern.match(text).hasMatch();
}

// The value of the first header entry whose key is exactly `key`.
QString headerValue(const Deck& deck, const QString& key) {
    for (const auto& entry : deck.meta.get()) {
        if (entry->key.get() == key) {
            return entry->value.get();
        }
    }
    return {};
}

// A face whose glyphs never join: "->" stays two characters.
QFont asciiFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(fontPixels);
    return font;
}

QImage ascii(const QString& source, const NativeDiagramTheme& colours) {
    const QStringList lines = source.split(QLatin1Char('\n'));
    const QFont font = asciiFont();
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const qint64 width = qint64(std::ceil(widest)) + 2 * margin;
    if (width > maximumSide) {
        tooLarge();
    }
    const int lineHeight =
        int(std::ceil(metrics.ascent() + metrics.descent() + metrics.leading() + 5));
    const qint64 height = qint64(lineHeight) * lines.size() + 2 * margin;
    if (height > maximumSide || width * height > maximumArea) {
        tooLarge();
    }
    QImage bitmap(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull()) {
        tooLarge();
    }
    bitmap.fill(colours.canvas);
    QPainter painter(&bitmap);
    if (!painter.isActive()) {
        tooLarge();
    }
    painter.setFont(font);
    painter.setPen(colours.ink);
    // Each line sits at the bottom of its band; the first band starts at the top margin.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double baseline = margin + double(lineHeight) * double(i + 1) - metrics.descent();
        painter.drawText(QPointF(margin, baseline), lines.at(i));
    }
    painter.end();
    return bitmap;
}

QImage mermaid(const QString& source, const NativeDiagramTheme& colours) {
    const NativeDiagramRenderer::RenderResult result =
        NativeDiagramRenderer().render(source, colours);
    const QImage drawn = result.image(1.0);
    if (drawn.isNull()) {
        notConverted();
    }
    // The slide's canvas under the drawing, as on the slide.
    QImage bitmap(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(colours.canvas);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, drawn);
    painter.end();
    return bitmap;
}

}  // namespace

NativeDiagramTheme theme(const Deck& deck, const Slide& slide) {
    NativeDiagramTheme colours = NativeDiagramTheme::pixel();
    const QString slideBackground = slide.background.get();
    const QString background = slideBackground.isEmpty()
                                   ? headerValue(deck, QStringLiteral("background"))
                                   : slideBackground;
    const bool colouredCanvas = isColour(background);
    if (colouredCanvas) {
        colours.canvas = Theme::color(background);
    }
    QString accent = slide.accent.get();
    if (accent.isEmpty()) {
        accent = headerValue(deck, QStringLiteral("accent"));
        if (!isColour(accent)) {
            accent = QStringLiteral("#2DD4A8");
        }
    }
    if (isColour(accent)) {
        colours.accent = Theme::color(accent);
    }
    colours.ink = colouredCanvas ? mixedColor(colours.accent, QColor(Qt::white), 0.22)
                                 : QColor::fromRgb(227, 233, 229);
    colours.secondaryText = withAlpha(colours.ink, 0.68);
    colours.tertiaryText = withAlpha(colours.ink, 0.46);
    colours.hairline = withAlpha(colours.ink, 0.18);
    colours.palette = {colours.accent, QColor::fromRgb(10, 132, 255), QColor::fromRgb(255, 159, 10),
                       QColor::fromRgb(255, 69, 58)};
    return colours;
}

QImage image(const QString& source, AIDiagramRequest::Format format, const Deck& deck,
             const Slide& slide) {
    return image(source, format, theme(deck, slide));
}

QImage image(const QString& source, AIDiagramRequest::Format format,
             const NativeDiagramTheme& colours) {
    if (trimmedWhitespaceAndNewlines(source).isEmpty() ||
        characterCount(source) > maximumCharacters) {
        throw AIError(
            QStringLiteral("Use um diagrama com até 20.000 caracteres para converter em imagem."));
    }
    return format == AIDiagramRequest::Format::mermaid ? mermaid(source, colours)
                                                       : ascii(source, colours);
}

}  // namespace lumora::DiagramBitmapService
