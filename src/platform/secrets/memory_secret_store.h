// Secrets in memory only, for tests and sessions that must not touch the user's keyring.
// It can be told to refuse writes, as a locked or absent keyring does.
#pragma once

#include "platform/secrets/secret_store.h"

#include <map>
#include <mutex>

namespace lumora {

class MemorySecretStore final : public SecretStore {
  public:
    std::optional<QByteArray> read(const SecretKey& key) const override;
    void save(const SecretKey& key, const QByteArray& secret) override;
    void remove(const SecretKey& key) override;

    // While set, save and remove fail as a refusing keyring does.
    void setRefusing(bool refusing);
    // How many items were added and how many updated in place.
    int additions() const;
    int updates() const;

  private:
    mutable std::mutex mutex_;
    std::map<std::pair<QString, QString>, QByteArray> items_;
    bool refusing_ = false;
    int additions_ = 0;
    int updates_ = 0;
};

}  // namespace lumora
