#include "ai/records/ai_json.h"

#include "platform/ai_error.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumora {
namespace {

TEST(AIJSON, FieldNamesBecomeSnakeCaseKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"title", "title"},
        {"schemaVersion", "schema_version"},
        {"durationMinutes", "duration_minutes"},
        {"sourceIds", "source_ids"},
        {"slideCountMin", "slide_count_min"},
        {"imageBase64", "image_base64"},
        {"URLString", "url_string"},
        {"sourceURL", "source_url"},
        {"pageHTMLText", "page_html_text"},
        {"", ""},
    };
    for (const auto& [field, key] : cases) {
        EXPECT_EQ(AIJSON::snakeCaseKey(field), key) << field;
    }
}

TEST(AIJSON, KeysReadBackAsFieldNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"source_ids", "sourceIds"},
        {"sourceIds", "sourceIds"},
        {"image_base64", "imageBase64"},
        {"created_at", "createdAt"},
        {"CREATED_AT", "createdAt"},
        {"title", "title"},
        {"_private_key_", "_privateKey_"},
        {"__a__b", "__aB"},
        {"___", "___"},
        {"", ""},
    };
    for (const auto& [key, field] : cases) {
        EXPECT_EQ(AIJSON::fieldName(key), field) << key;
    }
}

TEST(AIJSON, EncodesCompactWithSortedKeysEscapedSlashesAndUtf8) {
    // A brief's keys, given in field order, come out in character-code order.
    AIJSON::Value brief = AIJSON::Value::object();
    for (const char* field : {"topic", "audience", "objective", "durationMinutes", "slideCount",
                              "language", "accent", "mustCover", "research", "ideas"}) {
        brief[AIJSON::snakeCaseKey(field)] = 1;
    }
    brief["topic"] = AIJSON::text(QStringLiteral("a/b ç"));
    EXPECT_EQ(*AIJSON::encode(brief),
              R"({"accent":1,"audience":1,"duration_minutes":1,"ideas":1,"language":1,)"
              R"("must_cover":1,"objective":1,"research":1,"slide_count":1,"topic":"a\/b ç"})");

    const AIJSON::Value prefixes = {
        {"slides", 1}, {"slide_count", 2}, {"title_shrunk", true}, {"title", "x"}};
    EXPECT_EQ(*AIJSON::encode(prefixes),
              R"({"slide_count":2,"slides":1,"title":"x","title_shrunk":true})");
    EXPECT_EQ(*AIJSON::encode(AIJSON::Value(2.0)), "2");
    EXPECT_FALSE(AIJSON::encode(AIJSON::Value(std::numeric_limits<double>::infinity())));
}

TEST(AIJSON, WritesIdentifiersAddressesAndTimesInTheirForms) {
    const QUuid id = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    EXPECT_EQ(AIJSON::uuid(id), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(AIJSON::url(QUrl(QStringLiteral("https://a.example/x y"))),
              "https://a.example/x%20y");

    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(AIJSON::date(reference.addMSecs(1500)), 1.5);
    EXPECT_EQ(AIJSON::date(reference.addSecs(-60)), -60.0);
    EXPECT_EQ(*AIJSON::dateFromReferenceSeconds(1.5), reference.addMSecs(1500));
    EXPECT_FALSE(AIJSON::dateFromReferenceSeconds(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(AIJSON::dateFromReferenceSeconds(1e300));
}

TEST(AIError, DescribesItselfWithExactlyItsSentence) {
    const QString sentence = QStringLiteral("Não foi possível gerar agora.");
    const AIError error(sentence);
    EXPECT_EQ(error.localizedDescription(), sentence);
    EXPECT_EQ(error.message(), sentence);
}

}  // namespace
}  // namespace lumora
