#include "platform/observation.h"

#include <algorithm>
#include <atomic>

namespace lumora {

// An armed registration: the fields it watches and the handler to run once.
struct ObservationHandle::State {
    std::mutex mutex;
    std::vector<PropertyKey> watched;
    std::function<void()> onChange;
    bool armed = false;
};

namespace {

// The order of a registration's watched fields (sorted once when it is armed).
bool keyOrder(const PropertyKey& a, const PropertyKey& b) {
    return a.owner != b.owner ? a.owner < b.owner : a.property < b.property;
}

// Every armed registration, so a change can find those that watch the changed field.
// One table for the process: observation is a process-wide service, like the run loop.
class ArmedTable {
  public:
    static ArmedTable& shared() {
        static ArmedTable table;
        return table;
    }

    void add(const std::shared_ptr<ObservationHandle::State>& state) {
        std::lock_guard lock(mutex_);
        states_.push_back(state);
        count_.store(states_.size(), std::memory_order_release);
    }

    // Most changes happen with nothing armed (a reader filling a model): skip the lock then.
    bool isEmpty() const { return count_.load(std::memory_order_acquire) == 0; }

    // Removes and returns the armed registrations that watch `key`.
    std::vector<std::shared_ptr<ObservationHandle::State>> take(PropertyKey key) {
        std::vector<std::shared_ptr<ObservationHandle::State>> fired;
        std::lock_guard lock(mutex_);
        auto keep = states_.begin();
        for (auto it = states_.begin(); it != states_.end(); ++it) {
            auto state = it->lock();
            if (!state) {
                continue;  // the handle is gone
            }
            bool watches = false;
            {
                std::lock_guard stateLock(state->mutex);
                watches = state->armed && std::binary_search(state->watched.begin(),
                                                             state->watched.end(), key, keyOrder);
                if (watches) {
                    state->armed = false;
                }
                if (!state->armed && !watches) {
                    continue;  // cancelled earlier: drop it
                }
            }
            if (watches) {
                fired.push_back(std::move(state));
            } else {
                *keep++ = *it;
            }
        }
        states_.erase(keep, states_.end());
        count_.store(states_.size(), std::memory_order_release);
        return fired;
    }

    // Forgets every registration that watches a field of `owner` (the object is going away).
    void forget(const ObservationRegistrar* owner) {
        std::lock_guard lock(mutex_);
        std::erase_if(states_, [owner](const std::weak_ptr<ObservationHandle::State>& weak) {
            auto state = weak.lock();
            if (!state) {
                return true;
            }
            std::lock_guard stateLock(state->mutex);
            std::erase_if(state->watched,
                          [owner](const PropertyKey& key) { return key.owner == owner; });
            return state->watched.empty();
        });
        count_.store(states_.size(), std::memory_order_release);
    }

  private:
    std::mutex mutex_;
    std::vector<std::weak_ptr<ObservationHandle::State>> states_;
    std::atomic<std::size_t> count_{0};
};

// The fields read by the tracking scope running on this thread, if one is running.
thread_local std::vector<PropertyKey>* currentScope = nullptr;

}  // namespace

ObservationHandle::~ObservationHandle() {
    cancel();
}

ObservationHandle& ObservationHandle::operator=(ObservationHandle&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void ObservationHandle::cancel() {
    if (state_) {
        std::lock_guard lock(state_->mutex);
        state_->armed = false;
        state_->onChange = nullptr;
    }
    state_.reset();
}

bool ObservationHandle::isArmed() const {
    if (!state_) {
        return false;
    }
    std::lock_guard lock(state_->mutex);
    return state_->armed;
}

ObservationHandle observeOnce(const std::function<void()>& apply, std::function<void()> onChange) {
    std::vector<PropertyKey> read;
    std::vector<PropertyKey>* outer = currentScope;
    currentScope = &read;
    try {
        apply();
    } catch (...) {
        currentScope = outer;
        throw;
    }
    currentScope = outer;
    // A nested scope's reads also count for the scope around it.
    if (outer != nullptr) {
        outer->insert(outer->end(), read.begin(), read.end());
    }

    auto state = std::make_shared<ObservationHandle::State>();
    std::sort(read.begin(), read.end(), keyOrder);
    read.erase(std::unique(read.begin(), read.end()), read.end());
    state->watched = std::move(read);
    state->onChange = std::move(onChange);
    state->armed = !state->watched.empty();
    if (state->armed) {
        ArmedTable::shared().add(state);
    }
    return ObservationHandle(state);
}

// An object no tracking scope ever read cannot be watched: its changes and its end skip the
// table of armed registrations (a reader filling a fresh model, a copy parsed for a save).
ObservationRegistrar::~ObservationRegistrar() {
    if (observed_.load(std::memory_order_acquire) && !ArmedTable::shared().isEmpty()) {
        ArmedTable::shared().forget(this);
    }
}

void ObservationRegistrar::access(int property) const {
    if (currentScope != nullptr) {
        currentScope->push_back(PropertyKey{this, property});
        observed_.store(true, std::memory_order_release);
    }
}

void ObservationRegistrar::didChange(int property) {
    auto& table = ArmedTable::shared();
    const bool watchable = observed_.load(std::memory_order_acquire) && !table.isEmpty();
    const auto fired = watchable ? table.take({this, property}) : decltype(table.take({})){};
    for (const auto& state : fired) {
        std::function<void()> handler;
        {
            std::lock_guard lock(state->mutex);
            handler = std::move(state->onChange);
            state->onChange = nullptr;
        }
        if (handler) {
            handler();
        }
    }
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(mutex_);
        if (listeners_.empty()) {
            return;
        }
        for (const auto& [id, listener] : listeners_) {
            listeners.push_back(listener);
        }
    }
    for (const auto& listener : listeners) {
        listener(property);
    }
}

std::uint64_t ObservationRegistrar::addListener(Listener listener) {
    std::lock_guard lock(mutex_);
    const auto id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void ObservationRegistrar::removeListener(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace lumora
