#include "ai/diagram_bitmap_service.h"

#include "deck/deck_parser.h"
#include "look/theme.h"
#include "platform/ai_error.h"
#include "tests/support/test_output.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

namespace lumora {
namespace {

using Format = AIDiagramRequest::Format;

std::shared_ptr<Deck> deck(const QString& header) {
    return DeckParser::parse(QStringLiteral("---\n") + header + QStringLiteral("---\n\n# A\n"));
}

std::shared_ptr<Slide> slide(const QString& accent, const QString& background) {
    auto s = std::make_shared<Slide>();
    s->accent.set(accent);
    s->background.set(background);
    return s;
}

QString failure(const QString& source, Format format) {
    const auto d = deck(QString());
    try {
        DiagramBitmapService::image(source, format, *d, *slide({}, {}));
    } catch (const AIError& error) {
        return error.localizedDescription();
    }
    return {};
}

TEST(DiagramBitmapService, ThemeFollowsTheSlideThenTheDeck) {
    const QColor starting = NativeDiagramTheme::pixel().accent;
    const QColor plainInk = QColor::fromRgb(227, 233, 229);
    const struct {
        const char* name;
        QString header, accent, background;
        QColor canvas, accentColour, ink;
    } cases[] = {
        {"nothing set", "", "", "", NativeDiagramTheme::pixel().canvas, Theme::color("#2DD4A8"),
         plainInk},
        {"word accent keeps the start", "accent: #FF0000\n", "verde", "",
         NativeDiagramTheme::pixel().canvas, starting, plainInk},
        {"deck accent", "accent: #FF0000\n", "", "", NativeDiagramTheme::pixel().canvas,
         QColor(255, 0, 0), plainInk},
        {"deck accent not a colour", "accent: red\n", "", "", NativeDiagramTheme::pixel().canvas,
         Theme::color("#2DD4A8"), plainInk},
        {"colour background lightens the accent", "", "#0000FF", "#102030", QColor(16, 32, 48),
         QColor(0, 0, 255), QColor::fromRgbF(0.22f, 0.22f, 1.0f)},
        {"image background", "background: #102030\n", "", "fundo.png",
         NativeDiagramTheme::pixel().canvas, Theme::color("#2DD4A8"), plainInk},
        {"deck background", "background: #102030\n", "", "", QColor(16, 32, 48),
         Theme::color("#2DD4A8"), QColor()},
    };
    for (const auto& c : cases) {
        const NativeDiagramTheme theme =
            DiagramBitmapService::theme(*deck(c.header), *slide(c.accent, c.background));
        EXPECT_EQ(theme.canvas.rgb(), c.canvas.rgb()) << c.name;
        EXPECT_EQ(theme.accent.rgb(), c.accentColour.rgb()) << c.name;
        if (c.ink.isValid()) {
            EXPECT_EQ(theme.ink.rgb(), c.ink.rgb()) << c.name;
        }
        EXPECT_EQ(theme.palette.front(), theme.accent) << c.name;
        EXPECT_NEAR(theme.hairline.alphaF(), 0.18, 0.01) << c.name;
        EXPECT_TRUE(theme.prefersDark);
    }
}

TEST(DiagramBitmapService, RefusesTooMuchBeforeDrawing) {
    const QString length =
        QStringLiteral("Use um diagrama com até 20.000 caracteres para converter em imagem.");
    const QString large = QStringLiteral(
        "O diagrama é grande demais para uma imagem. Divida o fluxo em mais slides.");
    for (const Format format : {Format::ascii, Format::mermaid}) {
        EXPECT_EQ(failure(QString(20'001, u'-'), format), length);
        EXPECT_EQ(failure(QStringLiteral(" \n\t\n"), format), length);
    }
    // 20,000 characters pass the count; as one line they are far too wide.
    EXPECT_EQ(failure(QString(20'000, u'-'), Format::ascii), large);
    // A line of 8,152 points fits, one more character does not (24 px DejaVu: 14.45 each).
    const QFontMetricsF metrics([] {
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(24);
        return font;
    }());
    const int fitting = int(8152 / metrics.horizontalAdvance(QLatin1Char('x')));
    EXPECT_EQ(failure(QString(fitting, u'x'), Format::ascii), QString());
    EXPECT_EQ(failure(QString(fitting + 1, u'x'), Format::ascii), large);
    // Too many lines make it too tall.
    EXPECT_EQ(failure(QStringLiteral("x\n").repeated(300), Format::ascii), large);
    // Both sides within 8,192 but just over 16,000,000 pixels.
    const int lineHeight =
        int(std::ceil(metrics.ascent() + metrics.descent() + metrics.leading() + 5));
    const QString wide(274, u'x');
    const int width = int(std::ceil(metrics.horizontalAdvance(wide))) + 40;
    const int lines = int(std::ceil((16'000'001.0 / width - 40) / lineHeight));
    ASSERT_LT(lines * lineHeight + 40, 8192);
    const QString area = wide + QStringLiteral("\nx").repeated(lines - 1);
    EXPECT_EQ(failure(area, Format::ascii), large);
    EXPECT_EQ(failure(wide + QStringLiteral("\nx").repeated(lines - 2), Format::ascii), QString());
}

TEST(DiagramBitmapService, DrawsASCIIAndMermaidInTheSlideColours) {
    const QString drawing = QStringLiteral(
        "\n+--------+     +---------+\n| Pedido | --> | Cozinha |\n+--------+     +---------+\n");
    const QString flow = QStringLiteral("graph LR\n  A[Pedido] --> B[Cozinha] --> C[Mesa]\n");
    const auto d = deck(QString());
    const struct {
        const char* name;
        std::shared_ptr<Slide> slide;
    } slides[] = {{"dark", slide({}, {})}, {"coloured", slide("#F5B841", "#3A1F5C")}};
    for (const auto& s : slides) {
        const NativeDiagramTheme theme = DiagramBitmapService::theme(*d, *s.slide);
        const QImage ascii = DiagramBitmapService::image(drawing, Format::ascii, *d, *s.slide);
        // Four lines (the leading blank one too) and the trailing empty band.
        const int lineHeight = (ascii.height() - 40) / 5;
        EXPECT_EQ((ascii.height() - 40) % 5, 0);
        EXPECT_GT(lineHeight, 24);
        EXPECT_EQ(ascii.pixelColor(0, 0).rgb(), theme.canvas.rgb()) << s.name;
        EXPECT_EQ(ascii.pixelColor(ascii.width() - 1, ascii.height() - 1).rgb(),
                  theme.canvas.rgb());
        bool inked = false;
        for (int x = 20; x < ascii.width() - 20 && !inked; ++x) {
            inked =
                ascii.pixelColor(x, 20 + lineHeight * 2 - lineHeight / 2).rgb() == theme.ink.rgb();
        }
        EXPECT_TRUE(inked) << s.name;
        // The top band stays empty.
        for (int x = 0; x < ascii.width(); ++x) {
            ASSERT_EQ(ascii.pixelColor(x, 20 + lineHeight / 2).rgb(), theme.canvas.rgb());
        }
        ascii.save(QString::fromStdString(
            testing::outputPath(std::string("diagram-ascii-") + s.name + ".png")));

        const QImage mermaid = DiagramBitmapService::image(flow, Format::mermaid, *d, *s.slide);
        ASSERT_FALSE(mermaid.isNull());
        EXPECT_EQ(mermaid.pixelColor(0, 0).rgb(), theme.canvas.rgb());
        mermaid.save(QString::fromStdString(
            testing::outputPath(std::string("diagram-mermaid-") + s.name + ".png")));
    }
    EXPECT_THROW(DiagramBitmapService::image(QStringLiteral("isto não é um diagrama"),
                                             Format::mermaid, *d, *slide({}, {})),
                 NativeDiagramError);
}

}  // namespace
}  // namespace lumora
