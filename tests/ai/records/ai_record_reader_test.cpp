#include "ai/records/ai_record_reader.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

enum class Kind { text, image };

std::optional<Kind> kindFromRaw(const QString& raw) {
    if (raw == QLatin1String("text")) {
        return Kind::text;
    }
    if (raw == QLatin1String("image")) {
        return Kind::image;
    }
    return std::nullopt;
}

struct Item {
    QString title;
    Kind kind = Kind::text;
    std::optional<QString> note;
    std::int64_t count = 0;
    bool operator==(const Item&) const = default;
};

Item readItem(AIRecordReader& reader) {
    return Item{reader.requiredText("title"), reader.requiredEnumeration<Kind>("kind", kindFromRaw),
                reader.optionalText("note"), reader.integer("count", 0)};
}

struct Job {
    QUuid id;
    QDateTime createdAt;
    std::vector<Item> items;
    bool operator==(const Job&) const = default;
};

Job readJob(AIRecordReader& reader) {
    return Job{reader.requiredUuid("id"), reader.requiredDate("createdAt"),
               reader.requiredList<Item>("items", AIRecordReader::recordElement<Item>(readItem))};
}

Job decodeJob(const char* json) {
    return AIRecordReader::decode<Job>(QByteArray(json), readJob);
}

const char* const kId = R"("id":"0f8fad5b-d9cb-469f-a165-70867728950e")";

TEST(AIRecordReader, FillsFieldsFromSnakeCaseOrFieldNameKeysAndIgnoresUnknownOnes) {
    for (const char* createdKey : {"created_at", "createdAt"}) {
        const std::string json = std::string("{") + kId + R"(,")" + createdKey +
                                 R"(":1.5,"unknown":[1,{"x":null}],"items":[)"
                                 R"({"title":"a\/b","kind":"image","note":null,"count":3.0},)"
                                 R"({"title":"c","kind":"text","note":"n"}]})";
        const Job job = decodeJob(json.c_str());
        EXPECT_EQ(job.id.toString(QUuid::WithoutBraces),
                  QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
        EXPECT_EQ(AIJSON::referenceSeconds(job.createdAt), 1.5) << createdKey;
        ASSERT_EQ(job.items.size(), 2u);
        EXPECT_EQ(job.items[0], (Item{"a/b", Kind::image, std::nullopt, 3}));
        EXPECT_EQ(job.items[1], (Item{"c", Kind::text, QStringLiteral("n"), 0}));
    }
}

TEST(AIRecordReader, FailsTheWholeRecordOnAnyBadField) {
    // Each case spoils one field of an otherwise valid job.
    const std::string valid = std::string("{") + kId + R"(,"created_at":0,"items":[)";
    const std::string cases[] = {
        "",
        "[]",
        R"({"created_at":0,"items":[]})",
        R"({"id":null,"created_at":0,"items":[]})",
        R"({"id":"{0f8fad5b-d9cb-469f-a165-70867728950e}","created_at":0,"items":[]})",
        R"({"id":"0f8fad5b","created_at":0,"items":[]})",
        R"({"ID":"0f8fad5b-d9cb-469f-a165-70867728950e","created_at":0,"items":[]})",
        std::string("{") + kId + R"(,"created_at":"1","items":[]})",
        std::string("{") + kId + R"(,"created_at":1e300,"items":[]})",
        std::string("{") + kId + R"(,"created_at":0,"items":{}})",
        valid + R"({"title":"a","kind":"video"}]})",
        valid + R"({"title":"a","kind":"text","count":2.5}]})",
        valid + R"({"title":"a","kind":"text","count":true}]})",
        valid + R"({"title":"a","kind":"text","count":1e19}]})",
        valid + R"({"title":"a","kind":"text","note":3}]})",
        valid + R"({"title":"a","kind":"text"},{"kind":"text"}]})",
    };
    EXPECT_NO_THROW(decodeJob((valid + R"({"title":"a","kind":"text"}]})").c_str()));
    for (const std::string& json : cases) {
        EXPECT_THROW(decodeJob(json.c_str()), AIRecordDecodingError) << json;
    }
}

TEST(AIRecordReader, ReadsDefaultsAndOptionalPlainValues) {
    const AIJSON::Value object = *AIJSON::parse(
        R"({"flag":null,"size":7,"ratio":0.25,"home":"https://a.example/p","tags":["x","y"],)"
        R"("empty":"","ids":[1,2]})");
    const AIRecordReader reader(object);
    EXPECT_TRUE(reader.boolean("flag", true));
    EXPECT_FALSE(reader.optionalBoolean("flag"));
    EXPECT_EQ(reader.integer("size", 1), 7);
    EXPECT_EQ(reader.integer("missing", 1), 1);
    EXPECT_EQ(*reader.optionalReal("ratio"), 0.25);
    EXPECT_EQ(reader.requiredReal("size"), 7.0);
    EXPECT_EQ(reader.requiredUrl("home"), QUrl(QStringLiteral("https://a.example/p")));
    EXPECT_THROW(reader.requiredUrl("empty"), AIRecordDecodingError);
    EXPECT_FALSE(reader.optionalUrl("missing"));
    EXPECT_EQ(reader.requiredList<QString>("tags", AIRecordReader::textElement),
              (std::vector<QString>{"x", "y"}));
    EXPECT_EQ(*reader.optionalList<std::int64_t>("ids", AIRecordReader::integerElement),
              (std::vector<std::int64_t>{1, 2}));
    EXPECT_THROW(reader.requiredList<QString>("ids", AIRecordReader::textElement),
                 AIRecordDecodingError);
    EXPECT_FALSE(reader.optionalRecord<Item>("missing", readItem));
    EXPECT_THROW(reader.requiredBoolean("flag"), AIRecordDecodingError);
}

}  // namespace
}  // namespace lumora
