// The accented capitals of Portuguese in the title faces: each one is its base capital,
// whole and as tall, with the accent outside it (above it, the cedilla below).
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"
#include "render/text/inline_markdown.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

namespace lumora {
namespace {

constexpr int kCell = 160;
constexpr int kBaseline = 110;

// One letter in white on black, its baseline at a fixed row.
QImage letter(const QFont& font, QChar c) {
    QImage image(kCell, kCell, QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(20, kBaseline), QString(c));
    return image;
}

bool inked(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) > 127;
}

QRect inkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inked(image, x, y)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The share of the base letter's box whose ink differs in the accented letter.
double difference(const QImage& base, const QImage& accented, const QRect& box) {
    int differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            differing += inked(base, x, y) != inked(accented, x, y) ? 1 : 0;
        }
    }
    return static_cast<double>(differing) / (box.width() * box.height());
}

TEST(TitleCapitals, EveryPortugueseCapitalIsItsBaseCapitalWithTheAccentOutside) {
    NativeMarkdownText::registeredFonts();
    const QFont heading = NativeMarkdownText::font(10, true);
    ASSERT_EQ(heading.family(), QStringLiteral("Press Start 2P"))
        << "the slide fonts are installed by scripts/install-slide-fonts.sh";
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Pixelify Sans")));
    const std::vector<std::pair<QChar, QChar>> capitals{
        {u'Á', u'A'}, {u'À', u'A'}, {u'Â', u'A'}, {u'Ã', u'A'}, {u'É', u'E'},
        {u'Ê', u'E'}, {u'Í', u'I'}, {u'Ó', u'O'}, {u'Ô', u'O'}, {u'Õ', u'O'},
        {u'Ú', u'U'}, {u'Ü', u'U'}, {u'Ç', u'C'}};
    for (const QString& family : {heading.family(), QStringLiteral("Pixelify Sans")}) {
        QFont font(family);
        font.setPixelSize(64);
        font.setHintingPreference(QFont::PreferNoHinting);
        QImage sheet(kCell * static_cast<int>(capitals.size()), kCell * 2,
                     QImage::Format_Grayscale8);
        QPainter painter(&sheet);
        for (std::size_t i = 0; i < capitals.size(); ++i) {
            const auto [accentedLetter, baseLetter] = capitals[i];
            const QImage accented = letter(font, accentedLetter);
            const QImage base = letter(font, baseLetter);
            painter.drawImage(static_cast<int>(i) * kCell, 0, accented);
            painter.drawImage(static_cast<int>(i) * kCell, kCell, base);
            const QRect baseBox = inkBounds(base);
            const QRect accentedBox = inkBounds(accented);
            const std::string name =
                family.toStdString() + " " + QString(accentedLetter).toStdString();
            ASSERT_FALSE(baseBox.isEmpty()) << name;
            EXPECT_GE(accentedBox.height(), baseBox.height()) << name;
            EXPECT_LT(difference(base, accented, baseBox), 0.05)
                << name << ": the accented capital holds its base capital";
            if (baseLetter == u'C') {
                EXPECT_GT(accentedBox.bottom(), baseBox.bottom()) << name;
            } else {
                EXPECT_LT(accentedBox.top(), baseBox.top()) << name;
            }
        }
        painter.end();
        sheet.save(QString::fromStdString(
            testing::outputPath("title_capitals_" + family.toStdString() + ".png")));
    }

    // Titles set in capitals on slides, for a reviewer.
    const auto deck =
        DeckParser::parse(QStringLiteral("# Fotossíntese\n\n## Índice, Início, Ação\n\n---\n\n"
                                         "# ÁÀÂÃ ÉÊ Í ÓÔÕ ÚÜ Ç\n"));
    for (int index = 0; index < 2; ++index) {
        const NativeSlideRenderResult result =
            NativeSlideRenderer().render(*deck, index, QString(), {}, nullptr, nullptr, 1280,
                                         NativeSlideRenderer::Layer::composite, {});
        EXPECT_TRUE(result.image.save(QString::fromStdString(
            testing::outputPath("title_capitals_slide_" + std::to_string(index + 1) + ".png"))));
        EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace lumora
