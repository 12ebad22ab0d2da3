#include "ai/records/ai_job.h"

#include "tests/ai/records/record_coding.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::decoded;
using testing::encoded;

const QByteArray kUsage = R"("usage":{"input_tokens":10,"output_tokens":20,"requests":3})";

QByteArray job(const QByteArray& status, const QByteArray& rest = {}) {
    return R"({"id":"j1","status":")" + status + R"(","created_at":7.5,)" + kUsage + rest + "}";
}

TEST(AIJob, StatusesReadFromTheirRawTextsAndTellWhetherTheyEnd) {
    const std::pair<const char*, bool> statuses[] = {
        {"queued", false},    {"researching", false}, {"planning", false},
        {"composing", false}, {"reviewing", false},   {"completed", true},
        {"failed", true},     {"cancelled", true},    {"awaiting_outline", false},
    };
    for (const auto& [raw, terminal] : statuses) {
        const auto read = decoded<AIJob>(job(raw));
        ASSERT_TRUE(read) << raw;
        EXPECT_EQ(isTerminal(read->status), terminal) << raw;
        EXPECT_EQ(encoded(*read), R"({"created_at":7.5,"id":"j1","status":")" + QByteArray(raw) +
                                      R"(",)" + kUsage + "}")
            << raw;
    }
    EXPECT_FALSE(decoded<AIJob>(job("awaitingOutline")));
    EXPECT_FALSE(decoded<AIJob>(job("done")));
}

TEST(AIJob, OptionalPartsMayBeMissingWhileRequiredKeysFailTheWholeJob) {
    const auto bare = decoded<AIJob>(job("queued"));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->research || bare->outline || bare->draft || bare->review || bare->error);
    EXPECT_EQ(bare->usage, (AIJob::Usage{10, 20, 3}));

    const auto awaiting = decoded<AIJob>(
        job("awaiting_outline",
            R"(,"outline":{"slides":[{"title":"T","purpose":"P","source_ids":["s1"]}]})"));
    ASSERT_TRUE(awaiting && awaiting->outline);
    EXPECT_EQ(awaiting->outline->slides[0].sourceIds, QStringList{"s1"});

    const QByteArray draft =
        R"(,"draft":{"schema_version":1,"title":"D","slides":[{"title":"S","layout":"poster",)"
        R"("notes":"","source_ids":[],"blocks":[{"kind":"code","text":"x","items":[]}]}]})";
    const auto composed = decoded<AIJob>(job("completed", draft));
    ASSERT_TRUE(composed && composed->draft);
    EXPECT_EQ(composed->draft->slides[0].layout, QStringLiteral("poster"));
    EXPECT_TRUE(composed->draft->slides[0].blocks[0].language.isEmpty());
    EXPECT_TRUE(composed->draft->visuals.empty());

    const QByteArray failing[] = {
        R"({"id":"j1","status":"queued","created_at":1})",
        R"({"id":"j1","status":"queued","created_at":1,"usage":{"input_tokens":1,"output_tokens":2}})",
        job("completed", QByteArray(draft).replace(R"(,"items":[])", "")),
        job("completed", QByteArray(draft).replace(R"("notes":"",)", "")),
        job("completed", QByteArray(draft).replace(R"("source_ids":[],)", "")),
        job("completed", QByteArray(draft).replace(R"("kind":"code")", R"("kind":"table")")),
    };
    for (const QByteArray& json : failing) {
        EXPECT_FALSE(decoded<AIJob>(json)) << json.toStdString();
    }
}

TEST(AIJob, WritesAbsentValuesAsMissingKeysAndListsAlways) {
    AIJob written{
        QStringLiteral("j"), AIJob::Status::failed, 2,
        std::nullopt,        std::nullopt,          AIDraft{1, QStringLiteral("D"), {}, {}},
        std::nullopt,        std::nullopt,          {}};
    const QByteArray json = encoded(written);
    EXPECT_FALSE(json.contains("\"error\""));
    EXPECT_TRUE(json.contains(R"("visuals":[])"));
    EXPECT_EQ(encoded(AIDraft::ContentBlock{AIDraft::ContentBlock::Kind::paragraph, "p", {}, {}}),
              R"({"items":[],"kind":"paragraph","language":"","text":"p"})");

    // A confirmed outline keeps its new order, each entry's keys sorted.
    const AIOutline outline{{{QStringLiteral("B"), QStringLiteral("b"), {}},
                             {QStringLiteral("A"), QStringLiteral("a"), {QStringLiteral("s1")}}}};
    EXPECT_EQ(encoded(outline), R"({"slides":[{"purpose":"b","source_ids":[],"title":"B"},)"
                                R"({"purpose":"a","source_ids":["s1"],"title":"A"}]})");

    AIGeneratedVisual visual{QStringLiteral("v1"),
                             2,
                             AIGeneratedVisual::Format::mermaid,
                             QStringLiteral("graph TD"),
                             std::nullopt,
                             std::nullopt,
                             QStringLiteral("fluxo")};
    written.draft->visuals = {visual};
    written.review = AIReview{QStringLiteral("ok"), {{0, QStringLiteral("alta"), "m"}}};
    written.error = QStringLiteral("falhou");
    EXPECT_EQ(decoded<AIJob>(encoded(written)), written);
}

}  // namespace
}  // namespace lumora
