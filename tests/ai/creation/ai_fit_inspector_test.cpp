#include "ai/creation/ai_fit_inspector.h"

#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace lumora {
namespace {

QString paragraphs(int count, int words) {
    QStringList blocks;
    for (int i = 0; i < count; ++i) {
        QStringList text;
        for (int w = 0; w < words; ++w) {
            text << QStringLiteral("palavra%1").arg(w);
        }
        blocks << QStringLiteral("Parágrafo %1: ").arg(i + 1) + text.join(u' ');
    }
    return blocks.join(QStringLiteral("\n\n"));
}

// A roomy slide, a crowded one, and one whose title holds a word too long for its line.
QString measuredDeck() {
    return QStringLiteral("# Abertura\n\nUma frase curta.\n\n---\n\n# Muito texto\n\n") +
           paragraphs(8, 60) +
           QStringLiteral(
               "\n\n---\n\n# Pneumoultramicroscopicossilicovulcanoconiótico\n\n"
               "Pouco texto.\n");
}

std::vector<QStringList> slideBlockTexts(const QString& markdown) {
    std::vector<QStringList> slides;
    const auto deck = DeckParser::parse(markdown);
    for (const auto& slide : deck->slides.peek()) {
        QStringList texts;
        for (const auto& block : slide->blocks.peek()) {
            texts << block->plainText();
        }
        slides.push_back(texts);
    }
    return slides;
}

TEST(AIFitFindingTest, MessagesRoundHalvesAwayAndNameTheDetail) {
    struct Case {
        int index;
        double ratio;
        bool shrunk;
        const char* message;
    };
    const Case cases[] = {
        {2, 0.65, false, "Slide 3: muito conteúdo, reduzido a 65% para caber."},
        {0, 0.85, true,
         "Slide 1: conteúdo denso, reduzido a 85% para caber; o título também foi reduzido."},
        {4, 1.0, true, "Slide 5: título longo, reduzido para caber na linha."},
        {0, 0.675, false, "Slide 1: muito conteúdo, reduzido a 68% para caber."},
        {0, 0.665, false, "Slide 1: muito conteúdo, reduzido a 67% para caber."},
        // Stored a hair below 57.5 once multiplied; read as the decimal written.
        {0, 0.575, false, "Slide 1: muito conteúdo, reduzido a 58% para caber."},
        {0, 0.72, false, "Slide 1: conteúdo denso, reduzido a 72% para caber."},
        {0, 0.7199, false, "Slide 1: muito conteúdo, reduzido a 72% para caber."},
    };
    for (const Case& c : cases) {
        const AIFitFinding finding{c.index, QStringLiteral("x"), c.ratio, c.shrunk};
        EXPECT_EQ(finding.message(), QString::fromUtf8(c.message)) << c.ratio;
    }
    EXPECT_FALSE((AIFitFinding{0, {}, 0.72, false}).isCrowded());
    EXPECT_TRUE((AIFitFinding{0, {}, 0.7199, false}).isCrowded());
    EXPECT_EQ(AIFitInspector::crowdedIndices(
                  {{1, {}, 0.8, false}, {3, {}, 0.5, true}, {6, {}, 0.71, false}}),
              (std::set<int>{3, 6}));
}

TEST(AIFitInspectorTest, ReportsCrowdedSlidesAndShrunkTitlesOnly) {
    const auto findings = AIFitInspector::inspect(measuredDeck(), {});
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].slideIndex, 1);
    EXPECT_EQ(findings[0].title, QStringLiteral("Muito texto"));
    EXPECT_LT(findings[0].ratio, AIFitInspector::kCrowdedThreshold);
    EXPECT_EQ(findings[1].slideIndex, 2);
    EXPECT_TRUE(findings[1].shrunkTitle);
    EXPECT_GE(findings[1].ratio, 1.0);
    EXPECT_EQ(findings[1].message(),
              QStringLiteral("Slide 3: título longo, reduzido para caber na linha."));
}

TEST(AIFitInspectorTest, StepwiseInspectionAgreesAndCancellationStopsBeforeASlide) {
    AIFitInspector::Inspection inspection(measuredDeck(), {});
    EXPECT_EQ(inspection.slideCount(), 3);
    while (!inspection.finished()) {
        inspection.measureNext();
    }
    EXPECT_EQ(inspection.findings(), AIFitInspector::inspect(measuredDeck(), {}));

    CancellationSource source;
    source.cancel();
    EXPECT_THROW(AIFitInspector::inspect(measuredDeck(), {}, source.token()), CancellationError);
}

TEST(AIFitInspectorTest, SplitKeepsTheLargerHalfAndContinuesWithTheRest) {
    const QString markdown = QStringLiteral(
        "# Abertura\n\nTexto.\n\n---\n\n@layout content\n\n# Dados\n\nA\n\nB\n\nC\n\nD\n\nE\n\n"
        "^ Nota do slide.\n");
    const QString split = AIFitInspector::relieve(markdown, {1, 7});
    const auto deck = DeckParser::parse(split);
    ASSERT_EQ(deck->slides.peek().size(), 3u);
    EXPECT_EQ(slideBlockTexts(split),
              (std::vector<QStringList>{
                  {QStringLiteral("Abertura"), QStringLiteral("Texto.")},
                  {QStringLiteral("Dados"), QStringLiteral("A"), QStringLiteral("B"),
                   QStringLiteral("C")},
                  {QStringLiteral("Dados — continuação"), QStringLiteral("D"), QStringLiteral("E")},
              }));
    const Slide& first = *deck->slides.peek()[1];
    const Slide& continued = *deck->slides.peek()[2];
    EXPECT_EQ(continued.layout.peek(), first.layout.peek());
    EXPECT_TRUE(first.layout.peek().has_value());
    EXPECT_EQ(continued.notes.peek(), first.notes.peek());
    EXPECT_FALSE(first.notes.peek().isEmpty());
    // The untouched slide keeps its text byte for byte.
    EXPECT_TRUE(split.startsWith(QStringLiteral("# Abertura\n\nTexto.\n")));
}

TEST(AIFitInspectorTest, NeighbouringSplitsKeepTheirOrder) {
    const QString markdown =
        QStringLiteral("# Um\n\nx\n\n---\n\n# Dois\n\na\n\nb\n\n---\n\n# Três\n\nc\n\nd\n\ne\n");
    EXPECT_EQ(slideBlockTexts(AIFitInspector::relieve(markdown, {1, 2})),
              (std::vector<QStringList>{
                  {QStringLiteral("Um"), QStringLiteral("x")},
                  {QStringLiteral("Dois"), QStringLiteral("a")},
                  {QStringLiteral("Dois — continuação"), QStringLiteral("b")},
                  {QStringLiteral("Três"), QStringLiteral("c"), QStringLiteral("d")},
                  {QStringLiteral("Três — continuação"), QStringLiteral("e")},
              }));
}

TEST(AIFitInspectorTest, ContinuationOfASlideWithoutTitleTakesItsDisplayTitle) {
    // No title block: the display title (its first heading here) names the continuation.
    const QString untitled =
        AIFitInspector::relieve(QStringLiteral("### Seção\n\nprimeiro\n\nsegundo\n"), {0});
    const auto slides = slideBlockTexts(untitled);
    ASSERT_EQ(slides.size(), 2u);
    EXPECT_EQ(slides[1].value(0), QStringLiteral("Seção — continuação"));
}

// Draws the crowded slide before the split and both halves after it, for a look.
TEST(AIFitInspectorTest, SplitSlidesFitBetterThanTheCrowdedOne) {
    const QString crowded =
        QStringLiteral("# Muito texto\n\n") + paragraphs(6, 45) + QStringLiteral("\n");
    const QString split = AIFitInspector::relieve(crowded, {0});
    const auto before = AIFitInspector::inspect(crowded, {});
    const auto after = AIFitInspector::inspect(split, {});
    ASSERT_EQ(before.size(), 1u);
    EXPECT_TRUE(before[0].isCrowded());
    EXPECT_TRUE(after.empty() || after[0].ratio > before[0].ratio);

    QDir().mkpath(QStringLiteral(LUMORA_TEST_OUTPUT));
    const NativeSlideRenderer renderer;
    const auto draw = [&](const QString& markdown, int index, const QString& name) {
        const auto deck = DeckParser::parse(markdown);
        const auto result = renderer.render(*deck, index, {}, {}, nullptr, nullptr, 1280,
                                            NativeSlideRenderer::Layer::composite, {});
        EXPECT_TRUE(result.image.save(QStringLiteral(LUMORA_TEST_OUTPUT "/") + name));
    };
    draw(crowded, 0, QStringLiteral("crowded-before.png"));
    draw(split, 0, QStringLiteral("crowded-after-1.png"));
    draw(split, 1, QStringLiteral("crowded-after-2.png"));
}

TEST(AIFitInspectorTest, SlidesWithFewerThanTwoContentBlocksStayWhole) {
    const QString markdown =
        QStringLiteral("# Tabela\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n---\n\n# Só título\n");
    EXPECT_EQ(AIFitInspector::relieve(markdown, {0, 1, -1, 5}), markdown);
}

}  // namespace
}  // namespace lumora
