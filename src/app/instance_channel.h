// One running Lumora per user: the first start listens on a local socket in the user's
// runtime folder (readable by the user alone); a later start hands its files to it and
// exits. The listener accepts only peers of the same user and reads at most a small,
// bounded message: a JSON list of absolute paths.
#pragma once

#include <QLocalServer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace lumora {

class InstanceChannel final : public QObject {
  public:
    // The socket's path: "<runtime folder>/lumora-<uid>.socket"; the runtime folder is
    // $XDG_RUNTIME_DIR when it is a folder of this user, else a private "lumora-<uid>"
    // folder under the temporary folder (made with mode 0700).
    static QString socketPath();
    // The files of this start as the message carries them (absolute paths).
    static QByteArray encode(const QStringList& paths);
    // None when the bytes are no JSON list of strings or exceed the limit.
    static std::optional<QStringList> decode(const QByteArray& bytes);
    static constexpr qint64 maximumMessage = 256 * 1024;

    // Hands `paths` (may be empty: "raise a window") to a running instance; true when one
    // took them.
    static bool sendToRunning(const QStringList& paths, const QString& socket = socketPath());

    explicit InstanceChannel(std::function<void(const QStringList&)> onOpen);
    ~InstanceChannel() override;
    // Starts listening (removing a stale socket of a gone instance); false when it cannot.
    bool listen(const QString& socket = socketPath());

  private:
    void accept();

    std::function<void(const QStringList&)> onOpen_;
    QLocalServer server_;
};

}  // namespace lumora
