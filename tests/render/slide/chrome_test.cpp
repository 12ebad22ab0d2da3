// The chrome around a slide's content (breadcrumb, badge, rules, page numbers, footer text,
// progress dots), the footnote area under it, and pictures of both for a reviewer.
#include "render/slide/chrome.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"
#include "render/slide/appearance.h"
#include "render/slide/options.h"
#include "render/slide/renderer.h"
#include "tests/support/long_class.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace lumora {
namespace {

using NativeSlideChrome::Layout;

const QColor kAccent = QColor::fromRgb(0x2D, 0xD4, 0xA8);

Layout chromeOf(const Deck& deck, int index) {
    const Slide& slide = *deck.slides.get()[static_cast<std::size_t>(index)];
    const NativeSlideOptions::Resolved options = NativeSlideOptions::resolve(deck, slide);
    return NativeSlideChrome::layout(deck, slide, index,
                                     NativeSlideAppearance::make(deck, slide, options), options);
}

QString pageOf(const Deck& deck, int index) {
    const Layout chrome = chromeOf(deck, index);
    return chrome.pageNumber ? chrome.pageNumber->text : QString();
}

// Thirteen slides, twelve of them visible: a cover, two opening slides, the first section
// at index 3, and a slide at index 6 whose only text is a comment.
QString talk(const QString& header = {}) {
    QStringList slides{QStringLiteral("# Lumora\n\nUma palestra"), QStringLiteral("## Agenda"),
                       QStringLiteral("## Contexto"),
                       QStringLiteral("@layout section\n\n# Introdução")};
    for (int i = 4; i < 13; ++i) {
        slides.append(i == 6 ? QStringLiteral("<!-- rascunho -->")
                             : QStringLiteral("## Slide %1\n\nTexto.").arg(i + 1));
    }
    const QString head =
        header.isEmpty() ? QString() : QStringLiteral("---\n") + header + "\n---\n\n";
    return head + slides.join(QStringLiteral("\n\n---\n\n")) + u'\n';
}

TEST(SlideChrome, SectionBadgeCrumbAndPageNumbers) {
    const auto deck = DeckParser::parse(talk(QStringLiteral("footer: Lumora · 2026")));
    ASSERT_EQ(deck->slides.get().size(), 13u);

    const Layout opening = chromeOf(*deck, 2);
    ASSERT_TRUE(opening.crumb.has_value());
    EXPECT_EQ(opening.crumb->text, QStringLiteral("> deck/overview"));
    EXPECT_FALSE(opening.badge.has_value());
    EXPECT_FALSE(opening.badgeDot.has_value());
    ASSERT_TRUE(opening.pageNumber.has_value());
    EXPECT_EQ(opening.pageNumber->text, QStringLiteral("03 / 12"));

    const Layout section = chromeOf(*deck, 3);
    EXPECT_EQ(section.crumb->text, QStringLiteral("> part-01/introducao"));
    EXPECT_EQ(section.crumb->frame.x(), 52);
    EXPECT_EQ(section.crumb->color, kAccent);
    EXPECT_EQ(section.crumb->kern, 0.325);
    ASSERT_TRUE(section.badge.has_value());
    EXPECT_EQ(section.badge->text, QStringLiteral("PART 01"));
    EXPECT_DOUBLE_EQ(section.badge->frame.right(), 1228);
    // Centred in the top band.
    EXPECT_NEAR(section.badge->frame.center().y(), 63, 0.01);
    ASSERT_TRUE(section.badgeDot.has_value());
    EXPECT_DOUBLE_EQ(section.badgeDot->right(), section.badge->frame.x() - 13);
    EXPECT_DOUBLE_EQ(section.badgeDot->width(), 5);
    EXPECT_NEAR(section.badgeDot->center().y(), section.badge->frame.center().y(), 0.01);
    EXPECT_EQ(section.rules, (std::vector<QRectF>{{52, 84, 1176, 1}, {52, 633, 1176, 1}}));
    EXPECT_EQ(chromeOf(*deck, 5).badge->text, QStringLiteral("1.6"));

    ASSERT_TRUE(section.footer.has_value());
    EXPECT_EQ(section.footer->text, QStringLiteral("Lumora · 2026"));
    EXPECT_DOUBLE_EQ(section.footer->frame.right(), 1228);
    EXPECT_NEAR(section.footer->frame.center().y(), 668, 0.01);
    EXPECT_EQ(section.pageNumber->frame.x(), 52);

    // The hidden slide shows the position of the visible slide before it.
    EXPECT_EQ(pageOf(*deck, 6), QStringLiteral("06 / 12"));
    EXPECT_EQ(pageOf(*deck, 12), QStringLiteral("12 / 12"));
}

TEST(SlideChrome, ProgressDots) {
    const auto deck = DeckParser::parse(talk());
    const Layout chrome = chromeOf(*deck, 4);
    ASSERT_EQ(chrome.progress.size(), 12u);
    // Twelve dots of 7 points, 14 apart, centred on x 640.
    EXPECT_EQ(chrome.progress.front().frame, QRectF(559.5, 664.5, 7, 7));
    EXPECT_DOUBLE_EQ(chrome.progress.back().frame.right(), 720.5);
    const QColor faint = QColor::fromRgbF(1, 1, 1, 0.07f);
    const QColor sectionColor =
        QColor::fromRgbF(kAccent.redF(), kAccent.greenF(), kAccent.blueF(), 0.33f);
    EXPECT_EQ(chrome.progress[0].color, faint);
    EXPECT_EQ(chrome.progress[3].color, sectionColor);
    EXPECT_EQ(chrome.progress[4].color, kAccent);
    EXPECT_EQ(chromeOf(*deck, 3).progress[3].color, kAccent);
    // On the hidden slide no dot is the current one.
    for (const auto& dot : chromeOf(*deck, 6).progress) {
        EXPECT_NE(dot.color, kAccent);
    }

    const auto single = DeckParser::parse(QStringLiteral("# Só um\n"));
    ASSERT_EQ(chromeOf(*single, 0).progress.size(), 1u);
    EXPECT_DOUBLE_EQ(chromeOf(*single, 0).progress[0].frame.x(), 636.5);
}

// A long class whose second slide is a section.
std::shared_ptr<Deck> longClass(int count) {
    return DeckParser::parse(testing::longClassSource(count, true));
}

// At every slide count the progress keeps to the room between the page number and the
// footer text: full-size dots, then smaller dots closer together, then a bar.
TEST(SlideChrome, ProgressKeepsBetweenPageNumberAndFooter) {
    const struct {
        int slides;
        bool bar;
        double least;  // the least dot diameter
        double most;
    } cases[] = {{10, false, 7, 7}, {48, false, 3, 6.9}, {90, true, 0, 0}, {300, true, 0, 0}};
    for (const auto& c : cases) {
        const auto deck = longClass(c.slides);
        for (const int index : {0, 1, c.slides / 2, c.slides - 1}) {
            const Layout chrome = chromeOf(*deck, index);
            const std::string where =
                std::to_string(c.slides) + " slides, slide " + std::to_string(index + 1);
            ASSERT_TRUE(chrome.pageNumber && chrome.footer) << where;
            ASSERT_EQ(chrome.progress.size(), std::size_t(c.slides)) << where;
            EXPECT_EQ(chrome.progressIsBar, c.bar) << where;
            // The texts where they always are, whole.
            EXPECT_EQ(chrome.pageNumber->frame.x(), 52) << where;
            EXPECT_EQ(
                chrome.pageNumber->text,
                QStringLiteral("%1 / %2").arg(index + 1, 2, 10, QLatin1Char('0')).arg(c.slides))
                << where;
            EXPECT_DOUBLE_EQ(chrome.footer->frame.right(), 1228) << where;
            // The row centred on x 640, clear of both by 16 points.
            const double left = chrome.progress.front().frame.left();
            const double right = chrome.progress.back().frame.right();
            EXPECT_NEAR((left + right) / 2, 640, 0.01) << where;
            EXPECT_GE(left, chrome.pageNumber->frame.right() + 16 - 0.01) << where;
            EXPECT_LE(right, chrome.footer->frame.left() - 16 + 0.01) << where;
            for (std::size_t i = 0; i < chrome.progress.size(); ++i) {
                const QRectF& mark = chrome.progress[i].frame;
                EXPECT_NEAR(mark.center().y(), 668, 0.01) << where;
                if (i > 0) {
                    EXPECT_LE(chrome.progress[i - 1].frame.right(), mark.left() + 0.01) << where;
                }
                if (!c.bar) {
                    EXPECT_GE(mark.width(), c.least) << where;
                    EXPECT_LE(mark.width(), c.most) << where;
                }
            }
            // The current slide in the accent; a bar is lit up to it.
            EXPECT_EQ(chrome.progress[std::size_t(index)].color, kAccent) << where;
            if (c.bar && index > 0) {
                EXPECT_EQ(chrome.progress[0].color, kAccent) << where;
            }
            if (index + 1 < c.slides) {
                EXPECT_NE(chrome.progress.back().color, kAccent) << where;
            }
        }
        // Pictures of the middle slide, for the reviewer.
        const NativeSlideRenderResult result =
            NativeSlideRenderer().render(*deck, c.slides / 2, QString(), {}, nullptr, nullptr, 1280,
                                         NativeSlideRenderer::Layer::composite, {});
        ASSERT_TRUE(result.image.save(QString::fromStdString(
            testing::outputPath("class-" + std::to_string(c.slides) + ".png"))));
    }
    // Without a footer text the row has the room up to the right edge: 90 dots fit there,
    // closer and smaller.
    QString ninety;
    for (int i = 1; i <= 90; ++i) {
        ninety += QStringLiteral("## Aula %1\n\n---\n\n").arg(i);
    }
    const Layout open = chromeOf(*DeckParser::parse(ninety.chopped(7)), 0);
    ASSERT_EQ(open.progress.size(), 90u);
    EXPECT_FALSE(open.progressIsBar);
    EXPECT_GT(open.progress.front().frame.width(), 5);
    EXPECT_NEAR(open.progress.back().frame.right() - open.progress.front().frame.left(),
                2 * (640 - open.pageNumber->frame.right() - 16), 0.01);
}

TEST(SlideChrome, NumbersAndCountFollowDirectivesAndHeader) {
    const struct {
        const char* header;
        const char* directive;
        const char* page;
    } cases[] = {
        {"", "", "03 / 12"},
        {"slidecount: false", "", "03"},
        {"", "[.slidenumbers: false]", "12"},
        {"slidenumbers: false", "[.slidenumbers: true]", "12"},
        {"slidenumbers: false\nslidecount: false", "", ""},
        {"", "@pagination \"\"", ""},
    };
    for (const auto& c : cases) {
        QString text = talk(QString::fromUtf8(c.header));
        const QString third = QStringLiteral("## Contexto");
        text.replace(third, third + QStringLiteral("\n\n") + QString::fromUtf8(c.directive));
        const auto deck = DeckParser::parse(text);
        EXPECT_EQ(pageOf(*deck, 2), QString::fromUtf8(c.page)) << c.header << " " << c.directive;
    }
}

TEST(SlideChrome, OwnTextsEmptiedDetailsAndSwitches) {
    const auto deck = DeckParser::parse(
        QStringLiteral("---\nbadge: BETA\nfooter: Rodapé\nslide-rules: False\n---\n\n"
                       "@crumb meu/caminho\n\n# Um\n\n---\n\n@crumb \"\"\n@badge \"\"\n@rules "
                       "\"\"\n\n# Dois\n\n"
                       "---\n\n@hide-details\n\n# Três\n\n---\n\n[.hide-footer]\n@progress "
                       "\"\"\n\n# Quatro\n\n"
                       "---\n\n@hint ") +
        QString(200, u'x') + QStringLiteral("\n\n# Cinco\n"));

    const Layout own = chromeOf(*deck, 0);
    EXPECT_EQ(own.crumb->text, QStringLiteral("> meu/caminho"));
    EXPECT_EQ(own.badge->text, QStringLiteral("BETA"));
    EXPECT_EQ(own.rules.size(), 2u);  // only exactly "false" turns them off
    EXPECT_EQ(own.footer->text, QStringLiteral("Rodapé"));

    const Layout emptied = chromeOf(*deck, 1);
    EXPECT_FALSE(emptied.crumb || emptied.badge || emptied.badgeDot);
    EXPECT_TRUE(emptied.rules.empty());
    EXPECT_TRUE(emptied.pageNumber.has_value());

    EXPECT_EQ(chromeOf(*deck, 2), Layout{});

    const Layout quiet = chromeOf(*deck, 3);
    EXPECT_FALSE(quiet.footer.has_value());
    EXPECT_TRUE(quiet.progress.empty());
    EXPECT_TRUE(quiet.crumb.has_value());

    // A footer wider than 420 points starts at x 808 and runs on unwrapped.
    const Layout wide = chromeOf(*deck, 4);
    ASSERT_TRUE(wide.footer.has_value());
    EXPECT_DOUBLE_EQ(wide.footer->frame.x(), 808);
    EXPECT_GT(wide.footer->frame.right(), 1228);

    const auto off = DeckParser::parse(
        QStringLiteral("---\nslide-rules: false\nslide-progress: false\n---\n\n# Um\n"));
    EXPECT_TRUE(chromeOf(*off, 0).rules.empty());
    EXPECT_TRUE(chromeOf(*off, 0).progress.empty());
}

NativeSlideRenderResult render(const Deck& deck, int index) {
    return NativeSlideRenderer().render(deck, index, QString(), {}, nullptr, nullptr, 1280,
                                        NativeSlideRenderer::Layer::composite, {});
}

void expectColour(const QImage& image, QPointF point, const QColor& expected, int tolerance = 6) {
    const QColor actual = image.pixelColor(point.toPoint());
    EXPECT_NEAR(actual.red(), expected.red(), tolerance) << point.x() << "," << point.y();
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << point.x() << "," << point.y();
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << point.x() << "," << point.y();
}

TEST(SlideChrome, DrawnOnTheRenderedSlide) {
    const auto deck = DeckParser::parse(talk(QStringLiteral("footer: Lumora · 2026")));
    const NativeSlideRenderResult result = render(*deck, 3);
    ASSERT_TRUE(result.image.save(QString::fromStdString(testing::outputPath("section.png"))));
    const QImage& image = result.image;
    const Layout chrome = chromeOf(*deck, 3);
    const QColor background = image.pixelColor(20, 20);
    expectColour(image, chrome.progress[3].frame.center(), kAccent);
    expectColour(image, chrome.badgeDot->center(), kAccent, 40);
    // A faint white dot, a brighter hairline rule, and nothing outside them.
    EXPECT_GT(image.pixelColor(chrome.progress[0].frame.center().toPoint()).lightness(),
              background.lightness());
    EXPECT_GT(image.pixelColor(300, 84).lightness(), background.lightness());
    expectColour(image, QPointF(300, 100), background, 1);
    // Text in the crumb's line.
    bool crumbInk = false;
    for (int x = 52; x < 100 && !crumbInk; ++x) {
        for (int y = 50; y < 76 && !crumbInk; ++y) {
            crumbInk = image.pixelColor(x, y).green() > background.green() + 60;
        }
    }
    EXPECT_TRUE(crumbInk);

    // A content slide inside the section, on a light background, for the reviewer.
    const auto light = DeckParser::parse(
        talk(QStringLiteral("background: #F4F1E8\naccent: #C2410C\nfooter: Lumora · 2026")));
    const NativeSlideRenderResult inside = render(*light, 5);
    ASSERT_TRUE(
        inside.image.save(QString::fromStdString(testing::outputPath("content-light.png"))));
    EXPECT_EQ(chromeOf(*light, 5).badge->text, QStringLiteral("1.6"));

    const auto hidden = DeckParser::parse(QStringLiteral("@hide-details\n\n# Sem moldura\n"));
    const QImage bare = render(*hidden, 0).image;
    ASSERT_TRUE(bare.save(QString::fromStdString(testing::outputPath("hidden-details.png"))));
    expectColour(bare, QPointF(640 + 3.5, 664.5 + 3.5), bare.pixelColor(20, 20), 1);
    expectColour(bare, QPointF(300, 84), bare.pixelColor(20, 20), 1);
}

TEST(FootnoteArea, DrawnUnderTheContent) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "## Fontes do estudo\n\nO consumo cresceu 40%[^ibge] no período[^anual], segundo a "
        "pesquisa[^ibge].\n\n- Medido em *três* regiões[^regioes]\n\n"
        "[^ibge]: Instituto de pesquisa, série histórica de **2010 a 2024**, com uma nota longa "
        "que precisa quebrar a linha para mostrar o recuo das linhas seguintes de cada nota.\n\n"
        "[^anual]: Média anual [dim]sem ajuste sazonal[/dim].\n\n"
        "[^regioes]: Norte, Sul e Centro.\n"));
    const NativeSlideRenderResult result = render(*deck, 0);
    ASSERT_TRUE(result.image.save(QString::fromStdString(testing::outputPath("footnotes.png"))));
    ASSERT_FALSE(result.elements.empty());
    const NativeSlideElement& area = result.elements.back();
    EXPECT_EQ(area.role, NativeSlideElement::Role::footnotes);
    EXPECT_EQ(area.id, deck->slides.get()[0]->id);
    EXPECT_EQ(area.kind, BlockKind::raw);
    EXPECT_FALSE(area.fontSize.has_value());
    // Reported frames have y upwards; the area spans the text bounds and sits under the
    // blocks.
    const QRectF drawn(area.frame.x(), 720 - area.frame.bottom(), area.frame.width(),
                       area.frame.height());
    EXPECT_DOUBLE_EQ(drawn.x(), 52);
    EXPECT_DOUBLE_EQ(drawn.width(), 1176);
    EXPECT_LE(drawn.bottom(), 596 + 12 + 0.01);
    for (std::size_t i = 0; i + 1 < result.elements.size(); ++i) {
        const QRectF& frame = result.elements[i].frame;
        EXPECT_LE(720 - frame.y(), drawn.y() + 0.01);
    }
    // The accent rule on top of the area.
    const QColor rule = result.image.pixelColor(640, static_cast<int>(drawn.y()));
    EXPECT_GT(rule.green(), result.image.pixelColor(640, static_cast<int>(drawn.y()) - 3).green());
    // Definition blocks are not drawn as content.
    EXPECT_EQ(result.elements.size(), 4u);  // heading, paragraph, list, footnotes
}

// A slide of `lines` paragraphs that refer to three notes, after `before` empty slides.
std::shared_ptr<Deck> notedSlide(int lines, int before) {
    QString text;
    for (int i = 0; i < before; ++i) {
        text += QStringLiteral("## Antes\n\nTexto.\n\n---\n\n");
    }
    text += QStringLiteral("## Muitas linhas\n\n");
    for (int i = 1; i <= lines; ++i) {
        text += QStringLiteral("Linha %1 do texto com uma referência[^n%2].\n\n").arg(i).arg(i % 3);
    }
    text += QStringLiteral("[^n0]: Nota zero.\n\n[^n1]: Nota um.\n\n[^n2]: Nota dois.\n");
    return DeckParser::parse(text);
}

TEST(FootnoteArea, FollowsTheContentWithoutCoveringIt) {
    // Centred (the first slide) and top-aligned slides; fitting, tight and autoscaled.
    for (const int before : {0, 1}) {
        for (const int lines : {3, 11, 12, 16}) {
            const auto deck = notedSlide(lines, before);
            const NativeSlideRenderResult result = render(*deck, before);
            const NativeSlideElement& area = result.elements.back();
            ASSERT_EQ(area.role, NativeSlideElement::Role::footnotes);
            EXPECT_DOUBLE_EQ(area.frame.width(), 1176);
            const double areaTop = 720 - area.frame.bottom();
            const double areaBottom = 720 - area.frame.y();
            EXPECT_LE(areaBottom, 596 + 12 + 0.01) << before << " " << lines;
            const NativeSlideElement& last = result.elements[result.elements.size() - 2];
            EXPECT_LE(720 - last.frame.y(), areaTop + 0.01) << before << " " << lines;
            if (lines == 16) {
                // Kept at their size below the shrunk content, at the bottom of the text
                // bounds.
                EXPECT_LT(result.fit, 1);
                EXPECT_NEAR(areaBottom, 596 + 12, 0.1);
                const std::string name = "footnotes-autoscaled-" + std::to_string(before) + ".png";
                ASSERT_TRUE(result.image.save(QString::fromStdString(testing::outputPath(name))));
            }
        }
    }
}

}  // namespace
}  // namespace lumora
