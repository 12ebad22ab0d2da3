// The answer of the assistant call: the answer text, possibly a set of proposed deck
// changes, each naming its place by a deck address, and up to three proposed visuals.
#pragma once

#include <QString>
#include <QStringList>

#include "ai/records/ai_draft.h"
#include "ai/records/ai_generated_visual.h"
#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"
#include "deck/deck_address.h"

#include <optional>
#include <vector>

namespace lumora {

struct AIAssistReply {
    // A slide the service proposes to add; every key required.
    struct NewSlide {
        QString title;
        std::vector<AIDraft::ContentBlock> blocks;
        QString notes;

        bool operator==(const NewSlide&) const = default;

        AIJSON::Value json() const;
        static NewSlide read(AIRecordReader& reader);
    };

    // One proposed change. Every change carries kind, address, reason, text, items and
    // notes, also those its kind does not use; the assistant gives meaning to the kinds
    // "text", "items", "notes", "slide" and "remove" when it applies a proposal.
    struct Change {
        QString kind;
        DeckAddress address;
        QString reason;
        QString text;
        QStringList items;
        QString notes;
        std::optional<NewSlide> slide;
        // Missing reads as empty.
        QStringList editorialIssueIds;

        bool operator==(const Change&) const = default;

        // "slide-block-anchor", block -1 for a slide address: two changes at one address
        // share it, whatever their kinds.
        QString id() const;

        AIJSON::Value json() const;
        static Change read(AIRecordReader& reader);
    };

    struct ChangeSet {
        QString revision;
        QString summary;
        std::vector<Change> changes;

        bool operator==(const ChangeSet&) const = default;

        AIJSON::Value json() const;
        static ChangeSet read(AIRecordReader& reader);
    };

    // Missing reads as empty.
    QString conversation;
    QString answer;
    std::optional<ChangeSet> changes;
    // At most 3, ids unique, each valid.
    std::vector<AIGeneratedVisual> visuals;

    bool operator==(const AIAssistReply&) const = default;

    AIJSON::Value json() const;
    // Fails on a missing answer or a malformed change anywhere; throws AIError "O serviço
    // retornou recursos visuais demais ou repetidos." for more than 3 visuals or a repeated
    // id, and the first invalid visual's own error. No part of a failing reply is returned.
    static AIAssistReply read(AIRecordReader& reader);
};

}  // namespace lumora
