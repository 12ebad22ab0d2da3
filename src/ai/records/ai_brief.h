// What the user asks the AI service to write: the brief of the assisted-creation form, the
// user's answer to one clarifying question, and the reply of the briefing-question call.
#pragma once

#include <QString>
#include <QStringList>

#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"

#include <cstdint>
#include <optional>

namespace lumora {

// The user's answer to the service's one clarifying question. Both keys always written and
// required.
struct AIBriefClarification {
    QString question;
    QString answer;

    bool operator==(const AIBriefClarification&) const = default;

    AIJSON::Value json() const;
    static AIBriefClarification read(AIRecordReader& reader);
};

// Every field has a default; a brief made without arguments holds them all, which is how
// the workspace tells an untouched brief.
struct AIBrief {
    QString topic;
    QString audience;
    QString objective;
    std::int64_t durationMinutes = 15;
    std::int64_t slideCount = 8;
    QString language = QStringLiteral("pt-BR");
    QString accent = QStringLiteral("#2DD4A8");
    // Missing or null reads as empty.
    QString ideas;
    // Missing or null reads as an empty list.
    QStringList mustCover;
    // Missing or null reads as false.
    bool research = false;
    // Written only when present.
    std::optional<AIBriefClarification> clarification;

    bool operator==(const AIBrief&) const = default;

    // The fixed bounds of the service: topic, audience and objective not blank, at most 240
    // characters and one line each; 3 to 90 minutes; 3 to 20 slides; an accent "#RRGGBB";
    // ideas up to 2,000 characters; up to 10 must-cover lines of the same form as the
    // topic; a clarification with a question (240) and an answer (500), neither blank.
    // Lengths count user-perceived characters of the untrimmed text.
    bool isValid() const;

    AIJSON::Value json() const;
    // Topic, audience, objective, duration, slide count, language and accent are required.
    static AIBrief read(AIRecordReader& reader);
};

// The reply of the briefing-question call; the service fills both when it wants to ask.
struct AIBriefQuestion {
    std::optional<QString> kind;
    std::optional<QString> question;

    bool operator==(const AIBriefQuestion&) const = default;

    AIJSON::Value json() const;
    static AIBriefQuestion read(AIRecordReader& reader);
};

}  // namespace lumora
