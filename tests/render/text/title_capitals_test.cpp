// The accented capitals of the title face: each one is the face's whole capital with its
// accent above it (the cedilla below), and title and heading lines keep a clear row between
// the ink of one line and the next, read on rendered slides as a reader reads them.
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"
#include "render/text/inline_markdown.h"
#include "tests/support/ink_lines.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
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

TEST(TitleCapitals, EveryAccentedCapitalIsTheWholeCapitalUnderItsAccent) {
    NativeMarkdownText::registeredFonts();
    const QFont heading = NativeMarkdownText::font(10, true);
    ASSERT_EQ(heading.family(), QStringLiteral("Press Start 2P"))
        << "the slide fonts are installed by scripts/install-slide-fonts.sh";
    // Accented capital, base capital, the same accent on the small letter.
    const std::vector<std::array<QChar, 3>> capitals{
        {u'Á', u'A', u'á'}, {u'À', u'A', u'à'}, {u'Â', u'A', u'â'}, {u'Ã', u'A', u'ã'},
        {u'Ä', u'A', u'ä'}, {u'Å', u'A', u'å'}, {u'É', u'E', u'é'}, {u'È', u'E', u'è'},
        {u'Ê', u'E', u'ê'}, {u'Ë', u'E', u'ë'}, {u'Í', u'I', u'í'}, {u'Ì', u'I', u'ì'},
        {u'Î', u'I', u'î'}, {u'Ï', u'I', u'ï'}, {u'Ó', u'O', u'ó'}, {u'Ò', u'O', u'ò'},
        {u'Ô', u'O', u'ô'}, {u'Õ', u'O', u'õ'}, {u'Ö', u'O', u'ö'}, {u'Ú', u'U', u'ú'},
        {u'Ù', u'U', u'ù'}, {u'Û', u'U', u'û'}, {u'Ü', u'U', u'ü'}, {u'Ñ', u'N', u'ñ'},
        {u'Ý', u'Y', u'ý'}, {u'Ç', u'C', u'ç'}};
    QFont font(heading.family());
    font.setPixelSize(64);
    font.setHintingPreference(QFont::PreferNoHinting);
    const int pixel = 64 / 8;  // the face is drawn on a grid of 8 by 8
    const QFontMetricsF metrics(font);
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
        // The whole capital, as tall as the plain one and drawn as it is.
        EXPECT_EQ(difference(accented, base, baseBox), 0.0) << name << " is not its capital";
        if (baseLetter == u'C') {
            // The cedilla hangs below the capital.
            EXPECT_EQ(accentedBox.top(), baseBox.top()) << name;
            EXPECT_GT(accentedBox.bottom(), baseBox.bottom()) << name;
        } else {
            // The accent stands above the capital's top, a clear pixel row between them (the
            // ring of the Å is closed by the A's apex).
            EXPECT_EQ(accentedBox.bottom(), baseBox.bottom()) << name;
            EXPECT_LT(accentedBox.top(), baseBox.top() - (accentedLetter == u'Å' ? 0 : pixel))
                << name;
            if (accentedLetter != u'Å') {
                const QRect between(baseBox.left() - pixel, baseBox.top() - pixel,
                                    baseBox.width() + 2 * pixel, pixel);
                EXPECT_EQ(inkBounds(accented.copy(between)), QRect()) << name;
            }
        }
        // Told apart from the small letter at a glance: taller.
        EXPECT_GT(accentedBox.height(), inkBounds(small).height() + pixel) << name;
        // Within the face's own line: its ascent and descent hold the accents.
        EXPECT_GE(accentedBox.top(), kBaseline - metrics.ascent()) << name;
        EXPECT_LE(accentedBox.bottom() + 1, kBaseline + metrics.descent()) << name;
    }
    painter.end();
    sheet.save(QString::fromStdString(testing::outputPath("title_capitals_letters.png")));
}

using testing::describe;
using testing::InkBand;
using testing::inkBands;

// How many of the bands share a row with the band.
int overlapping(const InkBand& band, const std::vector<InkBand>& bands) {
    int count = 0;
    for (const InkBand& other : bands) {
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
// with a clear row above and below it, at the sizes of the stage, the exports and a shrunk
// slide. Where every line of the title has an accent above a capital and a Ç, each line
// reaches higher and lower than the same line without them.
TEST(TitleCapitals, AccentsStayClearOfTheLinesAroundThem) {
    struct Case {
        const char* name;
        QString markdown;
        std::size_t lines;    // at least, the kicker included
        bool everyTitleLine;  // an accent above a capital and a Ç on every title line
    };
    QString crowded = QStringLiteral("@kicker Aula 9 — Revisão\n\n# ÓRGÃOS DA AÇÃO: ÍNDICE\n\n");
    for (int i = 1; i <= 14; ++i) {
        crowded += QStringLiteral("Texto de apoio numero %1.\n\n").arg(i);
    }
    const QString cedillas = QStringLiteral("AÇÃO, ESTAÇÃO, LIÇÃO, NAÇÃO, CORAÇÃO, CANÇÃO");
    const std::vector<Case> cases{
        {"cedillas-cover", QStringLiteral("@kicker Aula 7 — Hidráulica\n\n# ") + cedillas + u'\n',
         4, true},
        {"cedillas-content",
         QStringLiteral("@layout content\n@kicker Aula 7 — Hidráulica\n\n# ") + cedillas +
             QStringLiteral(", MAÇÃ, PEÇAS, TRAÇÃO\n\nTexto abaixo do título.\n"),
         4, true},
        {"agua",
         QStringLiteral("@kicker Aula 7 — Hidráulica\n\n# ÁGUA, AÇÃO E ÊXITO NA ÚLTIMA "
                        "ESTAÇÃO\n"),
         3, false},
        {"ciencia",
         QStringLiteral("@layout content\n@kicker Aula 2 — Método\n\n## CIÊNCIA, TÉCNICA E "
                        "ORGANIZAÇÃO DA PRODUÇÃO, SEÇÃO POR SEÇÃO\n\nTexto abaixo.\n"),
         4, false},
        {"headings",
         QStringLiteral("@layout content\n@kicker Aula 7 — Hidráulica\n\n"
                        "## ÂNIMO NA ÉPOCA DO ÍNDICE: ÓRGÃO, PÔR, PÕE, ÚTIL, À LINGÜIÇA\n\n"
                        "### ÊXITO DA AÇÃO: ÁGUA, PÃO E CAFÉ PARA A NAÇÃO INTEIRA\n\n"
                        "###### ÚLTIMA LIÇÃO: CONSTRUÇÃO, IRRIGAÇÃO, DRENAGEM E MANUTENÇÃO\n"),
         6, false},
        {"shrunk-title",
         QStringLiteral("@kicker Aula 7 — Hidráulica\n\n# INCONSTITUCIONALÍSSIMA AÇÃO DO "
                        "ÓRGÃO\n"),
         3, false},
        {"shrunk-slide", crowded, 16, false},
    };
    for (const Case& test : cases) {
        for (const int pixels : {1280, 800}) {
            const std::string name = std::string(test.name) + "_" + std::to_string(pixels);
            const NativeSlideRenderResult accented = renderSlide(test.markdown, pixels);
            const NativeSlideRenderResult plain =
                renderSlide(withoutAccents(test.markdown), pixels);
            ASSERT_FALSE(accented.elements.empty()) << name;
            // The text column over the whole width of its blocks, between the rules that
            // frame the content (the chrome above and below is left out).
            QRectF column;
            for (const NativeSlideElement& element : accented.elements) {
                column |= element.frame;
            }
            const double scale = pixels / 1280.0;
            const QRect area =
                QRectF(column.x() * scale, 86 * scale, column.width() * scale, 546 * scale)
                    .toAlignedRect();
            const QColor background = accented.image.pixelColor(0, 0);
            const std::vector<InkBand> lines = inkBands(accented.image, area, background);
            const std::vector<InkBand> plainLines = inkBands(plain.image, area, background);
            EXPECT_TRUE(accented.image.save(
                QString::fromStdString(testing::outputPath("title_accents_" + name + ".png"))));
            EXPECT_TRUE(plain.image.save(QString::fromStdString(
                testing::outputPath("title_accents_" + name + "_plain.png"))));
            EXPECT_GE(plainLines.size(), test.lines) << name << describe(plainLines);
            const std::string both =
                name + ": with accents" + describe(lines) + ", without" + describe(plainLines);
            // Each run of ink with accents is one line without them, or the accents standing
            // above the line below: no accent, cedilla or comma joins two lines.
            std::vector<std::size_t> lineOf(plainLines.size(), lines.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const int count = overlapping(lines[i], plainLines);
                EXPECT_LE(count, 1) << both;
                if (count == 0) {
                    ASSERT_LT(i + 1, lines.size()) << both;
                    EXPECT_EQ(overlapping(lines[i + 1], plainLines), 1) << both;
                }
                for (std::size_t j = 0; j < plainLines.size(); ++j) {
                    if (overlapping(plainLines[j], {lines[i]}) > 0) {
                        lineOf[j] = i;
                    }
                }
            }
            for (const InkBand& line : plainLines) {
                EXPECT_EQ(overlapping(line, lines), 1) << both;
            }
            // A clear row between every two runs of ink.
            for (std::size_t i = 1; i < lines.size(); ++i) {
                EXPECT_GE(lines[i].top - lines[i - 1].bottom - 1, 1)
                    << name << ": clear rows above run " << i << describe(lines);
            }
            if (test.everyTitleLine) {
                // The title's lines follow the kicker; the last line of a content slide is
                // the text below the title. Each title line has accents above its capitals
                // and a cedilla below them.
                const std::size_t last =
                    plainLines.size() - (test.markdown.contains(u"Texto") ? 1 : 0);
                for (std::size_t j = 1; j < last; ++j) {
                    const std::size_t i = lineOf[j];
                    ASSERT_TRUE(i > 0 && i < lines.size()) << both;
                    EXPECT_EQ(overlapping(lines[i - 1], plainLines), 0)
                        << both << ": no accents above line " << j;
                    EXPECT_GT(lines[i].bottom, plainLines[j].bottom)
                        << both << ": no cedilla below line " << j;
                }
            }
        }
    }
}

}  // namespace
}  // namespace lumora
