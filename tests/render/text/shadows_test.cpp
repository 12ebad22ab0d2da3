// Blurred shadows of drawn content land around the content, offset as asked, on plain and
// high-density images alike.
#include "render/text/frame.h"
#include "render/text/glow.h"
#include "render/text/inline_markdown.h"
#include "tests/support/test_output.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

// The bounding box, in points, of the pixels whose green channel is at least `level`.
QRectF greenBox(const QImage& image, int level) {
    const double ratio = image.devicePixelRatio();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGreen(image.pixel(x, y)) >= level) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return QRectF(left / ratio, top / ratio, (right - left + 1) / ratio,
                  (bottom - top + 1) / ratio);
}

TEST(Shadows, GlowSurroundsTheContentAtEveryPixelDensity) {
    for (const double ratio : {1.0, 2.0}) {
        QImage image(QSize(100, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.translate(10, 5);
        const QRectF content(30, 30, 12, 4);
        drawWithShadows(painter, content, [&](QPainter& p) { p.fillRect(content, Qt::green); },
                        {{QColor(0, 255, 0), 4, QPointF(0, 10)}});
        painter.end();
        const QRectF lit = greenBox(image, 250);
        EXPECT_NEAR(lit.left(), 40, 1) << ratio;
        EXPECT_NEAR(lit.top(), 35, 1) << ratio;
        const QRectF glow = greenBox(image, 20);
        EXPECT_NEAR(glow.center().x(), 46, 1.5) << ratio;
        EXPECT_GT(glow.bottom(), lit.bottom() + 8) << "the shadow lies 10 points lower";
        EXPECT_LT(glow.top(), lit.top() + 1);
    }
}

// Text glows are layered over what the lines cover, not the whole box the text is laid out
// in: wherever the lines sit in the box (aligned, indented, wrapped, leaning, or with accents
// standing above lines set as tall as their letters), the glow and the text are those the
// whole box gives, with room above and below it.
TEST(Shadows, TextGlowMatchesTheGlowOfTheWholeBox) {
    struct Case {
        const char* name;
        TextAlignment alignment;
        double indent;
        QFont font;
        QString text;
        bool tightLines = false;
    };
    const Case cases[] = {
        {"left", TextAlignment::left, 0, NativeMarkdownText::font(40, true),
         QStringLiteral("Tópico")},
        {"centred", TextAlignment::center, 0, NativeMarkdownText::font(40, true),
         QStringLiteral("Tópico")},
        {"right", TextAlignment::right, 0, NativeMarkdownText::font(40, true),
         QStringLiteral("Tópico")},
        {"indented, two lines", TextAlignment::left, 60, NativeMarkdownText::font(40, true),
         QStringLiteral("Um título longo\nem duas linhas")},
        {"italic", TextAlignment::center, 0, NativeMarkdownText::bodyFont(60, true, true),
         QStringLiteral("fff jjj")},
        {"accents over tight lines", TextAlignment::left, 0, NativeMarkdownText::font(40, true),
         QStringLiteral("ÁREA ÉPICA ÇÃO"), true},
    };
    const std::vector<TextGlow> glows{{QColor(0, 255, 160, 70), 22}, {QColor(0, 255, 160, 30), 4}};
    for (const Case& c : cases) {
        TextAttributes attributes;
        attributes.font = c.font;
        attributes.color = QColor(0, 255, 160);
        attributes.paragraph.alignment = c.alignment;
        attributes.paragraph.firstLineHeadIndent = c.indent;
        attributes.paragraph.headIndent = c.indent;
        if (c.tightLines) {
            attributes.paragraph.minimumLineHeight = c.font.pointSizeF() * 0.6;
            attributes.paragraph.maximumLineHeight = c.font.pointSizeF() * 0.6;
        }
        StyledText text;
        text.append(c.text, attributes);
        const TextFrame frame(text, 900);
        const QPointF origin(100, 60);
        const auto drawn = [&](bool wholeBox) {
            QImage image(QSize(1100, 400) * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(QColor(10, 14, 12));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            if (wholeBox) {
                std::vector<Shadow> shadows;
                for (const TextGlow& glow : glows) {
                    shadows.push_back({glow.color, glow.blur, {}});
                }
                const QRectF box(origin.x(), origin.y(), frame.boxWidth(), frame.height());
                drawWithShadows(
                    painter, box.adjusted(0, -frame.height(), 0, frame.height()),
                    [&](QPainter& p) { frame.draw(p, origin); }, shadows);
            } else {
                drawTextWithGlows(painter, frame, origin, glows);
            }
            return image;
        };
        const QImage box = drawn(true);
        const QImage lines = drawn(false);
        int largest = 0;
        for (int y = 0; y < box.height(); ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(box.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(lines.constScanLine(y));
            for (int x = 0; x < box.width(); ++x) {
                largest = std::max({largest, std::abs(qRed(a[x]) - qRed(b[x])),
                                    std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            }
        }
        lines.save(
            QString::fromStdString(testing::outputPath(std::string("glow-") + c.name + ".png")));
        // The smooth scaling of a blurred layer steps from the layer's own edge: a level at most.
        EXPECT_LE(largest, 1) << c.name;
    }
}

}  // namespace
}  // namespace lumora
