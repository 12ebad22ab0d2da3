// A document's editorial checklist: its editorial state, observed by the views, and the
// callback that stores the state after each write. Used on the main thread only.
#pragma once

#include "ai/records/ai_editorial_state.h"
#include "platform/observation.h"

#include <QHash>
#include <QSet>
#include <QUuid>

#include <functional>
#include <utility>

namespace lumora {

class Deck;

class AIEditorialChecklist {
  public:
    enum class Property : int { state, persistence };

    // The initialisers store the state without calling any callback.
    explicit AIEditorialChecklist(AIEditorialState state = {});
    AIEditorialChecklist(const AIReview& review, const AIGenerationRequest& origin,
                         const Deck& deck);
    AIEditorialChecklist(const AIEditorialChecklist&) = delete;
    AIEditorialChecklist& operator=(const AIEditorialChecklist&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    const AIEditorialState& state() const;
    // Stores the state and then calls the persistence callback, even for an equal state;
    // observers are told only when it differs.
    void setState(AIEditorialState state);
    // One write in place: `change` edits the state, observers are told, the callback runs.
    template <typename Change>
    void modify(Change&& change) {
        std::forward<Change>(change)(state_);
        registrar_.didChange(int(Property::state));
        persist();
    }

    // Runs synchronously after every write, before the write returns.
    void setPersistence(std::function<void()> persistence);
    bool hasPersistence() const;

    // How many remarks are still pending.
    int pendingCount() const;

    // Sets the status of the remarks named in `ids`: resolving records where the remark's
    // address locates now in `deck` (leaving the resolution address as it was when it does
    // not locate); reopening and dismissing clear it. Two writes per remark.
    void setStatus(AIEditorialItem::Status status, const QSet<QUuid>& ids, const Deck& deck);
    // Points the remark at the slide at `slideIndex` as it stands now, and a resolved
    // remark's resolution there too. Nothing happens for an unknown id or an index outside
    // the deck.
    void reanchor(const QUuid& id, qint64 slideIndex, const Deck& deck);
    // Resolves the remarks a fully applied proposal answered, at the addresses given; an
    // id without an address stays as it was.
    void markApplied(const QSet<QUuid>& ids, const QHash<QUuid, DeckAddress>& addresses);

    // Whether the remark's place is lost in `deck`: a pending remark whose address does not
    // locate, a resolved one whose resolution address is absent or does not locate; never a
    // dismissed one.
    static bool needsReview(const AIEditorialItem& item, const Deck& deck);

  private:
    void persist() const;

    ObservationRegistrar registrar_;
    AIEditorialState state_;
    std::function<void()> persistence_;
};

}  // namespace lumora
