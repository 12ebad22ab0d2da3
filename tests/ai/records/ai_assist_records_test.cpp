#include "ai/records/ai_assist_reply.h"
#include "ai/records/ai_assist_request.h"

#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_revision.h"
#include "deck/render_report.h"
#include "deck/slide.h"
#include "platform/ai_error.h"
#include "tests/ai/records/record_coding.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::decoded;
using testing::encoded;
using Scope = AIAssistRequest::Scope;

std::shared_ptr<Deck> deckOf(int slides, const QString& body = QString()) {
    QStringList parts;
    for (int i = 0; i < slides; ++i) {
        parts.append(QStringLiteral("# Slide %1\n\n").arg(i) + body);
    }
    return DeckParser::parse(parts.join(QStringLiteral("\n\n---\n\n")));
}

std::vector<std::int64_t> indices(const std::vector<AIAssistRequest::Slide>& slides) {
    std::vector<std::int64_t> result;
    for (const auto& slide : slides) {
        result.push_back(slide.index);
    }
    return result;
}

TEST(AIAssistRequest, ScopesReachTheFocusAndItsNeighbours) {
    const auto ten = deckOf(10);
    const struct {
        Scope scope;
        std::int64_t focus;
        std::vector<std::int64_t> expected;
    } cases[] = {
        {Scope::slide, 3, {3}},
        {Scope::section, 0, {0, 1, 2}},
        {Scope::section, 9, {7, 8, 9}},
        {Scope::section, 5, {3, 4, 5, 6, 7}},
        {Scope::section, 11, {9}},
        {Scope::deck, 42, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // A focus outside the deck reaches nothing, never a backwards range.
        {Scope::slide, 10, {}},
        {Scope::slide, -1, {}},
        {Scope::section, 13, {}},
        {Scope::section, 40, {}},
        {Scope::section, -1, {}},
        {Scope::section, -9, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(indices(AIAssistRequest::slidesOf(*ten, c.scope, c.focus, {})), c.expected)
            << int(c.scope) << " " << c.focus;
    }
    EXPECT_TRUE(AIAssistRequest::slidesOf(*deckOf(4), Scope::slide, 4, {}).empty());
    EXPECT_EQ(AIAssistRequest::slidesOf(*deckOf(70), Scope::deck, 0, {}).size(), 70u);
}

TEST(AIAssistRequest, SlidesAreCutToTheirBounds) {
    const QString accented = QStringLiteral("e\u0301");
    QString body;
    for (int i = 0; i < 14; ++i) {
        body += QStringLiteral("Parágrafo %1\n\n").arg(i);
    }
    QStringList items;
    for (int i = 0; i < 25; ++i) {
        items.append(QStringLiteral("- item %1").arg(i));
    }
    const auto deck = deckOf(1, body + items.join(u'\n'));
    Slide& slide = *deck->slides.get()[0];
    slide.blocks.get()[1]->text.set(accented.repeated(2500));
    slide.notes.set(QString(3500, u'n'));

    const auto slides = AIAssistRequest::slidesOf(*deck, Scope::slide, 0, {});
    ASSERT_EQ(slides.size(), 1u);
    const AIAssistRequest::Slide& request = slides[0];
    ASSERT_EQ(request.blocks.size(), 12u);
    EXPECT_EQ(request.blocks[0].kind, QStringLiteral("title"));
    EXPECT_EQ(request.blocks[1].text, accented.repeated(2000));
    EXPECT_EQ(request.blocks[11].index, 11);
    EXPECT_EQ(request.notes.size(), 3000);
    EXPECT_EQ(request.title, QStringLiteral("Slide 0"));
    EXPECT_EQ(request.anchor, DeckRevision::anchor(slide));
    EXPECT_FALSE(request.fit);
    EXPECT_FALSE(request.titleShrunk);

    // A list of 25 items sends its first 20; a heading counts as "other".
    const auto listDeck = deckOf(1, QStringLiteral("### Seção\n\n") + items.join(u'\n'));
    const auto listSlide = AIAssistRequest::slidesOf(*listDeck, Scope::deck, 0, {})[0];
    EXPECT_EQ(listSlide.blocks[1].kind, QStringLiteral("other"));
    EXPECT_EQ(listSlide.blocks[1].text, QStringLiteral("Seção"));
    EXPECT_EQ(listSlide.blocks[2].kind, QStringLiteral("bullets"));
    ASSERT_EQ(listSlide.blocks[2].items.size(), 20);
    EXPECT_EQ(listSlide.blocks[2].items[19], QStringLiteral("item 19"));
}

TEST(AIAssistRequest, MeasurementsAndAnchorsFollowTheSlides) {
    const auto deck = deckOf(3, QStringLiteral("Texto"));
    SlideSummary first;
    first.id = 1;
    first.titleShrunk = true;
    SlideSummary later;
    later.id = 1;
    later.fit = 0.5;
    SlideSummary fitted;
    fitted.id = 2;
    fitted.fit = 0.75;
    const auto slides = AIAssistRequest::slidesOf(*deck, Scope::deck, 0, {first, later, fitted});
    EXPECT_FALSE(slides[0].fit);
    EXPECT_EQ(slides[1].fit, 1.0);
    EXPECT_TRUE(slides[1].titleShrunk);
    EXPECT_EQ(slides[2].fit, 0.75);
    EXPECT_FALSE(slides[2].titleShrunk);
    EXPECT_FALSE(encoded(slides[0]).contains("\"fit\""));
    EXPECT_TRUE(encoded(slides[0]).contains(R"("title_shrunk":false)"));

    // Editing one block changes its anchor and the slide's, not its neighbours'.
    const auto before = slides[1];
    deck->slides.get()[1]->blocks.get()[1]->text.set(QStringLiteral("Outro"));
    const auto after = AIAssistRequest::slidesOf(*deck, Scope::slide, 1, {})[0];
    EXPECT_NE(after.anchor, before.anchor);
    EXPECT_NE(after.blocks[1].anchor, before.blocks[1].anchor);
    EXPECT_EQ(after.blocks[0].anchor, before.blocks[0].anchor);
    EXPECT_EQ(slides[0].blocks[1].anchor, slides[2].blocks[1].anchor);
}

TEST(AIAssistRequest, CodesOptionalKeysOnlyWhenPresent) {
    AIAssistRequest request;
    request.revision = QStringLiteral("0123456789abcdef01234567");
    request.scope = Scope::deck;
    request.question = QStringLiteral("Revise");
    EXPECT_EQ(encoded(request),
              R"({"editorial_issues":[],"history":[],"question":"Revise",)"
              R"("revision":"0123456789abcdef01234567","schema_version":1,"scope":"deck",)"
              R"("slides":[],"sources":[]})");
    request.focus = 2;
    request.history = {{AIAssistRequest::Turn::Role::assistant, QStringLiteral("Oi")}};
    request.editorialIssues = {{QStringLiteral("e1"), 2, QStringLiteral("Longo")}};
    EXPECT_EQ(decoded<AIAssistRequest>(encoded(request)), request);
    EXPECT_FALSE(decoded<AIAssistRequest>(
        R"({"schema_version":1,"revision":"r","scope":"chapter","question":"q","slides":[]})"));
}

const QByteArray kChange =
    R"({"kind":"text","address":{"slide":3,"anchor":"abc"},"reason":"r","text":"t",)"
    R"("items":[],"notes":""})";

TEST(AIAssistReply, ReadsChangesWithTheirAddresses) {
    const auto bare = decoded<AIAssistReply>(R"({"answer":"ok"})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->conversation.isEmpty());
    EXPECT_FALSE(bare->changes);
    EXPECT_TRUE(bare->visuals.empty());
    EXPECT_FALSE(decoded<AIAssistReply>(R"({"conversation":"c"})"));

    const auto empty = decoded<AIAssistReply>(
        R"({"answer":"ok","changes":{"revision":"r","summary":"s","changes":[]}})");
    ASSERT_TRUE(empty && empty->changes);
    EXPECT_TRUE(empty->changes->changes.empty());

    const auto reply = decoded<AIAssistReply>(
        R"({"answer":"ok","changes":{"revision":"r","summary":"s","changes":[)" + kChange + "]}}");
    ASSERT_TRUE(reply && reply->changes);
    const AIAssistReply::Change& change = reply->changes->changes[0];
    EXPECT_EQ(change.id(), QStringLiteral("3--1-abc"));
    EXPECT_TRUE(change.editorialIssueIds.isEmpty());
    EXPECT_EQ(decoded<AIAssistReply>(encoded(*reply)), reply);

    for (const char* key : {R"("text":"t",)", R"("items":[],)", R"("reason":"r",)"}) {
        QByteArray missing = kChange;
        missing.replace(key, "");
        EXPECT_FALSE(decoded<AIAssistReply>(
            R"({"answer":"ok","changes":{"revision":"r","summary":"s","changes":[)" + missing +
            "]}}"))
            << key;
    }
}

AIGeneratedVisual diagram(const QString& id) {
    return {id,
            0,
            AIGeneratedVisual::Format::mermaid,
            QStringLiteral("graph TD; A-->B"),
            std::nullopt,
            std::nullopt,
            QStringLiteral("fluxo")};
}

QString visualFailure(const AIGeneratedVisual& visual) {
    try {
        visual.validate();
    } catch (const AIError& error) {
        return error.localizedDescription();
    }
    return {};
}

TEST(AIGeneratedVisual, ValidationNamesWhatIsWrong) {
    const QString invalid = QStringLiteral("O serviço retornou um recurso visual inválido.");
    const QString badDiagram = QStringLiteral("O serviço retornou um diagrama inválido.");
    const QString badImage = QStringLiteral("O serviço retornou uma imagem inválida.");
    const struct {
        const char* name;
        std::function<void(AIGeneratedVisual&)> change;
        QString sentence;
    } cases[] = {
        {"valid", [](AIGeneratedVisual&) {}, {}},
        {"slide 199", [](AIGeneratedVisual& v) { v.slideIndex = 199; }, {}},
        {"slide 200", [](AIGeneratedVisual& v) { v.slideIndex = 200; }, invalid},
        {"slide -1", [](AIGeneratedVisual& v) { v.slideIndex = -1; }, invalid},
        {"id of 80", [](AIGeneratedVisual& v) { v.id = QString(80, u'i'); }, {}},
        {"id of 81", [](AIGeneratedVisual& v) { v.id = QString(81, u'i'); }, invalid},
        {"empty id", [](AIGeneratedVisual& v) { v.id.clear(); }, invalid},
        {"blank prompt", [](AIGeneratedVisual& v) { v.prompt = QStringLiteral(" \n"); }, invalid},
        {"prompt of 4000", [](AIGeneratedVisual& v) { v.prompt = QString(4000, u'p'); }, {}},
        {"no source", [](AIGeneratedVisual& v) { v.source.reset(); }, badDiagram},
        {"NUL in source", [](AIGeneratedVisual& v) { v.source = QStringLiteral("a") + QChar(0); },
         badDiagram},
        {"source of 20001", [](AIGeneratedVisual& v) { v.source = QString(20'001, u's'); },
         badDiagram},
        {"diagram with a type",
         [](AIGeneratedVisual& v) { v.mimeType = QStringLiteral("image/png"); }, badDiagram},
        {"image with source",
         [](AIGeneratedVisual& v) { v.format = AIGeneratedVisual::Format::image; },
         QStringLiteral("Uma imagem gerada não contém código de diagrama.")},
        {"image without picture",
         [](AIGeneratedVisual& v) {
             v.format = AIGeneratedVisual::Format::image;
             v.source.reset();
             v.mimeType = QStringLiteral("image/png");
             v.imageBase64 = QStringLiteral("iVBORw0KGgo=\n");
         },
         badImage},
    };
    for (const auto& c : cases) {
        AIGeneratedVisual visual = diagram(QStringLiteral("v"));
        c.change(visual);
        EXPECT_EQ(visualFailure(visual), c.sentence) << c.name;
    }
}

TEST(AIGeneratedVisual, RepliesHoldAtMostThreeDistinctValidVisuals) {
    const auto replyWith = [](const std::vector<AIGeneratedVisual>& visuals) {
        AIAssistReply reply;
        reply.answer = QStringLiteral("ok");
        reply.visuals = visuals;
        return encoded(reply);
    };
    const auto failure = [](const QByteArray& json) -> QString {
        try {
            AIRecordReader::decode<AIAssistReply>(json, &AIAssistReply::read);
        } catch (const AIError& error) {
            return error.localizedDescription();
        }
        return {};
    };
    const QString tooMany =
        QStringLiteral("O serviço retornou recursos visuais demais ou repetidos.");
    EXPECT_EQ(failure(replyWith({diagram("a"), diagram("b"), diagram("c")})), QString());
    EXPECT_EQ(failure(replyWith({diagram("a"), diagram("b"), diagram("c"), diagram("d")})),
              tooMany);
    EXPECT_EQ(failure(replyWith({diagram("a"), diagram("b"), diagram("b")})), tooMany);
    AIGeneratedVisual broken = diagram("b");
    broken.source = QStringLiteral("  ");
    EXPECT_EQ(failure(replyWith({diagram("a"), broken})),
              QStringLiteral("O serviço retornou um diagrama inválido."));
}

}  // namespace
}  // namespace lumora
