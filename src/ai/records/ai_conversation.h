// The editorial assistant's conversations about one document: a conversation, its turns,
// the change proposal of an answer and its items. Stored with the document's editorial
// state; besides the JSON coding they only derive the title and the history that travels
// with the next question.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "ai/records/ai_assist_request.h"
#include "ai/records/ai_json.h"
#include "ai/records/ai_proposal_outcome.h"
#include "ai/records/ai_record_reader.h"
#include "ai/records/ai_visual_proposal.h"
#include "deck/raw_enum.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

struct AIConversationProposal {
    // The same outcome a proposed visual has: it leaves `pending` once and never returns.
    using Outcome = AIProposalOutcome;

    struct Item {
        // Where the change goes and what it does, as shown to the presenter.
        QString place;
        QString reason;
        QString preview;
        // "text", "items", "notes", "slide" or "remove"; absent in items stored without one.
        std::optional<QString> kind;

        bool operator==(const Item&) const = default;

        AIJSON::Value json() const;
        // "place", "reason" and "preview" are required.
        static Item read(AIRecordReader& reader);
    };

    QString summary;
    // The changes located in the deck when the answer arrived, in the answer's order.
    std::vector<Item> items;
    // How many proposed changes were not found.
    std::int64_t stale = 0;
    Outcome outcome = Outcome::pending;

    bool operator==(const AIConversationProposal&) const = default;

    // "Proposta: <summary> (<n alterações>, <state>)", as the service reads it back.
    QString historyNote() const;

    AIJSON::Value json() const;
    // Every key is required; an unknown outcome fails.
    static AIConversationProposal read(AIRecordReader& reader);
};

struct AIConversationTurn {
    enum class Role { author, assistant };

    QUuid id;
    Role role = Role::author;
    // The question, the answer or the failure message.
    QString text;
    QDateTime date;
    // The reach and current slide of an author's question; absent on answers (and the slide
    // for the deck scope).
    std::optional<AIAssistRequest::Scope> scope;
    std::optional<std::int64_t> slide;
    // How many checklist remarks went with an editorial question.
    std::optional<std::int64_t> editorialIssues;
    // The turn records a request that failed or was interrupted.
    bool failed = false;
    std::optional<AIConversationProposal> proposal;
    std::vector<AIVisualProposal> visuals;

    bool operator==(const AIConversationTurn&) const = default;

    // "failed" and "visuals" are always written, absent optionals never.
    AIJSON::Value json() const;
    // "id", "role", "text" and "date" are required; "failed" reads false and "visuals" empty
    // when missing.
    static AIConversationTurn read(AIRecordReader& reader);
};

struct AIConversation {
    QUuid id;
    QDateTime created;
    // When a turn was last added or changed.
    QDateTime updated;
    // Oldest first.
    std::vector<AIConversationTurn> turns;

    bool operator==(const AIConversation&) const = default;

    // The first line of the first author question, trimmed, at most 60 characters ("…"
    // ending a cut one); "Nova conversa" when there is no such question or it is blank.
    QString title() const;

    // What the service is told of the turns before the turn `before` (all turns when it is
    // absent or names no turn): the last 12 turns that neither failed nor are blank, each
    // with notes on what became of its proposal and visuals, cut to 4,000 characters.
    std::vector<AIAssistRequest::Turn> history(const std::optional<QUuid>& before) const;

    AIJSON::Value json() const;
    // Every key is required; one turn that fails to read fails the conversation.
    static AIConversation read(AIRecordReader& reader);
};

template <>
struct RawEnum<AIConversationTurn::Role> {
    static constexpr std::array cases = {AIConversationTurn::Role::author,
                                         AIConversationTurn::Role::assistant};
    static constexpr std::array raws = {"author", "assistant"};
};

}  // namespace lumora
