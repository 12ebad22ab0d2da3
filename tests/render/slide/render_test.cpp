// The render entry: requests, sizes, layers, fit and autoscale, whole-slide warnings,
// element frames, links, and pictures of representative slides for a reviewer.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>

#include <optional>
#include <set>

namespace lumora {
namespace {

using Layer = NativeSlideRenderer::Layer;
using Screen = NativeSlideRenderer::Screen;

NativeSlideRenderResult renderSlide(const QString& markdown, int index = 0, int pixels = 1280,
                                    Layer layer = Layer::composite, Screen screen = {},
                                    const NativeSlideVisibility* visibility = nullptr) {
    const auto deck = DeckParser::parse(markdown);
    return NativeSlideRenderer().render(*deck, index, QString(), {}, visibility, nullptr, pixels,
                                        layer, screen);
}

void save(const NativeSlideRenderResult& result, const std::string& name) {
    ASSERT_TRUE(result.image.save(QString::fromStdString(testing::outputPath(name))));
}

int errorCode(const QString& markdown, int index, int pixels, QString* message = nullptr) {
    try {
        renderSlide(markdown, index, pixels);
    } catch (const NativeSlideRenderError& error) {
        if (message != nullptr) {
            *message = error.localizedDescription();
        }
        return error.code();
    }
    return 0;
}

// A paragraph of `lines` lines, each its own paragraph block, to fill a slide.
QString paragraphs(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("Parágrafo número %1 com algumas palavras.\n\n").arg(i + 1);
    }
    return text;
}

TEST(SlideRender, ImpossibleRequestsFailWithTheirCodes) {
    const QString deck = QStringLiteral("# Um\n\n---\n\n# Dois\n");
    QString message;
    EXPECT_EQ(errorCode(deck, -1, 1280, &message), 1);
    EXPECT_EQ(message, QStringLiteral("O slide 0 não existe."));
    EXPECT_EQ(errorCode(deck, 2, 1280, &message), 1);
    EXPECT_EQ(message, QStringLiteral("O slide 3 não existe."));
    EXPECT_EQ(errorCode(deck, 0, 8193, &message), 4);
    EXPECT_EQ(message, QStringLiteral("A largura da captura deve estar entre 1 e 8192 pixels."));
    EXPECT_EQ(errorCode(deck, 0, 0), 4);
}

TEST(SlideRender, BitmapHeightFollowsTheWidth) {
    const QString deck = QStringLiteral("# Título\n");
    for (const auto& [pixels, height] :
         std::vector<std::pair<int, int>>{{640, 360}, {1280, 720}, {1, 1}, {2560, 1440}}) {
        const QImage image = renderSlide(deck, 0, pixels).image;
        EXPECT_EQ(image.width(), pixels);
        EXPECT_EQ(image.height(), height);
    }
}

// A page drawn on a canvas that holds an earlier page is the page drawn afresh, in the
// canvas's own memory; a canvas of another size is left alone.
TEST(SlideRender, ACanvasIsDrawnOnAsAFreshBitmapWouldBe) {
    const auto deck = DeckParser::parse(QStringLiteral(
        "# Primeiro\n\nTexto longo que cobre a página.\n\n---\n\n## Segundo\n\n- ponto\n"));
    const NativeSlideRenderer renderer;
    const QImage fresh =
        renderer.render(*deck, 1, QString(), {}, nullptr, nullptr, 640, Layer::composite, {true})
            .image;
    for (const Layer layer : {Layer::composite, Layer::content}) {
        QImage canvas(640, 360, QImage::Format_ARGB32_Premultiplied);
        renderer.render(*deck, 0, QString(), {}, nullptr, nullptr, 640, layer, {true}, &canvas);
        const uchar* const memory = canvas.constBits();
        const NativeSlideRenderResult second =
            renderer.render(*deck, 1, QString(), {}, nullptr, nullptr, 640, layer, {true}, &canvas);
        EXPECT_EQ(second.image.constBits(), memory);
        EXPECT_EQ(canvas.constBits(), memory);
        if (layer == Layer::composite) {
            EXPECT_EQ(second.image, fresh);
        } else {
            EXPECT_EQ(second.image,
                      renderer.render(*deck, 1, QString(), {}, nullptr, nullptr, 640, layer, {true})
                          .image);
        }
    }
    QImage other(320, 180, QImage::Format_ARGB32_Premultiplied);
    other.fill(Qt::red);
    const NativeSlideRenderResult drawn = renderer.render(*deck, 1, QString(), {}, nullptr, nullptr,
                                                          640, Layer::composite, {true}, &other);
    EXPECT_EQ(drawn.image, fresh);
    EXPECT_EQ(other.pixelColor(0, 0), QColor(Qt::red));
}

TEST(SlideRender, BackgroundLayerIsTheBackgroundColourOnly) {
    const QString deck =
        QStringLiteral("---\nbackground: #203040\n---\n\n# Título\n\nTexto do slide.\n");
    const NativeSlideRenderResult result =
        renderSlide(deck, 0, 320, Layer::background, Screen{true, false, false});
    EXPECT_TRUE(result.elements.empty());
    EXPECT_TRUE(result.warnings.isEmpty());
    EXPECT_EQ(result.fit, 1);
    for (const QPoint point : {QPoint(0, 0), QPoint(160, 90), QPoint(319, 179)}) {
        EXPECT_EQ(result.image.pixelColor(point), QColor(0x20, 0x30, 0x40)) << point.x();
    }
}

TEST(SlideRender, ContentLayerIsTransparentWhereNothingIsDrawn) {
    const QString deck = QStringLiteral("# Título\n");
    const QImage content = renderSlide(deck, 0, 320, Layer::content).image;
    EXPECT_EQ(content.pixelColor(5, 170).alpha(), 0);
    const QImage composite = renderSlide(deck, 0, 320).image;
    EXPECT_EQ(composite.pixelColor(5, 170), QColor(8, 12, 11));
}

TEST(SlideRender, OverflowWithoutAutoscaleReportsFitAndWarnings) {
    // Paragraphs needing about twice the 472-point text height.
    QString deck = QStringLiteral("---\nautoscale: false\n---\n\n") + paragraphs(16);
    const NativeSlideRenderResult result = renderSlide(deck);
    EXPECT_LT(result.fit, 0.7);
    EXPECT_TRUE(
        result.warnings.contains(QStringLiteral("Conteúdo excede a área visível do slide.")));
    EXPECT_TRUE(result.warnings.contains(
        QStringLiteral("Conteúdo excede o slide com autoscale desativado.")));
    save(result, "overflow-unscaled.png");
}

TEST(SlideRender, AutoscaleHalvesFramesAndFontSizes) {
    // Find a content that needs exactly twice the room by measuring it first.
    const QString body = paragraphs(16);
    const NativeSlideRenderResult unscaled =
        renderSlide(QStringLiteral("---\nautoscale: false\n---\n\n") + body);
    const NativeSlideRenderResult scaled = renderSlide(QStringLiteral("# Título longo\n\n") + body);
    EXPECT_LT(scaled.fit, 0.72);
    EXPECT_TRUE(
        scaled.warnings.contains(QStringLiteral("Muito conteúdo: considere dividir este slide.")));
    EXPECT_FALSE(scaled.warnings.contains(
        QStringLiteral("Conteúdo excede o slide com autoscale desativado.")));
    ASSERT_FALSE(scaled.elements.empty());
    // The content is drawn from the top-left corner of the text bounds, all of it inside.
    const QRectF firstFrame = scaled.elements.front().frame;
    EXPECT_NEAR(firstFrame.x(), 52, 0.01);
    EXPECT_NEAR(firstFrame.y() + firstFrame.height(), 720 - 124, 0.01);
    const QRectF last = scaled.elements.back().frame;
    EXPECT_GE(last.y(), 720 - 124 - 472 - 0.5);
    ASSERT_TRUE(scaled.elements.front().fontSize.has_value());
    EXPECT_NEAR(*scaled.elements.front().fontSize, 84 * scaled.fit, 0.6);  // a cover title
    save(scaled, "long-text-autoscaled.png");
}

TEST(SlideRender, ContentTwiceTheTextBounds) {
    // Sixteen lines fixed at 23 + 36 = 59 points: 944 points, twice the 472 available.
    QString body = QStringLiteral("@layout content\n[.text: line-height(36)]\n\n");
    for (int i = 0; i < 16; ++i) {
        body += QStringLiteral("linha %1\n").arg(i + 1);
    }
    const NativeSlideRenderResult off =
        renderSlide(QStringLiteral("---\nautoscale: false\n---\n\n") + body);
    EXPECT_EQ(off.fit, 0.5);
    EXPECT_EQ(off.warnings,
              QStringList({QStringLiteral("Conteúdo excede a área visível do slide."),
                           QStringLiteral("Conteúdo excede o slide com autoscale desativado.")}));
    ASSERT_EQ(off.elements.size(), 1u);
    // Drawn unscaled: the frame is cut at the bottom of the text bounds.
    EXPECT_EQ(off.elements.front().frame, QRectF(52, 720 - 124 - 472, 1176, 472));

    const NativeSlideRenderResult on = renderSlide(body);
    EXPECT_EQ(on.fit, 0.5);
    EXPECT_EQ(on.warnings,
              QStringList({QStringLiteral("Muito conteúdo: considere dividir este slide.")}));
    ASSERT_EQ(on.elements.size(), 1u);
    // Laid out in a 2352 × 944 area and drawn at half size: the whole text in the bounds.
    EXPECT_EQ(on.elements.front().frame, QRectF(52, 720 - 124 - 472, 1176, 472));
    save(on, "twice-the-room-autoscaled.png");
}

TEST(SlideRender, LinesThatDrawNothingTakeNoRoom) {
    // Eight lines fixed at 59 points fill the 472 available exactly.
    const QString head = QStringLiteral("@layout content\n[.text: line-height(36)]\n\n");
    QString lines;
    for (int i = 0; i < 8; ++i) {
        lines += QStringLiteral("linha %1\n").arg(i + 1);
    }
    const NativeSlideRenderResult plain = renderSlide(head + lines);
    ASSERT_EQ(plain.fit, 1);
    ASSERT_TRUE(plain.warnings.isEmpty()) << plain.warnings.join(u'|').toStdString();
    for (const char* invisible :
         {"<!-- nota -->", "<div class=\"x\">", "</div>", "<div h-3 />", "<span></span>"}) {
        const QString line = QString::fromUtf8(invisible);
        for (const QString& deck : {head + line + QStringLiteral("\n\n") + lines,
                                    head + lines + QStringLiteral("\n") + line + u'\n'}) {
            const NativeSlideRenderResult result = renderSlide(deck);
            EXPECT_EQ(result.fit, 1) << deck.toStdString();
            EXPECT_TRUE(result.warnings.isEmpty())
                << deck.toStdString() << ": " << result.warnings.join(u'|').toStdString();
            ASSERT_EQ(result.elements.size(), plain.elements.size()) << deck.toStdString();
            EXPECT_EQ(result.elements.front().frame, plain.elements.front().frame);
        }
    }
}

// The frame of the first drawn block of a kind.
std::optional<QRectF> frameOf(const NativeSlideRenderResult& result, BlockKind kind) {
    for (const NativeSlideElement& element : result.elements) {
        if (element.role == NativeSlideElement::Role::block && element.kind == kind) {
            return element.frame;
        }
    }
    return std::nullopt;
}

TEST(SlideRender, LineBreakTagsBreakLinesInEveryTextBlock) {
    // Each block with "<br>" (in its three spellings) takes the lines of the same block
    // written on two source lines, or, where the dialect has no such form, more than one.
    const struct {
        BlockKind kind;
        const char* broken;
        const char* twoLines;  // empty: one line taller than `oneLine`
        const char* oneLine;
    } cases[] = {
        {BlockKind::title, "# Linha um<br>Linha dois", "# Linha um\n# Linha dois", "# Linha um"},
        {BlockKind::heading, "### Linha um<br/>Linha dois", "", "### Linha um"},
        {BlockKind::paragraph, "Linha um<br />Linha dois", "Linha um\nLinha dois", "Linha um"},
        {BlockKind::bullets, "- Linha um<br>Linha dois", "- Linha um\n  Linha dois", "- Linha um"},
        {BlockKind::quote, "> Linha um<BR>Linha dois", "> Linha um\n> Linha dois", "> Linha um"},
        {BlockKind::table, "| a | Linha um<br>Linha dois |\n|---|---|\n| b | c |", "",
         "| a | Linha um |\n|---|---|\n| b | c |"},
    };
    for (const auto& c : cases) {
        const QString deck = QStringLiteral("## Quebras\n\n") + QString::fromUtf8(c.broken) + u'\n';
        const NativeSlideRenderResult broken = renderSlide(deck);
        const auto frame = frameOf(broken, c.kind);
        ASSERT_TRUE(frame) << c.broken;
        if (*c.twoLines != '\0') {
            const auto expected = frameOf(
                renderSlide(QStringLiteral("## Quebras\n\n") + QString::fromUtf8(c.twoLines)),
                c.kind);
            ASSERT_TRUE(expected) << c.twoLines;
            EXPECT_EQ(*frame, *expected) << c.broken;
        } else {
            const auto single = frameOf(
                renderSlide(QStringLiteral("## Quebras\n\n") + QString::fromUtf8(c.oneLine)),
                c.kind);
            ASSERT_TRUE(single) << c.oneLine;
            EXPECT_GT(frame->height(), single->height() + 10) << c.broken;
        }
        EXPECT_TRUE(broken.warnings.isEmpty()) << broken.warnings.join(u'|').toStdString();
    }
    save(renderSlide(QStringLiteral(
             "# Linha um<br>Linha dois\n\nLandslide <br/> avec\n\n- item<br />continua\n\n"
             "| a | b<br>c |\n|---|---|\n")),
         "line-break-tags.png");
}

TEST(SlideRender, RawHTMLShowsItsWordsInItsRoom) {
    // A grid of cards takes the lines of its words; the text after it starts below them.
    const QString grid = QStringLiteral(
        "## Cartões\n\n<div class=\"grid grid-cols-2\">\n  <div class=\"card\">\n"
        "    <h3>Primeiro</h3>\n    <p>Texto do primeiro</p>\n  </div>\n"
        "  <div class=\"card\"><h3>Segundo</h3><p>Texto do segundo</p></div>\n</div>\n\n"
        "Depois.\n");
    const NativeSlideRenderResult cards = renderSlide(grid);
    const NativeSlideRenderResult lines = renderSlide(QStringLiteral(
        "## Cartões\n\nPrimeiro\nTexto do primeiro\nSegundo\nTexto do segundo\n\nDepois.\n"));
    ASSERT_EQ(cards.elements.size(), lines.elements.size());
    for (std::size_t i = 0; i < cards.elements.size(); ++i) {
        EXPECT_EQ(cards.elements[i].frame, lines.elements[i].frame) << i;
    }
    EXPECT_TRUE(cards.warnings.isEmpty()) << cards.warnings.join(u'|').toStdString();
    save(cards, "raw-html-cards.png");

    // A comment beside raw HTML is hidden where it stands: the line is drawn as it is
    // without it, its words in the room of the same words as text.
    for (const char* line : {"<p v-click>Aparece depois</p> <!-- nota -->",
                             "<!-- nota --> <p v-click>Aparece depois</p>"}) {
        const NativeSlideRenderResult commented =
            renderSlide(QStringLiteral("## Nota\n\n") + QString::fromUtf8(line) + u'\n');
        const auto paragraph = frameOf(commented, BlockKind::paragraph);
        ASSERT_TRUE(paragraph) << line;
        EXPECT_EQ(paragraph->height(),
                  frameOf(renderSlide(QStringLiteral("## Nota\n\nAparece depois\n")),
                          BlockKind::paragraph)
                      ->height())
            << line;
        EXPECT_TRUE(commented.warnings.isEmpty()) << commented.warnings.join(u'|').toStdString();
    }

    // In a raw block (here a comment running on past its line), what the stage leaves out (a
    // clip, a picture without an address) still warns; its words are drawn all the same. A
    // picture with an address is drawn.
    const NativeSlideRenderResult clip = renderSlide(QStringLiteral(
        "## Foto\n\n<div><video src=\"x.mp4\"></video> Legenda</div> <!-- c\n-->\n"));
    EXPECT_TRUE(frameOf(clip, BlockKind::raw));
    EXPECT_EQ(clip.warnings,
              QStringList{QStringLiteral("Bloco avançado ainda não é desenhado pelo renderizador "
                                         "nativo.")});
    const NativeSlideRenderResult picture = renderSlide(
        QStringLiteral("## Foto\n\n<div><img src=\"x.png\"> Legenda</div> <!-- c\n-->\n"));
    EXPECT_TRUE(picture.warnings.isEmpty()) << picture.warnings.join(u'|').toStdString();
    const NativeSlideRenderResult bare = renderSlide(
        QStringLiteral("## Foto\n\n<div><img alt=\"sem endereço\"> Legenda</div> <!-- c\n-->\n"));
    EXPECT_EQ(bare.warnings,
              QStringList{QStringLiteral("Bloco avançado ainda não é desenhado pelo renderizador "
                                         "nativo.")});
}

TEST(SlideRender, StyleSheetsSplitByBlankLinesShowNoText) {
    const NativeSlideRenderResult result = renderSlide(QStringLiteral(
        "# Oficina\n\n<style>\nh1 { color: red }\n\nli { font-size: 0.8em }\n</style>\n"));
    ASSERT_EQ(result.elements.size(), 1U);
    EXPECT_EQ(result.elements.front().kind, BlockKind::title);
    // The style sheet is left out, and says so.
    EXPECT_EQ(result.warnings.size(), 1);
    save(result, "style-sheet-on-title.png");
}

TEST(SlideRender, WholeSlideWarnings) {
    const QString deck = QStringLiteral(
        "---\nbuild-lists: true\nfooter-style: kern(2)\ntitle: X\n---\n\n"
        "[.header: text-scale(1.2) text-scale(big)]\n[.strange: 1]\n\n# Título\n\n"
        "[.colunas: 2]\n");
    const NativeSlideRenderResult result = renderSlide(deck);
    EXPECT_EQ(
        result.warnings,
        QStringList({QStringLiteral("Prévia estática: todos os passos da lista estão visíveis."),
                     QStringLiteral("header: Valor de estilo inválido: text-scale(big)"),
                     QStringLiteral("Estilo global não suportado: footer-style"),
                     QStringLiteral("Diretiva desconhecida: `[.strange]`. Confira o nome."),
                     QStringLiteral("Diretiva desconhecida: `[.colunas]`. Confira o nome.")}))
        << result.warnings.join(u'|').toStdString();
    NativeSlideVisibility visibility;
    const auto parsed = DeckParser::parse(deck);
    for (const auto& block : parsed->slides.get().front()->blocks.get()) {
        visibility.visibleBlockIDs.insert(block->id);
    }
    const NativeSlideRenderResult withSteps = NativeSlideRenderer().render(
        *parsed, 0, QString(), {}, &visibility, nullptr, 320, Layer::composite, {});
    EXPECT_FALSE(withSteps.warnings.contains(
        QStringLiteral("Prévia estática: todos os passos da lista estão visíveis.")));
}

TEST(SlideRender, FramesAreReportedFromTheBottomLeft) {
    const NativeSlideRenderResult result =
        renderSlide(QStringLiteral("@layout content\n\n## Título\n\nUm parágrafo curto.\n"));
    ASSERT_EQ(result.elements.size(), 2u);
    const NativeSlideElement& title = result.elements[0];
    EXPECT_EQ(title.kind, BlockKind::title);
    EXPECT_EQ(title.role, NativeSlideElement::Role::block);
    EXPECT_DOUBLE_EQ(title.frame.x(), 52);
    EXPECT_DOUBLE_EQ(title.frame.y() + title.frame.height(), 720 - 124);
    ASSERT_TRUE(title.fontSize.has_value());
    EXPECT_NEAR(*title.fontSize, 58 * 0.76, 0.01);
    const NativeSlideElement& paragraph = result.elements[1];
    EXPECT_FALSE(paragraph.fontSize.has_value());
    // 18 points below the title.
    EXPECT_NEAR(title.frame.y() - (paragraph.frame.y() + paragraph.frame.height()), 18, 0.01);
}

TEST(SlideRender, LinksGetAreasAndAnchorTargets) {
    const QString deck = QStringLiteral(
        "@layout content\n\n# Links\n\nVeja [a intro](#intro), [o café](#caf%C3%A9), "
        "[nada](#nenhum) e [o site](https://example.com).\n\n---\n\n"
        "# Intro <a id='intro'></a>\n\n---\n\n# Café <a name=\"café\"></a>\n");
    const NativeSlideRenderResult result = renderSlide(deck);
    ASSERT_EQ(result.links.size(), 4u);
    EXPECT_EQ(result.links[0].url, QStringLiteral("#intro"));
    EXPECT_EQ(result.links[0].target, 1);
    EXPECT_EQ(result.links[1].target, 2);
    EXPECT_EQ(result.links[2].target, std::nullopt);
    EXPECT_EQ(result.links[3].url, QStringLiteral("https://example.com"));
    EXPECT_EQ(result.links[3].target, std::nullopt);
    for (const NativeSlideLink& link : result.links) {
        EXPECT_GT(link.frame.width(), 10);
        EXPECT_GT(link.frame.height(), 10);
        EXPECT_TRUE(QRectF(0, 0, 1280, 720).contains(link.frame));
    }
}

TEST(SlideRender, ScreenTextureDrawsScanLinesOnlyWhenAsked) {
    const QString deck = QStringLiteral("@layout content\n\n# T\n");
    const QImage plain = renderSlide(deck, 0, 1280, Layer::composite, {}).image;
    const QImage textured = renderSlide(deck, 0, 1280, Layer::composite, {true, false, true}).image;
    const QImage overlay = renderSlide(deck, 0, 1280, Layer::composite, {true, true, false}).image;
    // Row 3 lies on a scan line (2…4), row 1 between lines; at the bottom-right corner the
    // glow is gone and no edge darkening is drawn under a bezel.
    EXPECT_EQ(plain.pixelColor(1270, 3), QColor(8, 12, 11));
    EXPECT_LT(textured.pixelColor(1270, 3).green(), textured.pixelColor(1270, 1).green() + 1);
    EXPECT_EQ(textured.pixelColor(1270, 1), QColor(8, 12, 11));
    EXPECT_EQ(overlay.pixelColor(1270, 3), overlay.pixelColor(1270, 1));
}

TEST(SlideRender, HiddenBuildStepsKeepTheirRoom) {
    const auto deck = DeckParser::parse(
        QStringLiteral("@layout content\n\nPrimeiro.\n\nSegundo.\n\nTerceiro.\n"));
    const BlockList& blocks = deck->slides.get().front()->blocks.get();
    ASSERT_EQ(blocks.size(), 3u);
    const NativeSlideRenderer renderer;
    const auto all =
        renderer.render(*deck, 0, QString(), {}, nullptr, nullptr, 640, Layer::composite, {});
    NativeSlideVisibility visibility;
    visibility.visibleBlockIDs = {blocks[0]->id, blocks[2]->id};
    const auto partial =
        renderer.render(*deck, 0, QString(), {}, &visibility, nullptr, 640, Layer::composite, {});
    ASSERT_EQ(all.elements.size(), 3u);
    ASSERT_EQ(partial.elements.size(), 2u);
    EXPECT_EQ(partial.elements[1].id, blocks[2]->id);
    EXPECT_EQ(partial.elements[1].frame, all.elements[2].frame);
}

TEST(SlideRender, KickerEmptySlidesAndCommentBlocks) {
    const NativeSlideRenderResult kicker =
        renderSlide(QStringLiteral("@layout content\n@kicker Parte um\n\n# Título\n"));
    ASSERT_EQ(kicker.elements.size(), 2u);
    const NativeSlideElement& line = kicker.elements.front();
    EXPECT_EQ(line.role, NativeSlideElement::Role::kicker);
    EXPECT_EQ(line.kind, BlockKind::raw);
    EXPECT_FALSE(line.fontSize.has_value());
    EXPECT_EQ(line.frame.x(), 52);
    EXPECT_EQ(line.frame.y() + line.frame.height(), 720 - 124);
    // The first block starts right below the kicker line.
    EXPECT_NEAR(kicker.elements[1].frame.bottom(), line.frame.top(), 0.01);

    // Centred, in two sections: kicker and content centred together, the content K below.
    const NativeSlideRenderResult centred = renderSlide(QStringLiteral(
        "@layout center\n@kicker Parte dois\n\nAntes.\n\n[.column]\n\nA\n\n[.column]\n\nB\n\n"
        "[.end-columns]\n\n[.footnote: kern(1)]\n"));
    ASSERT_EQ(centred.elements.size(), 4u);
    const QRectF centredKicker = centred.elements.front().frame;
    EXPECT_NEAR(centred.elements[1].frame.bottom(), centredKicker.top(), 0.01);
    const double contentBottom = centred.elements[2].frame.top();
    EXPECT_NEAR((720 - 124) - centredKicker.bottom(), contentBottom - (720 - 124 - 472), 0.5);
    EXPECT_EQ(centred.warnings,
              QStringList{QStringLiteral("Estilo local não suportado: footnote")});

    const NativeSlideRenderResult empty =
        renderSlide(QStringLiteral("# Um\n\n---\n\n<!-- só um comentário -->\n"), 1);
    EXPECT_TRUE(empty.elements.empty());
    EXPECT_TRUE(empty.warnings.isEmpty()) << empty.warnings.join(u'|').toStdString();
    EXPECT_EQ(empty.fit, 1);
}

std::vector<NativeSlideElement> elementsOfKind(const NativeSlideRenderResult& result,
                                               BlockKind kind) {
    std::vector<NativeSlideElement> found;
    for (const NativeSlideElement& element : result.elements) {
        if (element.kind == kind && element.role == NativeSlideElement::Role::block) {
            found.push_back(element);
        }
    }
    return found;
}

TEST(SlideRender, DisplayFormulasShareTheRoom) {
    const QString integral = QStringLiteral("$$\\int_0^1 x^2\\,dx$$\n\n");
    const QString sum = QStringLiteral("$$\\sum_{k=1}^{n} k^2$$\n\n");
    const NativeSlideRenderResult two =
        renderSlide(QStringLiteral("# Duas fórmulas\n\n") + integral + sum);
    save(two, "two-formulas.png");
    EXPECT_TRUE(two.warnings.isEmpty()) << two.warnings.join(u'|').toStdString();
    EXPECT_EQ(two.fit, 1);
    const auto formulas = elementsOfKind(two, BlockKind::raw);
    ASSERT_EQ(formulas.size(), 2u);
    for (const NativeSlideElement& formula : formulas) {
        // Each is drawn at least at the size of body text and at most twice its own.
        EXPECT_GT(formula.frame.height(), 28 + 40) << formula.frame.height();
        EXPECT_LT(formula.frame.height(), 28 + 2 * 100) << formula.frame.height();
    }
}

const NativeSlideElement* footnoteArea(const NativeSlideRenderResult& result) {
    for (const NativeSlideElement& element : result.elements) {
        if (element.role == NativeSlideElement::Role::footnotes) {
            return &element;
        }
    }
    return nullptr;
}

TEST(SlideRender, FootnotesKeepTheirSizeWhenTheContentShrinks) {
    const QString notes = QStringLiteral("Texto com nota[^a].\n\n[^a]: Uma nota de rodapé.\n");
    const NativeSlideRenderResult roomy = renderSlide(QStringLiteral("# Notas\n\n") + notes);
    const NativeSlideRenderResult crowded =
        renderSlide(QStringLiteral("# Notas\n\n") + paragraphs(20) + notes);
    save(crowded, "footnotes-autoscaled.png");
    const NativeSlideElement* full = footnoteArea(roomy);
    const NativeSlideElement* kept = footnoteArea(crowded);
    ASSERT_TRUE(full && kept);
    EXPECT_LT(crowded.fit, 0.6);
    EXPECT_NEAR(kept->frame.height(), full->frame.height(), 0.01);
    // Inside the text bounds (bottom at 124 points from the canvas bottom, within the rule
    // gap) and below every block: frames are reported from the bottom-left corner.
    EXPECT_GE(kept->frame.y(), 124 - 12 - 0.01);
    for (const NativeSlideElement& element : elementsOfKind(crowded, BlockKind::paragraph)) {
        EXPECT_GE(element.frame.y(), kept->frame.y() + kept->frame.height() - 0.01);
    }
}

TEST(SlideRender, EmojiDrawInColour) {
    const NativeSlideRenderResult result =
        renderSlide(QStringLiteral("# Emoji\n\n👩🏽‍💻 🇧🇷 🙂\n"));
    save(result, "emoji.png");
    const auto paragraphs = elementsOfKind(result, BlockKind::paragraph);
    ASSERT_EQ(paragraphs.size(), 1u);
    // Text in one colour blends only its colour with the background; the pictures bring
    // many colours of their own.
    const QRectF frame = paragraphs.front().frame;
    const int top = static_cast<int>(720 - frame.y() - frame.height());
    std::set<QRgb> colours;
    for (int y = top; y < top + static_cast<int>(frame.height()); ++y) {
        for (int x = static_cast<int>(frame.x()); x < static_cast<int>(frame.right()); ++x) {
            colours.insert(result.image.pixel(x, y) & 0xF0F0F0);
        }
    }
    EXPECT_GT(colours.size(), 150u);
}

TEST(SlideRender, RepresentativeSlides) {
    const QString deck = QStringLiteral(
        "---\ntitle: Amostra\naccent: #FFB000\n---\n\n"
        "@kicker Capítulo um\n\n# Apresentações em texto\n\nUm subtítulo com *ênfase* e "
        "**força**.\n\n"
        "---\n\n@layout content\n\n## Duas colunas\n\n[.column]\n\n### Esquerda\n\n"
        "Texto da coluna da esquerda, com [um link](https://example.com) e `código`.\n\n"
        "[.column: 40%]\n\n### Direita\n\n[dim]Texto esmaecido[/dim] e texto normal \"entre "
        "aspas\" -- "
        "com travessão.\n\n[.end-columns]\n\nUm parágrafo depois das colunas.\n\n"
        "---\n\n@layout quote\n\n> A simplicidade é o último grau de sofisticação.\n\n— "
        "Leonardo\n\n"
        "---\n\n@layout content\n\n# [fit] Ajuste\n\n#### Um título de nível quatro\n\n"
        "Parágrafo com texto suficiente para quebrar em mais de uma linha, de modo que a "
        "quebra de linhas por palavras fique visível na imagem gerada pelo teste.\n\n---\n\n"
        "# 2 — Segunda parte\n\n---\n\n@background #F4F1E8\n@accent #B03A2E\n@kicker Claro\n\n"
        "## Um slide claro\n\nTexto **forte**, *ênfase* e ~~riscado~~ sobre fundo claro.\n");
    const char* names[] = {"cover.png",          "columns.png", "quote.png",
                           "fitted-heading.png", "section.png", "light.png"};
    for (int i = 0; i < 6; ++i) {
        const NativeSlideRenderResult result =
            renderSlide(deck, i, 1280, Layer::composite, {true, false, false});
        EXPECT_TRUE(result.warnings.isEmpty()) << i << result.warnings.join(u'|').toStdString();
        save(result, names[i]);
    }
}

// Autoscale shrinks a slide until it fits: what it then draws is whole, and the slide is not
// told it overflows, whatever rounding the shrinking leaves.
TEST(SlideRender, AnAutoscaledSlideIsNotToldItOverflows) {
    for (int count = 7; count <= 16; ++count) {
        QString items;
        for (int i = 1; i <= count; ++i) {
            items += QStringLiteral("%1. Item %1\n").arg(i);
        }
        for (const QString& kicker : {QString(), QStringLiteral("@kicker Aula\n\n")}) {
            const NativeSlideRenderResult result =
                renderSlide(kicker + QStringLiteral("## Passos\n\n") + items);
            EXPECT_LT(result.fit, 1) << count;
            EXPECT_FALSE(result.warnings.contains(
                QStringLiteral("Conteúdo excede a área visível do slide.")))
                << count << " items";
            for (const NativeSlideElement& element : result.elements) {
                EXPECT_GE(element.frame.y(), 720 - 596.5) << count << " items";
            }
        }
    }
}

// A deck of every block of the dialect, each slide whole on its canvas: none is told it
// overflows or holds too much.
TEST(SlideRender, SlidesDrawnWholeAreNotWarnedOfOverflow) {
    QFile file(QString::fromStdString(testing::fixturePath("every-block.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto deck = DeckParser::parse(QString::fromUtf8(file.readAll()));
    const int count = static_cast<int>(deck->slides.get().size());
    ASSERT_EQ(count, 25);
    for (int i = 0; i < count; ++i) {
        const NativeSlideRenderResult result = NativeSlideRenderer().render(
            *deck, i, QString(), {}, nullptr, nullptr, 1280, Layer::composite, {});
        save(result, "every-block-" + std::to_string(i + 1) + ".png");
        EXPECT_TRUE(result.warnings.isEmpty())
            << "slide " << i + 1 << ": " << result.warnings.join(u'|').toStdString();
        // The cover's title, four lines at the cover's size, is shrunk a little to fit.
        EXPECT_GE(result.fit, 0.72) << "slide " << i + 1;
        for (const NativeSlideElement& element : result.elements) {
            EXPECT_TRUE(QRectF(0, 0, 1280, 720).contains(element.frame)) << "slide " << i + 1;
        }
    }
}

}  // namespace
}  // namespace lumora
