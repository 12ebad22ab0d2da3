// The two settings every AI feature needs, the service address and the access code, and the
// only place where they are checked, stored and turned into a service client. The address
// is kept in the user defaults under "ai.serviceAddress"; the code only in the secret store
// (the desktop keyring) and in memory, never in a file, a setting, a log or a message.
//
// Lives on the main thread, like the views that edit it. The secret store is only ever
// called from the shared pool, because a keyring may wait for the user to unlock it; the
// operations that touch it answer later, on the main thread.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include "ai/ai_service_client.h"
#include "platform/ai_error.h"
#include "platform/defaults.h"
#include "platform/observation.h"
#include "platform/secrets/secret_store.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace lumora {

// The address and the code as typed (not trimmed).
struct AIConnectionValues {
    QString address;
    QString accessCode;
    bool operator==(const AIConnectionValues&) const = default;
};

class AIConnection {
    // First, so the tracked fields below can name it.
    ObservationRegistrar registrar_;

  public:
    enum class Property : int { address, accessCode, notice, codeStored };
    // Called on the main thread; no error when the step succeeded.
    using Done = std::function<void(const std::optional<AIError>&)>;

    // The address starts from `defaults`. The code is `initialAccessCode` when given (even
    // empty; the keyring is then not read); otherwise it starts empty and the stored code
    // fills it when the keyring answers, unless the code was edited in the meantime.
    AIConnection(Defaults& defaults, std::shared_ptr<SecretStore> store,
                 std::optional<QString> initialAccessCode = std::nullopt);
    ~AIConnection();
    AIConnection(const AIConnection&) = delete;
    AIConnection& operator=(const AIConnection&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    // Exactly as typed; storage receives them trimmed.
    Tracked<QString> address;
    Tracked<QString> accessCode;
    // A message slot for the views; the operations here never set it.
    Tracked<std::optional<QString>> notice;
    // Whether the keyring holds a code of this program (as far as this object knows).
    Tracked<bool> codeStored;

    // The checked base address: the trimmed text must parse with a host; have no user,
    // password, query or fragment; a path empty or "/"; and the scheme "https", or "http"
    // with the host 127.0.0.1, localhost or ::1. Throws AIError "Informe o endereço HTTPS
    // do serviço. HTTP é aceito somente para o piloto neste computador." otherwise.
    QUrl endpoint() const;
    static QUrl endpoint(const QString& address);

    // The address passes and the trimmed code has more than 31 characters.
    bool isConfigured() const;

    // A client for the address and the trimmed code held now. Throws "Conecte seu acesso ao
    // piloto antes de gerar." for a blank code, before the address is tested.
    AIServiceClient client() const;
    // The values client() works from, to store exactly those once the service confirmed.
    AIConnectionValues values() const;

    // Stores `values`: checks the address and a trimmed code of at least 32 characters
    // (failing at once, nothing stored), writes the trimmed code into the keyring, then the
    // trimmed address into the defaults. A refused keyring stores nothing. `done` is called
    // on the main thread, unless this object is gone by then (the keyring write still ends).
    void save(const AIConnectionValues& values, Done done);
    void save(Done done) { save(values(), std::move(done)); }

    // Connects in the fixed order: a client from the values held now (client()'s failure
    // at once), the service's access check on the pool, then save() of those same values,
    // so what is stored is what the service confirmed. The limits granted are not kept.
    void connect(Done done);

    // Deletes the stored code from the keyring and clears the code held; the address stays.
    void disconnect(Done done);

    // True while the keyring is read for the starting code.
    bool isLoadingCode() const { return loadingCode_; }

    // The keyring item of the code.
    static const SecretKey& credentialKey();

  private:
    // Runs `work` on the pool, then `finish` with its result on the main thread while this
    // object lives.
    template <typename R>
    void runOnPool(std::function<R()> work, std::function<void(const R&)> finish);

    Defaults& defaults_;
    std::shared_ptr<SecretStore> store_;
    bool loadingCode_ = false;
    // Whether this object still takes answers from the pool. A pool task posts its answer
    // while holding the lock, so the object cannot go away in between; an answer posted
    // before it went away is dropped with `context_`.
    struct Life {
        std::mutex mutex;
        bool alive = true;
    };
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    QObject context_;
};

}  // namespace lumora
