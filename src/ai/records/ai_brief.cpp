#include "ai/records/ai_brief.h"

#include "ai/records/ai_record_coding.h"
#include "platform/qstring_text.h"

#include <QRegularExpression>

namespace lumora {

namespace {

using namespace AIRecordCoding;

constexpr qsizetype kLine = 240;

// Not blank, and one line of at most `limit` characters as typed.
bool isLine(const QString& text, qsizetype limit = kLine) {
    return !trimmedWhitespaceAndNewlines(text).isEmpty() && characterCount(text) <= limit &&
           !text.contains(QLatin1Char('\n'));
}

// Not blank and at most `limit` characters as typed; line feeds allowed.
bool isFilled(const QString& text, qsizetype limit) {
    return !trimmedWhitespaceAndNewlines(text).isEmpty() && characterCount(text) <= limit;
}

}  // namespace

AIJSON::Value AIBriefClarification::json() const {
    return {{"answer", AIJSON::text(answer)}, {"question", AIJSON::text(question)}};
}

AIBriefClarification AIBriefClarification::read(AIRecordReader& reader) {
    return {reader.requiredText("question"), reader.requiredText("answer")};
}

bool AIBrief::isValid() const {
    for (const QString* text : {&topic, &audience, &objective}) {
        if (!isLine(*text)) {
            return false;
        }
    }
    if (durationMinutes < 3 || durationMinutes > 90 || slideCount < 3 || slideCount > 20) {
        return false;
    }
    static const QRegularExpression colour(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    // QRegularExpression's "$" would also match before a final line feed.
    if (!colour.match(accent).hasMatch() || accent.size() != 7) {
        return false;
    }
    if (characterCount(ideas) > 2000 || mustCover.size() > 10) {
        return false;
    }
    for (const QString& entry : mustCover) {
        if (!isLine(entry)) {
            return false;
        }
    }
    if (clarification &&
        (!isFilled(clarification->question, kLine) || !isFilled(clarification->answer, 500))) {
        return false;
    }
    return true;
}

AIJSON::Value AIBrief::json() const {
    AIJSON::Value object = {
        {"accent", AIJSON::text(accent)},
        {"audience", AIJSON::text(audience)},
        {"duration_minutes", durationMinutes},
        {"ideas", AIJSON::text(ideas)},
        {"language", AIJSON::text(language)},
        {"must_cover", texts(mustCover)},
        {"objective", AIJSON::text(objective)},
        {"research", research},
        {"slide_count", slideCount},
        {"topic", AIJSON::text(topic)},
    };
    if (clarification) {
        object["clarification"] = clarification->json();
    }
    return object;
}

AIBrief AIBrief::read(AIRecordReader& reader) {
    AIBrief brief;
    brief.topic = reader.requiredText("topic");
    brief.audience = reader.requiredText("audience");
    brief.objective = reader.requiredText("objective");
    brief.durationMinutes = reader.requiredInteger("durationMinutes");
    brief.slideCount = reader.requiredInteger("slideCount");
    brief.language = reader.requiredText("language");
    brief.accent = reader.requiredText("accent");
    brief.ideas = reader.text("ideas", QString());
    brief.mustCover = readTexts(reader, "mustCover", false);
    brief.research = reader.boolean("research", false);
    brief.clarification =
        reader.optionalRecord<AIBriefClarification>("clarification", &AIBriefClarification::read);
    return brief;
}

AIJSON::Value AIBriefQuestion::json() const {
    AIJSON::Value object = AIJSON::Value::object();
    putText(object, "kind", kind);
    putText(object, "question", question);
    return object;
}

AIBriefQuestion AIBriefQuestion::read(AIRecordReader& reader) {
    return {reader.optionalText("kind"), reader.optionalText("question")};
}

}  // namespace lumora
