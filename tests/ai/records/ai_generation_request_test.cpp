#include "ai/records/ai_generation_request.h"

#include "platform/ai_error.h"
#include "tests/ai/records/record_coding.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

using testing::decoded;
using testing::encoded;

AIBrief filledBrief() {
    AIBrief brief;
    brief.topic = QStringLiteral("Energia solar");
    brief.audience = QStringLiteral("Gestores");
    brief.objective = QStringLiteral("Decidir o piloto");
    return brief;
}

AISource source(const QString& id, int parts, const QString& text = QStringLiteral("x")) {
    AISource source{id, QStringLiteral("Fonte ") + id, AISource::Kind::pdf, std::nullopt, {}, {}};
    for (int i = 1; i <= parts; ++i) {
        source.parts.push_back(
            {id + QStringLiteral("-%1").arg(i), QStringLiteral("p. %1").arg(i), text});
    }
    return source;
}

TEST(AIBrief, ValidityFollowsTheFixedBounds) {
    const QString e = QStringLiteral("e\u0301");  // one character, two code points
    const struct {
        const char* name;
        std::function<void(AIBrief&)> change;
        bool valid;
    } cases[] = {
        {"filled", [](AIBrief&) {}, true},
        {"empty topic", [](AIBrief& b) { b.topic.clear(); }, false},
        {"blank topic", [](AIBrief& b) { b.topic = QStringLiteral(" \u2028\t"); }, false},
        {"topic of 240", [&](AIBrief& b) { b.topic = e.repeated(240); }, true},
        {"topic of 241", [&](AIBrief& b) { b.topic = e.repeated(241); }, false},
        {"240 with leading spaces",
         [](AIBrief& b) { b.topic = QStringLiteral("  ") + QString(238, u'a'); }, true},
        {"topic with a line feed", [](AIBrief& b) { b.topic = QStringLiteral("a\nb"); }, false},
        {"blank objective", [](AIBrief& b) { b.objective = QStringLiteral(" "); }, false},
        {"duration 3", [](AIBrief& b) { b.durationMinutes = 3; }, true},
        {"duration 90", [](AIBrief& b) { b.durationMinutes = 90; }, true},
        {"duration 2", [](AIBrief& b) { b.durationMinutes = 2; }, false},
        {"duration 91", [](AIBrief& b) { b.durationMinutes = 91; }, false},
        {"slides 3", [](AIBrief& b) { b.slideCount = 3; }, true},
        {"slides 20", [](AIBrief& b) { b.slideCount = 20; }, true},
        {"slides 2", [](AIBrief& b) { b.slideCount = 2; }, false},
        {"slides 21", [](AIBrief& b) { b.slideCount = 21; }, false},
        {"accent lower case", [](AIBrief& b) { b.accent = QStringLiteral("#a0b1c2"); }, true},
        {"accent of five", [](AIBrief& b) { b.accent = QStringLiteral("#a0b1c"); }, false},
        {"accent without #", [](AIBrief& b) { b.accent = QStringLiteral("a0b1c2"); }, false},
        {"accent name", [](AIBrief& b) { b.accent = QStringLiteral("red"); }, false},
        {"accent and a line feed", [](AIBrief& b) { b.accent = QStringLiteral("#a0b1c2\n"); },
         false},
        {"ideas of 2000 lines", [](AIBrief& b) { b.ideas = QString(2000, u'\n'); }, true},
        {"ideas of 2001", [](AIBrief& b) { b.ideas = QString(2001, u'i'); }, false},
        {"ten must-cover", [](AIBrief& b) { b.mustCover = QStringList(10, QStringLiteral("m")); },
         true},
        {"eleven must-cover",
         [](AIBrief& b) { b.mustCover = QStringList(11, QStringLiteral("m")); }, false},
        {"blank must-cover",
         [](AIBrief& b) {
             b.mustCover = {QStringLiteral("a"), " "};
         },
         false},
        {"answer of 500",
         [](AIBrief& b) {
             b.clarification = {QStringLiteral("P?"), QString(500, u'r')};
         },
         true},
        {"answer of 501",
         [](AIBrief& b) {
             b.clarification = {QStringLiteral("P?"), QString(501, u'r')};
         },
         false},
        {"blank answer",
         [](AIBrief& b) {
             b.clarification = {QStringLiteral("P?"), " "};
         },
         false},
        {"empty question",
         [](AIBrief& b) {
             b.clarification = {QString(), "r"};
         },
         false},
    };
    EXPECT_FALSE(AIBrief().isValid());
    for (const auto& c : cases) {
        AIBrief brief = filledBrief();
        c.change(brief);
        EXPECT_EQ(brief.isValid(), c.valid) << c.name;
    }
}

TEST(AIGenerationRequest, ValidateGuardsTheMaterialLimits) {
    const QString sentence = QStringLiteral(
        "Confira o briefing e inclua até 10 fontes, com no máximo 80.000 caracteres de "
        "material.");
    const auto sources = [](int count) {
        std::vector<AISource> list;
        for (int i = 0; i < count; ++i) {
            list.push_back(source(QStringLiteral("s%1").arg(i), 1));
        }
        return list;
    };
    // Seven sources whose parts add up to exactly 80,000 characters.
    std::vector<AISource> full;
    for (int i = 0; i < 7; ++i) {
        full.push_back(
            source(QStringLiteral("f%1").arg(i), 1, QString(i < 6 ? 12'000 : 8'000, u'a')));
    }
    std::vector<AISource> over = full;
    over.back().parts.back().text += u'a';
    std::vector<AISource> sharedPart = {source(QStringLiteral("a"), 1), source("b", 1)};
    sharedPart[1].parts[0].id = sharedPart[0].parts[0].id;

    const struct {
        const char* name;
        std::int64_t schema;
        AIBrief brief;
        std::vector<AISource> sources;
        bool valid;
    } cases[] = {
        {"no sources", 1, filledBrief(), {}, true},
        {"ten sources", 1, filledBrief(), sources(10), true},
        {"eleven sources", 1, filledBrief(), sources(11), false},
        {"invalid brief", 1, AIBrief(), {}, false},
        {"schema 2", 2, filledBrief(), {}, false},
        {"source without parts", 1, filledBrief(), {source("a", 0)}, false},
        {"200 parts", 1, filledBrief(), {source("a", 200)}, true},
        {"201 parts", 1, filledBrief(), {source("a", 201)}, false},
        {"same source id", 1, filledBrief(), {source("a", 1), source("a", 1)}, false},
        {"part id in two sources", 1, filledBrief(), sharedPart, false},
        {"part of 12000", 1, filledBrief(), {source("a", 1, QString(12'000, u'a'))}, true},
        {"part of 12001", 1, filledBrief(), {source("a", 1, QString(12'001, u'a'))}, false},
        {"blank part", 1, filledBrief(), {source("a", 1, QStringLiteral(" \n"))}, false},
        {"exactly 80000", 1, filledBrief(), full, true},
        {"80001", 1, filledBrief(), over, false},
    };
    for (const auto& c : cases) {
        const AIGenerationRequest request{c.schema, c.brief, c.sources, false};
        try {
            request.validate();
            EXPECT_TRUE(c.valid) << c.name;
        } catch (const AIError& error) {
            EXPECT_FALSE(c.valid) << c.name;
            EXPECT_EQ(error.localizedDescription(), sentence) << c.name;
        }
    }
    AISource blankTitle = source("a", 1);
    blankTitle.title = QStringLiteral("  ");
    EXPECT_THROW((AIGenerationRequest{1, filledBrief(), {blankTitle}, false}.validate()), AIError);
}

TEST(AIGenerationRequest, CodesItsKeysSortedAndReadsDefaults) {
    AIBrief brief = filledBrief();
    brief.topic = QStringLiteral("a/b ç");
    EXPECT_EQ(encoded(brief),
              R"({"accent":"#2DD4A8","audience":"Gestores","duration_minutes":15,"ideas":"",)"
              R"("language":"pt-BR","must_cover":[],"objective":"Decidir o piloto",)"
              R"("research":false,"slide_count":8,"topic":"a\/b ç"})");
    brief.clarification = AIBriefClarification{QStringLiteral("Q"), QStringLiteral("A")};
    EXPECT_TRUE(encoded(brief).contains(R"("audience":"Gestores","clarification":{"answer")"));

    AISource material = source(QStringLiteral("s"), 2);
    material.origin = QStringLiteral("https://a.example/p");
    const AIGenerationRequest request{1, brief, {material}, true};
    EXPECT_EQ(decoded<AIGenerationRequest>(encoded(request)), request);

    // Defaulted keys read as their defaults; required ones fail the record that holds them.
    const auto reread =
        decoded<AIBrief>(R"({"topic":"t","audience":"a","objective":"o","duration_minutes":5,)"
                         R"("slideCount":4,"language":"en","accent":"#000000","must_cover":null})");
    ASSERT_TRUE(reread);
    EXPECT_TRUE(reread->ideas.isEmpty());
    EXPECT_TRUE(reread->mustCover.isEmpty());
    EXPECT_FALSE(reread->research);
    EXPECT_FALSE(decoded<AIBrief>(R"({"topic":"t","audience":"a","objective":"o",)"
                                  R"("slide_count":4,"language":"en","accent":"#000000"})"));

    const auto bare = decoded<AISource>(R"({"id":"s","title":"t","kind":"url","parts":[]})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->origin);
    EXPECT_TRUE(bare->warnings.isEmpty());
    EXPECT_FALSE(decoded<AISource>(R"({"id":"s","title":"t","kind":"docx","parts":[]})"));

    QByteArray withoutFlag = encoded(AIGenerationRequest{1, brief, {}, true});
    withoutFlag.replace(R"("confirm_outline":true,)", "");
    EXPECT_FALSE(decoded<AIGenerationRequest>(withoutFlag)->confirmOutline);
    QByteArray badSource = encoded(AIGenerationRequest{1, brief, {material}, false});
    badSource.replace(R"("kind":"pdf")", R"("kind":"PDF")");
    EXPECT_FALSE(decoded<AIGenerationRequest>(badSource));

    EXPECT_EQ(encoded(AIBriefQuestion{std::nullopt, QStringLiteral("Para quem?")}),
              R"({"question":"Para quem?"})");
}

}  // namespace
}  // namespace lumora
