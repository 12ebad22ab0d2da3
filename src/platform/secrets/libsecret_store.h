// The desktop keyring through the Secret Service (libsecret): items in the default
// collection, found by the attributes "service" and "account" under this program's own
// schema. The calls wait for the keyring's answer, which may include an unlock prompt.
#pragma once

#include "platform/secrets/secret_store.h"

namespace lumora {

class LibsecretStore final : public SecretStore {
  public:
    std::optional<QByteArray> read(const SecretKey& key) const override;
    void save(const SecretKey& key, const QByteArray& secret) override;
    void remove(const SecretKey& key) override;
};

}  // namespace lumora
