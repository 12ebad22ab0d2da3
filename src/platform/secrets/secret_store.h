// One secret per service and account name, kept for the current user. The secret's bytes
// are never logged or shown by a store, and no store writes them to a file of its own.
// Every call may block (a keyring may wait for the user to unlock it): call a store from a
// pool thread, never from the main thread. A store may serve several threads at once.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

namespace lumora {

struct SecretKey {
    QString service;
    QString account;
    bool operator==(const SecretKey&) const = default;
};

// Why a write or a removal did not happen. The message names the step, never the secret.
class SecretStoreError : public std::runtime_error {
  public:
    enum class Step {
        // An item existed and could not be replaced.
        update,
        // No item existed and none could be added (also when no keyring answers).
        add,
        // The item could not be deleted.
        remove,
    };

    explicit SecretStoreError(Step step, const std::string& detail)
        : std::runtime_error(detail), step_(step) {}
    Step step() const { return step_; }

  private:
    Step step_;
};

class SecretStore {
  public:
    virtual ~SecretStore() = default;

    // The stored bytes; nothing when there is no item or the keyring is locked, refused or
    // absent. Never throws.
    virtual std::optional<QByteArray> read(const SecretKey& key) const = 0;
    // Replaces the secret of an existing item in place, or adds the one item. Throws
    // SecretStoreError (update or add).
    virtual void save(const SecretKey& key, const QByteArray& secret) = 0;
    // Deletes the item; no item is no failure. Throws SecretStoreError (remove).
    virtual void remove(const SecretKey& key) = 0;
};

}  // namespace lumora
