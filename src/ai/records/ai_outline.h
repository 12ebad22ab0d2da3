// The slide plan of a generation job; after the user edits it, the same record is the body
// of the outline confirmation.
#pragma once

#include <QString>
#include <QStringList>

#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"

#include <vector>

namespace lumora {

struct AIOutline {
    struct Entry {
        QString title;
        // What the slide is for.
        QString purpose;
        // Ids of the request's or the research's sources the slide will draw on.
        QStringList sourceIds;

        bool operator==(const Entry&) const = default;

        AIJSON::Value json() const;
        static Entry read(AIRecordReader& reader);
    };

    // One entry per planned slide, in deck order.
    std::vector<Entry> slides;

    bool operator==(const AIOutline&) const = default;

    AIJSON::Value json() const;
    static AIOutline read(AIRecordReader& reader);
};

// The service's editorial review of a composed deck.
struct AIReview {
    struct Issue {
        // Index of the draft slide the remark concerns.
        std::int64_t slideIndex = 0;
        // The service's own rating, free text.
        QString severity;
        QString message;

        bool operator==(const Issue&) const = default;

        AIJSON::Value json() const;
        static Issue read(AIRecordReader& reader);
    };

    QString summary;
    std::vector<Issue> issues;

    bool operator==(const AIReview&) const = default;

    AIJSON::Value json() const;
    static AIReview read(AIRecordReader& reader);
};

}  // namespace lumora
