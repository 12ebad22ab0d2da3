// The accented capitals of Portuguese in the title face: each one is its base capital with
// the accent on top (the cedilla below), kept within the face's own height, so that titles
// and headings read with every accent whole and clear of the lines around them.
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"
#include "render/text/inline_markdown.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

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

// The share of the box whose ink differs between two letters.
double difference(const QImage& one, const QImage& other, const QRect& box) {
    int differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            differing += inked(one, x, y) != inked(other, x, y) ? 1 : 0;
        }
    }
    return static_cast<double>(differing) / (box.width() * box.height());
}

TEST(TitleCapitals, EveryPortugueseCapitalIsACapitalWithItsAccentWithinTheFace) {
    NativeMarkdownText::registeredFonts();
    const QFont heading = NativeMarkdownText::font(10, true);
    ASSERT_EQ(heading.family(), QStringLiteral("Press Start 2P"))
        << "the slide fonts are installed by scripts/install-slide-fonts.sh";
    // Accented capital, base capital, the same accent on the small letter.
    const std::vector<std::array<QChar, 3>> capitals{
        {u'Á', u'A', u'á'}, {u'À', u'A', u'à'}, {u'Â', u'A', u'â'}, {u'Ã', u'A', u'ã'},
        {u'É', u'E', u'é'}, {u'Ê', u'E', u'ê'}, {u'Í', u'I', u'í'}, {u'Ó', u'O', u'ó'},
        {u'Ô', u'O', u'ô'}, {u'Õ', u'O', u'õ'}, {u'Ú', u'U', u'ú'}, {u'Ü', u'U', u'ü'},
        {u'Ç', u'C', u'ç'}};
    QFont font(heading.family());
    font.setPixelSize(64);
    font.setHintingPreference(QFont::PreferNoHinting);
    const int pixel = 64 / 8;  // the face is drawn on a grid of 8 by 8
    const QRect em = inkBounds(letter(font, u'H')).adjusted(0, -pixel, 0, pixel);
    QImage sheet(kCell * static_cast<int>(capitals.size()), kCell * 3, QImage::Format_Grayscale8);
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < capitals.size(); ++i) {
        const auto [accentedLetter, baseLetter, smallLetter] = capitals[i];
        const QImage accented = letter(font, accentedLetter);
        const QImage base = letter(font, baseLetter);
        const QImage small = letter(font, smallLetter);
        painter.drawImage(static_cast<int>(i) * kCell, 0, accented);
        painter.drawImage(static_cast<int>(i) * kCell, kCell, base);
        painter.drawImage(static_cast<int>(i) * kCell, kCell * 2, small);
        const QRect baseBox = inkBounds(base);
        const QRect accentedBox = inkBounds(accented);
        const std::string name = QString(accentedLetter).toStdString();
        ASSERT_FALSE(baseBox.isEmpty()) << name;
        // As tall as the capital, the accent on top, and nothing above the capitals.
        EXPECT_EQ(accentedBox.top(), baseBox.top()) << name;
        if (baseLetter == u'C') {
            // The cedilla hangs in the descender row, as under the small ç.
            EXPECT_GT(accentedBox.bottom(), baseBox.bottom()) << name;
            EXPECT_LE(accentedBox.bottom(), em.bottom()) << name;
        } else {
            EXPECT_EQ(accentedBox.bottom(), baseBox.bottom()) << name;
        }
        // Not the small letter's shape (O and o are one shape in the face; U and u differ
        // in the tail of the u).
        if (baseLetter != u'O') {
            EXPECT_GT(difference(accented, small, accentedBox), 0.0)
                << name << " is drawn as its small letter";
        }
    }
    painter.end();
    sheet.save(QString::fromStdString(testing::outputPath("title_capitals_letters.png")));
}

// A run of rows with ink, top to bottom: one line of text as a reader sees it.
struct Band {
    int top = 0;
    int bottom = 0;
};

// The runs of inked rows of the slide's text column, read on the picture.
std::vector<Band> inkBands(const QImage& image, const QRect& area, QColor background) {
    std::vector<Band> bands;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        bool ink = false;
        for (int x = within.left(); x <= within.right() && !ink; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ink = std::abs(pixel.red() - background.red()) > 40 ||
                  std::abs(pixel.green() - background.green()) > 40 ||
                  std::abs(pixel.blue() - background.blue()) > 40;
        }
        if (!ink) {
            continue;
        }
        if (!bands.empty() && bands.back().bottom == y - 1) {
            bands.back().bottom = y;
        } else {
            bands.push_back({y, y});
        }
    }
    return bands;
}

std::string describe(const std::vector<Band>& bands) {
    std::string text;
    for (const Band& band : bands) {
        text += " " + std::to_string(band.top) + "-" + std::to_string(band.bottom);
    }
    return text;
}

// How many of the bands share a row with the band.
int overlapping(const Band& band, const std::vector<Band>& bands) {
    int count = 0;
    for (const Band& other : bands) {
        count += other.top <= band.bottom && band.top <= other.bottom ? 1 : 0;
    }
    return count;
}

// The text with its accents and cedillas taken off: "ÁGUA, AÇÃO" gives "AGUA, ACAO".
QString withoutAccents(const QString& text) {
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            plain += c;
        }
    }
    return plain;
}

NativeSlideRenderResult renderSlide(const QString& markdown, int pixels) {
    const auto deck = DeckParser::parse(markdown);
    return NativeSlideRenderer().render(*deck, 0, QString(), {}, nullptr, nullptr, pixels,
                                        NativeSlideRenderer::Layer::composite, {});
}

// Wrapped titles and headings of accented capitals under a kicker, read row by row beside
// the same slides without accents: every line, the kicker included, stays a line of its own
// with blank rows above and below it, at the sizes of the stage, the exports and a shrunk
// slide.
TEST(TitleCapitals, AccentsStayClearOfTheLinesAroundThem) {
    struct Case {
        const char* name;
        QString markdown;
        std::size_t lines;  // at least, the kicker included
    };
    QString crowded = QStringLiteral("@kicker Aula 9 — Revisão\n\n# ÓRGÃOS DA AÇÃO: ÍNDICE\n\n");
    for (int i = 1; i <= 14; ++i) {
        crowded += QStringLiteral("Texto de apoio numero %1.\n\n").arg(i);
    }
    const std::vector<Case> cases{
        {"agua", QStringLiteral("@kicker Aula 7 — Hidráulica\n\n# ÁGUA, AÇÃO E ÊXITO\n"), 3},
        {"fotossintese",
         QStringLiteral("@kicker Aula 8 — Botânica\n\n# FOTOSSÍNTESE E ÁGUA: AÇÃO DA LUZ\n"), 4},
        {"headings",
         QStringLiteral("@layout content\n@kicker Aula 7 — Hidráulica\n\n"
                        "## ÂNIMO NA ÉPOCA DO ÍNDICE: ÓRGÃO, PÔR, PÕE, ÚTIL, À LINGÜIÇA\n\n"
                        "### ÊXITO DA AÇÃO: ÁGUA, PÃO E CAFÉ PARA A NAÇÃO INTEIRA\n\n"
                        "###### ÚLTIMA LIÇÃO: CONSTRUÇÃO, IRRIGAÇÃO, DRENAGEM E MANUTENÇÃO\n"),
         6},
        {"shrunk-title",
         QStringLiteral("@kicker Aula 7 — Hidráulica\n\n# INCONSTITUCIONALÍSSIMA AÇÃO DO ÓRGÃO\n"),
         3},
        {"shrunk-slide", crowded, 16},
    };
    for (const Case& test : cases) {
        for (const int pixels : {1280, 800}) {
            const std::string name = std::string(test.name) + "_" + std::to_string(pixels);
            const NativeSlideRenderResult accented = renderSlide(test.markdown, pixels);
            const NativeSlideRenderResult plain =
                renderSlide(withoutAccents(test.markdown), pixels);
            ASSERT_FALSE(accented.elements.empty()) << name;
            // The text column: from the kicker to the last block, over their whole width.
            QRectF column;
            for (const NativeSlideElement& element : accented.elements) {
                column |= element.frame;
            }
            const double scale = pixels / 1280.0;
            const QRect area =
                QRectF(column.x() * scale, 0, column.width() * scale, accented.image.height())
                    .toAlignedRect();
            const QColor background = accented.image.pixelColor(0, 0);
            const std::vector<Band> lines = inkBands(accented.image, area, background);
            const std::vector<Band> plainLines = inkBands(plain.image, area, background);
            EXPECT_TRUE(accented.image.save(
                QString::fromStdString(testing::outputPath("title_accents_" + name + ".png"))));
            EXPECT_TRUE(plain.image.save(QString::fromStdString(
                testing::outputPath("title_accents_" + name + "_plain.png"))));
            EXPECT_GE(plainLines.size(), test.lines) << name << describe(plainLines);
            // Each line with accents is one line without them: no accent joins two lines
            // nor stands apart as a line of its own.
            const std::string both =
                name + ": with accents" + describe(lines) + ", without" + describe(plainLines);
            for (const Band& line : lines) {
                EXPECT_EQ(overlapping(line, plainLines), 1) << both;
            }
            for (const Band& line : plainLines) {
                EXPECT_EQ(overlapping(line, lines), 1) << both;
            }
            for (std::size_t i = 1; i < lines.size(); ++i) {
                EXPECT_GE(lines[i].top - lines[i - 1].bottom - 1, 2)
                    << name << ": blank rows above line " << i << describe(lines);
            }
        }
    }
}

}  // namespace
}  // namespace lumora
