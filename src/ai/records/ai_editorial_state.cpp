#include "ai/records/ai_editorial_state.h"

#include "ai/records/ai_record_coding.h"
#include "deck/deck_revision.h"

namespace lumora {

using namespace AIRecordCoding;

namespace {

DeckAddress readAddress(const AIJSON::Value& value) {
    std::optional<DeckAddress> address = DeckAddress::fromJson(value);
    if (!address) {
        throw AIRecordDecodingError("address is not a deck address");
    }
    return *std::move(address);
}

}  // namespace

AIJSON::Value AIEditorialItem::json() const {
    AIJSON::Value object = {{"address", address.toJson()},
                            {"id", AIJSON::uuid(id)},
                            {"message", AIJSON::text(message)},
                            {"status", raw(status)}};
    if (resolutionAddress) {
        object["resolution_address"] = resolutionAddress->toJson();
    }
    return object;
}

AIEditorialItem AIEditorialItem::read(AIRecordReader& reader) {
    AIEditorialItem item;
    item.id = reader.requiredUuid("id");
    item.address = readAddress(reader.requiredValue("address"));
    item.message = reader.requiredText("message");
    item.status = readEnumeration<Status>(reader, "status");
    if (const AIJSON::Value* resolution = reader.optionalValue("resolutionAddress")) {
        item.resolutionAddress = readAddress(*resolution);
    }
    return item;
}

bool AIEditorialState::isEmpty() const {
    return !origin && summary.isEmpty() && items.empty() && conversations.empty();
}

AIEditorialState AIEditorialState::fromReview(const AIReview& review,
                                              const AIGenerationRequest& origin, const Deck& deck) {
    AIEditorialState state;
    state.origin = origin;
    state.summary = review.summary;
    for (const AIReview::Issue& issue : review.issues) {
        AIEditorialItem item;
        item.id = QUuid::createUuid();
        item.address = DeckRevision::addressOfSlide(issue.slideIndex, deck)
                           .value_or(DeckAddress{issue.slideIndex, std::nullopt, QString()});
        item.message = issue.message;
        state.items.push_back(std::move(item));
    }
    return state;
}

AIJSON::Value AIEditorialState::json() const {
    AIJSON::Value object = {{"conversations", records(conversations)},
                            {"items", records(items)},
                            {"summary", AIJSON::text(summary)}};
    if (origin) {
        object["origin"] = origin->json();
    }
    return object;
}

AIEditorialState AIEditorialState::read(AIRecordReader& reader) {
    AIEditorialState state;
    state.origin = reader.optionalRecord<AIGenerationRequest>("origin", &AIGenerationRequest::read);
    state.summary = reader.requiredText("summary");
    state.items = readRecords<AIEditorialItem>(reader, "items", true);
    state.conversations = readRecords<AIConversation>(reader, "conversations", false);
    return state;
}

std::optional<QByteArray> AIEditorialState::encoded() const {
    return AIJSON::encode(json());
}

std::optional<AIEditorialState> AIEditorialState::decode(const QByteArray& bytes) {
    try {
        return AIRecordReader::decode<AIEditorialState>(bytes, &AIEditorialState::read);
    } catch (const AIRecordDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace lumora
