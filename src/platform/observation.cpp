#include "platform/observation.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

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

// Every armed registration, filed under each object whose fields it watches, so a change
// looks only at the registrations that watch its object, and an object going away forgets
// only those. One table for the process: observation is a process-wide service, like the
// run loop.
class ArmedTable {
  public:
    static ArmedTable& shared() {
        static ArmedTable table;
        return table;
    }

    void add(const std::shared_ptr<ObservationHandle::State>& state) {
        std::lock_guard lock(mutex_);
        const ObservationRegistrar* last = nullptr;
        for (const PropertyKey& key : state->watched) {  // sorted by owner
            if (key.owner != last) {
                last = key.owner;
                byOwner_[key.owner].push_back(state);
                ++entries_;
            }
        }
        if (entries_ > sweepAt_) {
            sweep();
        }
        count_.store(byOwner_.size(), std::memory_order_release);
    }

    // Most changes happen with nothing armed (a reader filling a model): skip the lock then.
    bool isEmpty() const { return count_.load(std::memory_order_acquire) == 0; }

    // Removes and returns the armed registrations that watch `key`.
    std::vector<std::shared_ptr<ObservationHandle::State>> take(PropertyKey key) {
        std::vector<std::shared_ptr<ObservationHandle::State>> fired;
        std::lock_guard lock(mutex_);
        const auto found = byOwner_.find(key.owner);
        if (found == byOwner_.end()) {
            return fired;
        }
        auto& states = found->second;
        auto keep = states.begin();
        for (auto it = states.begin(); it != states.end(); ++it) {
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
        entries_ -= std::size_t(states.end() - keep);
        states.erase(keep, states.end());
        if (states.empty()) {
            byOwner_.erase(found);
        }
        count_.store(byOwner_.size(), std::memory_order_release);
        return fired;
    }

    // Forgets every registration that watches a field of `owner` (the object is going away).
    void forget(const ObservationRegistrar* owner) {
        std::lock_guard lock(mutex_);
        const auto found = byOwner_.find(owner);
        if (found == byOwner_.end()) {
            return;
        }
        for (const auto& weak : found->second) {
            if (auto state = weak.lock()) {
                std::lock_guard stateLock(state->mutex);
                std::erase_if(state->watched,
                              [owner](const PropertyKey& key) { return key.owner == owner; });
            }
        }
        entries_ -= found->second.size();
        byOwner_.erase(found);
        count_.store(byOwner_.size(), std::memory_order_release);
    }

  private:
    // Drops registrations that fired through another object, were cancelled or are gone,
    // from objects that have not changed since; run when the entries have doubled.
    void sweep() {
        for (auto owner = byOwner_.begin(); owner != byOwner_.end();) {
            auto& states = owner->second;
            std::erase_if(states, [](const std::weak_ptr<ObservationHandle::State>& weak) {
                auto state = weak.lock();
                if (!state) {
                    return true;
                }
                std::lock_guard stateLock(state->mutex);
                return !state->armed;
            });
            owner = states.empty() ? byOwner_.erase(owner) : std::next(owner);
        }
        entries_ = 0;
        for (const auto& [owner, states] : byOwner_) {
            entries_ += states.size();
        }
        sweepAt_ = std::max<std::size_t>(2 * entries_, 4096);
    }

    std::mutex mutex_;
    std::unordered_map<const ObservationRegistrar*,
                       std::vector<std::weak_ptr<ObservationHandle::State>>>
        byOwner_;
    std::size_t entries_ = 0;
    std::size_t sweepAt_ = 4096;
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
