// Everything the editorial assistant keeps for one document: the remarks of the review
// checklist, each tied to a slide or block by a deck address, the review's summary, the
// generation request the deck came from and the assistant's conversations. Stored in the
// document's editorial archive and in the assisted-creation work file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include "ai/records/ai_conversation.h"
#include "ai/records/ai_generation_request.h"
#include "ai/records/ai_json.h"
#include "ai/records/ai_outline.h"
#include "ai/records/ai_record_reader.h"
#include "deck/deck_address.h"
#include "deck/raw_enum.h"

#include <optional>
#include <vector>

namespace lumora {

class Deck;

struct AIEditorialItem {
    enum class Status { pending, resolved, dismissed };

    QUuid id;
    // Where the remark points.
    DeckAddress address;
    // Shown verbatim.
    QString message;
    Status status = Status::pending;
    // The slide or block as it stood when the remark was resolved; absent while pending or
    // dismissed, and when its place was not found at resolution.
    std::optional<DeckAddress> resolutionAddress;

    bool operator==(const AIEditorialItem&) const = default;

    AIJSON::Value json() const;
    // "id", "address", "message" and "status" are required; a status other than the three
    // raw texts fails.
    static AIEditorialItem read(AIRecordReader& reader);
};

struct AIEditorialState {
    std::optional<AIGenerationRequest> origin;
    QString summary;
    // In review order; every operation keeps it.
    std::vector<AIEditorialItem> items;
    std::vector<AIConversation> conversations;

    bool operator==(const AIEditorialState&) const = default;

    // No origin, an empty summary, no items and no conversations.
    bool isEmpty() const;

    // The first state of a generated deck: one pending remark per review issue, in order,
    // each anchored to its slide as it stands in `deck` (an empty anchor, never located, for
    // a slide index outside the deck); the severity is not kept.
    static AIEditorialState fromReview(const AIReview& review, const AIGenerationRequest& origin,
                                       const Deck& deck);

    AIJSON::Value json() const;
    // "summary" and "items" are required, "conversations" reads empty when missing; one
    // remark or conversation that fails to read fails the whole state.
    static AIEditorialState read(AIRecordReader& reader);

    // The stored bytes (AI JSON convention); none only for a value JSON cannot carry.
    std::optional<QByteArray> encoded() const;
    // None when the bytes are not a readable state.
    static std::optional<AIEditorialState> decode(const QByteArray& bytes);
};

template <>
struct RawEnum<AIEditorialItem::Status> {
    using S = AIEditorialItem::Status;
    static constexpr std::array cases = {S::pending, S::resolved, S::dismissed};
    static constexpr std::array raws = {"pending", "resolved", "dismissed"};
};

}  // namespace lumora
