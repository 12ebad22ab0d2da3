// Change tracking for observable objects.
//
// An observable class owns an ObservationRegistrar and declares its editable fields as
// Tracked<T> members. Reading a tracked field inside observeOnce() records it; assigning a
// different value signals the change to the object's listeners and fires every armed
// registration that read it. Assigning an equal value stores it quietly. Fields holding
// lists of model objects use ChangePolicy::always: assigning one always signals, because
// the objects are not compared.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace lumora {

class ObservationRegistrar;

// One tracked field of one object.
struct PropertyKey {
    const ObservationRegistrar* owner = nullptr;
    int property = 0;
    bool operator==(const PropertyKey&) const = default;
};

// A registration made by observeOnce(). It fires at most once; destroying or cancelling the
// handle disarms it.
class ObservationHandle {
  public:
    ObservationHandle() = default;
    ~ObservationHandle();
    ObservationHandle(ObservationHandle&&) noexcept = default;
    ObservationHandle& operator=(ObservationHandle&&) noexcept;
    ObservationHandle(const ObservationHandle&) = delete;
    ObservationHandle& operator=(const ObservationHandle&) = delete;

    void cancel();
    bool isArmed() const;

    struct State;
    explicit ObservationHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

  private:
    std::shared_ptr<State> state_;
};

// Runs `apply`, recording every tracked field it reads, then arms `onChange` to run once, on
// the first change of any of those fields after this call returns (it runs after the new
// value is stored, on the thread that made the change). Reads made while `apply` runs on
// other threads are not recorded.
[[nodiscard]] ObservationHandle observeOnce(const std::function<void()>& apply,
                                            std::function<void()> onChange);

// The per-object side of observation.
class ObservationRegistrar {
  public:
    using Listener = std::function<void(int property)>;

    ObservationRegistrar() = default;
    ~ObservationRegistrar();
    ObservationRegistrar(const ObservationRegistrar&) = delete;
    ObservationRegistrar& operator=(const ObservationRegistrar&) = delete;

    // Records a read of `property` in the tracking scope running on this thread, if any.
    void access(int property) const;
    // Signals a change of `property`: armed registrations that read it fire, then listeners.
    void didChange(int property);

    // Listens to every change of this object until the returned id is removed.
    std::uint64_t addListener(Listener listener);
    void removeListener(std::uint64_t id);

  private:
    std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    // Set once a tracking scope has read a field of this object.
    mutable std::atomic<bool> observed_{false};
    std::uint64_t nextListener_ = 1;
};

enum class ChangePolicy {
    whenDifferent,  // equal assignments store quietly
    always,         // every assignment signals (lists of model objects)
};

template <typename T, ChangePolicy Policy = ChangePolicy::whenDifferent>
class Tracked {
  public:
    Tracked(ObservationRegistrar& registrar, int property, T initial = T{})
        : registrar_(&registrar), property_(property), value_(std::move(initial)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    const T& get() const {
        registrar_->access(property_);
        return value_;
    }
    // Returns whether a change was signalled.
    bool set(T value) {
        if constexpr (Policy == ChangePolicy::whenDifferent) {
            if (value == value_) {
                value_ = std::move(value);
                return false;
            }
        }
        value_ = std::move(value);
        registrar_->didChange(property_);
        return true;
    }
    // Reads without recording (bookkeeping, the object's own invariants).
    const T& peek() const { return value_; }

  private:
    ObservationRegistrar* registrar_;
    int property_;
    T value_;
};

}  // namespace lumora
