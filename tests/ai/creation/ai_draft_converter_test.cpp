#include "ai/creation/ai_draft_converter.h"

#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"
#include "platform/ai_error.h"
#include "render/text/block_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

using Kind = AIDraft::ContentBlock::Kind;

AISource source(const QString& id, const QString& title, const QString& location,
                QStringList warnings = {}) {
    AISource made;
    made.id = id;
    made.title = title;
    made.parts = {AISourcePart{id + QStringLiteral("-1"), location, QStringLiteral("Trecho.")}};
    made.warnings = std::move(warnings);
    return made;
}

AIGenerationRequest request(int slides, std::vector<AISource> sources) {
    AIGenerationRequest made;
    made.brief.topic = QStringLiteral("Energia solar");
    made.brief.audience = QStringLiteral("Estudantes");
    made.brief.objective = QStringLiteral("Explicar o básico");
    made.brief.slideCount = slides;
    made.sources = std::move(sources);
    return made;
}

AIDraft::ContentBlock paragraph(const QString& text) {
    return {Kind::paragraph, text, {}, {}};
}

// A draft of `count` content slides, each citing `cited` (nothing when empty).
AIDraft draft(int count, const QStringList& cited) {
    AIDraft made;
    made.title = QStringLiteral("# Título do deck ![x](y)");
    for (int i = 0; i < count; ++i) {
        made.slides.push_back({QStringLiteral("Slide %1").arg(i + 1),
                               QStringLiteral("content"),
                               {paragraph(QStringLiteral("Texto %1.").arg(i + 1))},
                               QStringLiteral("  nota \n"),
                               cited});
    }
    return made;
}

QString errorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const AIError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

TEST(AIDraftConverter, EscapesLinesThatWouldBecomeMarkup) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"# x", "\\# x"},
        {"  > y", "  \\> y"},
        {"`code`", "\\`code`"},
        {"---", "\\---"},
        {"***", "\\***"},
        {"-", "\\-"},
        {"- item", "\\- item"},
        {"+ item", "\\+ item"},
        {"12. a", "12\\. a"},
        {"٣. a", "٣\\. a"},
        {"-x", "-x"},
        {"+1", "+1"},
        {"-*-", "-*-"},
        {"— travessão", "— travessão"},
        {"12) a", "12) a"},
        {"12 a", "12 a"},
        {"\t# x", "\t\\# x"},
        {"@eck", "\\@eck"},
        {" @layout cover", " \\@layout cover"},
        {"^ nota", "\\^ nota"},
        {"~~~", "\\~~~"},
        {"~5 min", "~5 min"},
        {"a @b ^c", "a @b ^c"},
        {"$$ E = mc^2 $$", "\\$$ E = mc^2 $$"},
        {" $$", " \\$$"},
        {"$5 e $$", "$5 e $$"},
        {"[^1]: Fonte", "\\[^1]: Fonte"},
        {"[^nota]:", "\\[^nota]:"},
        {"[^1] ainda é texto", "[^1] ainda é texto"},
        {"[^]: x", "[^]: x"},
        {"<!-- nota -->", "<\\!-\\- nota -->"},
        {"veja <!-- isto", "veja <\\!-\\- isto"},
        {"<!- x <!", "<!- x <!"},
        {"![a](b)", "\\!\\[a](b)"},
        {"veja ![a](b) e [.column]", "veja \\!\\[a](b) e \\[.column]"},
        {"![.x", "\\!\\[.x"},
        {"", ""},
        {"   ", "   "},
        {"a\n# b", "a\n# b"},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(AIDraftConverter::escaped(line), expected) << line.toStdString();
    }
}

TEST(AIDraftConverter, EscapedLinesReadBackAsTheirTextOnTheSlide) {
    const QStringList generated{QStringLiteral("$$ E = mc^2 $$"),
                                QStringLiteral("[^1]: Fonte da informação"),
                                QStringLiteral("<!-- sem fechamento"),
                                QStringLiteral("@layout cover"), QStringLiteral("~~~")};
    AIDraft composed = draft(3, {});
    composed.slides[0].blocks = {paragraph(generated[0]), paragraph(generated[1]),
                                 paragraph(generated[2])};
    composed.slides[1].blocks = {paragraph(generated[3]), paragraph(generated[4])};
    const auto deck =
        DeckParser::parse(AIDraftConverter::markdown(composed, request(3, {}), {}, std::nullopt));
    const SlideList& slides = deck->slides.get();
    ASSERT_EQ(slides.size(), 3u) << "no generated line hides the slides after it";
    QStringList shown;
    for (std::size_t i = 0; i < 2; ++i) {
        for (const auto& block : slides[i]->blocks.get()) {
            if (block->kind.get() == BlockKind::title) {
                continue;
            }
            EXPECT_EQ(block->kind.get(), BlockKind::paragraph) << block->text.get().toStdString();
            shown.append(NativeTextBlocks::textLayout(*block, NativeSlideAppearance(), 58, 1000)
                             .text.text());
        }
    }
    EXPECT_EQ(shown, generated);
    EXPECT_EQ(slides[2]->blocks.get().back()->text.get(), QStringLiteral("Texto 3."));
}

TEST(AIDraftConverter, BuildsTheDeckWithEscapedTextAndCitedNotes) {
    const AISource article =
        source(QStringLiteral("a"), QStringLiteral("Artigo"), QStringLiteral("Introdução"));
    const AISource page =
        source(QStringLiteral("w"), QStringLiteral("Página"), QStringLiteral("Seção 2"),
               {QStringLiteral("Trechos não conferidos na página de origem.")});
    // Same id as the imported article: ignored, so "a-1" keeps the article's citation.
    const AISource shadow =
        source(QStringLiteral("a"), QStringLiteral("Outro"), QStringLiteral("Outro lugar"));
    const AISource twin =
        source(QStringLiteral("t"), QStringLiteral("Artigo"), QStringLiteral("Introdução"));

    AIDraft composed = draft(3, {QStringLiteral("w-1"), QStringLiteral("a-1"),
                                 QStringLiteral("w-1"), QStringLiteral("t-1")});
    composed.slides[0].layout = QStringLiteral("cover");
    composed.slides[0].title = QStringLiteral("# Abertura");
    composed.slides[1].blocks = {
        paragraph(QStringLiteral("  > citação falsa")),
        {Kind::bullets, {}, {QStringLiteral("- um"), QStringLiteral("12. dois")}, {}},
        {Kind::code, QStringLiteral("# comentário\r\n![x](y)"), {}, QStringLiteral("c++")},
    };
    composed.slides[2].notes.clear();

    const QString text = AIDraftConverter::markdown(composed, request(3, {article, twin}),
                                                    {shadow, page}, std::nullopt);
    const auto deck = DeckParser::parse(text);
    EXPECT_EQ(deck->firstValue(QStringLiteral("title")), QStringLiteral("# Título do deck ![x](y)"))
        << "the deck title is a header value, never escaped";
    EXPECT_EQ(deck->firstValue(QStringLiteral("accent")), QStringLiteral("#2DD4A8"));

    const SlideList& slides = deck->slides.get();
    ASSERT_EQ(slides.size(), 3u);
    EXPECT_EQ(slides[0]->layout.get(), SlideLayout::cover);
    EXPECT_EQ(slides[0]->blocks.get().front()->kind.get(), BlockKind::title);
    EXPECT_EQ(slides[0]->blocks.get().front()->text.get(), QStringLiteral("\\# Abertura"));

    const BlockList& blocks = slides[1]->blocks.get();
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[1]->kind.get(), BlockKind::paragraph);
    EXPECT_EQ(blocks[2]->kind.get(), BlockKind::bullets);
    ASSERT_EQ(blocks[2]->items.get().size(), 2u);
    EXPECT_EQ(blocks[3]->kind.get(), BlockKind::code);
    EXPECT_EQ(blocks[3]->language.get(), QStringLiteral("c++"));
    EXPECT_TRUE(text.contains(QStringLiteral("# comentário"))) << "code is kept as written";

    const QString sources =
        QStringLiteral("Fontes: Página — Seção 2 (não conferido); Artigo — Introdução");
    EXPECT_EQ(slides[0]->notes.get(), QStringLiteral("nota\n") + sources);
    EXPECT_EQ(slides[2]->notes.get(), sources);
}

TEST(AIDraftConverter, WithoutMaterialNotesSayTheDeckCameFromTheBrief) {
    AIDraft composed = draft(3, {});
    composed.slides[1].notes.clear();
    const auto deck =
        DeckParser::parse(AIDraftConverter::markdown(composed, request(3, {}), {}, std::nullopt));
    const QString sentence = QStringLiteral(
        "Sem material de origem: gerado a partir do briefing. Confira os fatos antes de "
        "apresentar.");
    EXPECT_EQ(deck->slides.get()[0]->notes.get(), QStringLiteral("nota\n") + sentence);
    EXPECT_EQ(deck->slides.get()[1]->notes.get(), sentence);
}

TEST(AIDraftConverter, VisualsJoinTheirSlideAfterTheContent) {
    AIDraft composed = draft(3, {});
    AIGeneratedVisual visual;
    visual.id = QStringLiteral("v1");
    visual.slideIndex = 2;
    visual.format = AIGeneratedVisual::Format::mermaid;
    visual.source = QStringLiteral("graph TD\nA-->B");
    visual.prompt = QStringLiteral("um fluxo");
    composed.slides[2].blocks.assign(3, paragraph(QStringLiteral("x")));
    composed.visuals = {visual};

    const auto deck =
        DeckParser::parse(AIDraftConverter::markdown(composed, request(3, {}), {}, std::nullopt));
    const BlockList& blocks = deck->slides.get()[2]->blocks.get();
    ASSERT_EQ(blocks.size(), 5u) << "a visual does not count against the three blocks";
    EXPECT_EQ(blocks.back()->kind.get(), BlockKind::mermaid);
}

TEST(AIDraftConverter, RefusesWhatBreaksTheLimits) {
    const QString format =
        QStringLiteral("A resposta do serviço não corresponde ao formato desta versão do Lumora.");
    const QString content =
        QStringLiteral("O slide 2 contém conteúdo ou referências incompatíveis.");
    const QString limits = QStringLiteral("O slide 2 ultrapassa os limites de composição.");
    const QStringList cited{QStringLiteral("a-1")};
    const std::vector<AISource> material{
        source(QStringLiteral("a"), QStringLiteral("Artigo"), QStringLiteral("Introdução"))};

    AIGeneratedVisual visual;
    visual.id = QStringLiteral("v");
    visual.format = AIGeneratedVisual::Format::mermaid;
    visual.source = QStringLiteral("graph TD\nA-->B");
    visual.prompt = QStringLiteral("p");

    struct Case {
        const char* name;
        std::function<void(AIDraft&)> change;
        QString error;
        bool withMaterial = true;
    };
    const std::vector<Case> cases = {
        {"schema 2", [](AIDraft& d) { d.schemaVersion = 2; }, format},
        {"fewer slides", [](AIDraft& d) { d.slides.pop_back(); }, format},
        {"two-line title", [](AIDraft& d) { d.title = QStringLiteral("a\u2028b"); }, format},
        {"four visuals",
         [&](AIDraft& d) {
             for (int i = 0; i < 4; ++i) {
                 d.visuals.push_back(visual);
                 d.visuals.back().id = QString::number(i);
             }
         },
         format},
        {"same visual id",
         [&](AIDraft& d) {
             d.visuals = {visual, visual};
         },
         format},
        {"visual past the end",
         [&](AIDraft& d) {
             d.visuals = {visual};
             d.visuals[0].slideIndex = 3;
         },
         format},
        {"visual before the start",
         [&](AIDraft& d) {
             d.visuals = {visual};
             d.visuals[0].slideIndex = -1;
         },
         format},
        {"four blocks", [](AIDraft& d) { d.slides[1].blocks.assign(4, paragraph("x")); }, content},
        {"notes 3001", [](AIDraft& d) { d.slides[1].notes = QString(3001, u'n'); }, content},
        {"layout in capitals", [](AIDraft& d) { d.slides[1].layout = "Content"; }, content},
        {"blank title", [](AIDraft& d) { d.slides[1].title = " \t"; }, content},
        {"cites nothing", [](AIDraft& d) { d.slides[1].sourceIds.clear(); }, content},
        {"cites an unknown part", [](AIDraft& d) { d.slides[1].sourceIds = {"z-1"}; }, content},
        {"cites without material", [](AIDraft& d) { d.slides[1].sourceIds = {"a-1"}; }, content,
         false},
        {"paragraph 501", [](AIDraft& d) { d.slides[1].blocks = {paragraph(QString(501, u'p'))}; },
         limits},
        {"paragraph with a CR", [](AIDraft& d) { d.slides[1].blocks = {paragraph("a\r---")}; },
         limits},
        {"six items",
         [](AIDraft& d) {
             d.slides[1].blocks = {{Kind::bullets, {}, QStringList(6, "i"), {}}};
         },
         limits},
        {"empty list",
         [](AIDraft& d) {
             d.slides[1].blocks = {{Kind::numbered, {}, {}, {}}};
         },
         limits},
        {"code of 41 lines",
         [](AIDraft& d) {
             d.slides[1].blocks = {{Kind::code, QStringList(41, "x").join('\n'), {}, {}}};
         },
         limits},
        {"code language with a space",
         [](AIDraft& d) {
             d.slides[1].blocks = {{Kind::code, "x", {}, "c sharp"}};
         },
         limits},
    };
    for (const Case& test : cases) {
        AIDraft composed = draft(3, test.withMaterial ? cited : QStringList());
        test.change(composed);
        EXPECT_EQ(errorOf([&] {
                      AIDraftConverter::markdown(
                          composed,
                          request(3, test.withMaterial ? material : std::vector<AISource>()), {},
                          std::nullopt);
                  }),
                  test.error)
            << test.name;
    }

    // Accepted at the limits: 40 code lines with CR LF endings, 500 characters counted as
    // people count them (an accented letter written as two code points is one).
    AIDraft edge = draft(3, cited);
    edge.slides[1].blocks = {
        {Kind::code, QStringList(40, "x").join(QStringLiteral("\r\n")), {}, QStringLiteral("c#")},
        paragraph(QString(QStringLiteral("e\u0301")).repeated(500))};
    EXPECT_NO_THROW(AIDraftConverter::markdown(edge, request(3, material), {}, std::nullopt));
}

}  // namespace
}  // namespace lumora
