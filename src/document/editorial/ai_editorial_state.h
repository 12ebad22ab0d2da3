// The editorial assistant's state of one document (review checklist, summary, origin,
// conversations), held as the JSON object it was read as until the assistant gives it types.
#pragma once

#include "base/json.h"
#include "platform/observation.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace lumora {

struct AIEditorialState {
    // The archive's object (snake_case keys); empty object for the empty state.
    base::json::Value json = base::json::Value::object();

    // States are equal when they read the same: a missing summary or list counts as empty.
    bool operator==(const AIEditorialState& other) const {
        return normalized() == other.normalized();
    }
    // The object with "summary", "items" and "conversations" present.
    base::json::Value normalized() const;

    // No origin, an empty summary, no items and no conversations.
    bool isEmpty() const;
    // The archive's bytes: one object, keys sorted, no added white space. None when the
    // state holds a number JSON cannot carry (NaN or infinity).
    std::optional<QByteArray> encoded() const;
    // No result unless the bytes are a JSON object with a string "summary".
    static std::optional<AIEditorialState> decode(const QByteArray& bytes);
};

// A document's review checklist: the state, and a callback that stores it after each change.
class AIEditorialChecklist {
  public:
    enum class Property : int { state, persistence };

    explicit AIEditorialChecklist(AIEditorialState state = {});
    AIEditorialChecklist(const AIEditorialChecklist&) = delete;
    AIEditorialChecklist& operator=(const AIEditorialChecklist&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    const AIEditorialState& state() const { return state_.get(); }
    // Stores the state and calls the persistence callback, even for an equal state.
    void setState(AIEditorialState state);

    void setPersistence(std::function<void()> persistence);
    bool hasPersistence() const { return bool(persistence_); }

  private:
    ObservationRegistrar registrar_;
    Tracked<AIEditorialState> state_;
    std::function<void()> persistence_;
};

}  // namespace lumora
