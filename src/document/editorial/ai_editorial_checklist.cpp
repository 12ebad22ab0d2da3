#include "document/editorial/ai_editorial_checklist.h"

#include "deck/deck_revision.h"

#include <algorithm>

namespace lumora {

AIEditorialChecklist::AIEditorialChecklist(AIEditorialState state) : state_(std::move(state)) {}

AIEditorialChecklist::AIEditorialChecklist(const AIReview& review,
                                           const AIGenerationRequest& origin, const Deck& deck)
    : state_(AIEditorialState::fromReview(review, origin, deck)) {}

const AIEditorialState& AIEditorialChecklist::state() const {
    registrar_.access(int(Property::state));
    return state_;
}

void AIEditorialChecklist::setState(AIEditorialState state) {
    const bool changed = !(state == state_);
    state_ = std::move(state);
    if (changed) {
        registrar_.didChange(int(Property::state));
    }
    persist();
}

void AIEditorialChecklist::setPersistence(std::function<void()> persistence) {
    persistence_ = std::move(persistence);
    registrar_.didChange(int(Property::persistence));
}

bool AIEditorialChecklist::hasPersistence() const {
    registrar_.access(int(Property::persistence));
    return bool(persistence_);
}

void AIEditorialChecklist::persist() const {
    if (persistence_) {
        persistence_();
    }
}

int AIEditorialChecklist::pendingCount() const {
    const std::vector<AIEditorialItem>& items = state().items;
    return int(std::count_if(items.begin(), items.end(), [](const AIEditorialItem& item) {
        return item.status == AIEditorialItem::Status::pending;
    }));
}

void AIEditorialChecklist::setStatus(AIEditorialItem::Status status, const QSet<QUuid>& ids,
                                     const Deck& deck) {
    // The count is taken once: a callback that shortens the list ends the visit early.
    const std::size_t count = state_.items.size();
    for (std::size_t i = 0; i < count && i < state_.items.size(); ++i) {
        if (!ids.contains(state_.items[i].id)) {
            continue;
        }
        modify([&](AIEditorialState& state) { state.items[i].status = status; });
        if (i >= state_.items.size()) {
            break;
        }
        if (status != AIEditorialItem::Status::resolved) {
            modify([&](AIEditorialState& state) { state.items[i].resolutionAddress.reset(); });
            continue;
        }
        const std::optional<DeckPosition> position =
            DeckRevision::locate(state_.items[i].address, deck);
        if (!position) {
            continue;
        }
        std::optional<DeckAddress> resolution =
            position->block ? DeckRevision::addressOfBlock(*position->block, position->slide, deck)
                            : DeckRevision::addressOfSlide(position->slide, deck);
        modify([&](AIEditorialState& state) {
            state.items[i].resolutionAddress = std::move(resolution);
        });
    }
}

void AIEditorialChecklist::reanchor(const QUuid& id, qint64 slideIndex, const Deck& deck) {
    const auto found = std::find_if(state_.items.begin(), state_.items.end(),
                                    [&](const AIEditorialItem& item) { return item.id == id; });
    if (found == state_.items.end()) {
        return;
    }
    const std::optional<DeckAddress> address = DeckRevision::addressOfSlide(slideIndex, deck);
    if (!address) {
        return;
    }
    const std::size_t i = std::size_t(found - state_.items.begin());
    modify([&](AIEditorialState& state) { state.items[i].address = *address; });
    if (i < state_.items.size() && state_.items[i].status == AIEditorialItem::Status::resolved) {
        modify([&](AIEditorialState& state) { state.items[i].resolutionAddress = *address; });
    }
}

void AIEditorialChecklist::markApplied(const QSet<QUuid>& ids,
                                       const QHash<QUuid, DeckAddress>& addresses) {
    const std::size_t count = state_.items.size();
    for (std::size_t i = 0; i < count && i < state_.items.size(); ++i) {
        const QUuid id = state_.items[i].id;
        const auto address = addresses.constFind(id);
        if (!ids.contains(id) || address == addresses.constEnd()) {
            continue;
        }
        modify([&](AIEditorialState& state) {
            state.items[i].status = AIEditorialItem::Status::resolved;
        });
        if (i < state_.items.size()) {
            modify([&](AIEditorialState& state) { state.items[i].resolutionAddress = *address; });
        }
    }
}

bool AIEditorialChecklist::needsReview(const AIEditorialItem& item, const Deck& deck) {
    switch (item.status) {
        case AIEditorialItem::Status::dismissed:
            return false;
        case AIEditorialItem::Status::pending:
            return !DeckRevision::locate(item.address, deck);
        case AIEditorialItem::Status::resolved:
            break;
    }
    return !item.resolutionAddress || !DeckRevision::locate(*item.resolutionAddress, deck);
}

}  // namespace lumora
