#include "platform/secrets/memory_secret_store.h"

namespace lumora {

std::optional<QByteArray> MemorySecretStore::read(const SecretKey& key) const {
    const std::lock_guard lock(mutex_);
    const auto found = items_.find({key.service, key.account});
    if (found == items_.end() || refusing_) {
        return std::nullopt;
    }
    return found->second;
}

void MemorySecretStore::save(const SecretKey& key, const QByteArray& secret) {
    const std::lock_guard lock(mutex_);
    const auto found = items_.find({key.service, key.account});
    if (refusing_) {
        throw SecretStoreError(
            found == items_.end() ? SecretStoreError::Step::add : SecretStoreError::Step::update,
            "the store refuses writes");
    }
    if (found == items_.end()) {
        items_[{key.service, key.account}] = secret;
        ++additions_;
    } else {
        found->second = secret;
        ++updates_;
    }
}

void MemorySecretStore::remove(const SecretKey& key) {
    const std::lock_guard lock(mutex_);
    if (refusing_) {
        throw SecretStoreError(SecretStoreError::Step::remove, "the store refuses writes");
    }
    items_.erase({key.service, key.account});
}

void MemorySecretStore::setRefusing(bool refusing) {
    const std::lock_guard lock(mutex_);
    refusing_ = refusing;
}

int MemorySecretStore::additions() const {
    const std::lock_guard lock(mutex_);
    return additions_;
}

int MemorySecretStore::updates() const {
    const std::lock_guard lock(mutex_);
    return updates_;
}

}  // namespace lumora
