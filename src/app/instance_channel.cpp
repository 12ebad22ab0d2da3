#include "app/instance_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {

namespace {

constexpr int kTimeoutMilliseconds = 2000;

// The uid of the process at the other end of a local socket, or -1.
long peerUser(qintptr descriptor) {
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return -1;
    }
    return long(credentials.uid);
}

bool ownedPrivateFolder(const QString& path) {
    struct stat status {};
    const QByteArray native = QFile::encodeName(path);
    return lstat(native.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == getuid() && (status.st_mode & 0077) == 0;
}

}  // namespace

QString InstanceChannel::socketPath() {
    const QString uid = QString::number(getuid());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder;
    if (!runtime.isEmpty() && ownedPrivateFolder(runtime)) {
        folder = runtime;
    } else {
        folder = QDir::tempPath() + QStringLiteral("/lumora-") + uid;
        const QByteArray native = QFile::encodeName(folder);
        mkdir(native.constData(), 0700);
        if (!ownedPrivateFolder(folder)) {
            // Someone else's folder, or one others can enter: no channel there.
            return {};
        }
    }
    return folder + QStringLiteral("/lumora-") + uid + QStringLiteral(".socket");
}

QByteArray InstanceChannel::encode(const QStringList& paths) {
    return QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QStringList> InstanceChannel::decode(const QByteArray& bytes) {
    if (bytes.size() > maximumMessage) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    QStringList paths;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString()) {
            return std::nullopt;
        }
        paths << value.toString();
    }
    return paths;
}

bool InstanceChannel::sendToRunning(const QStringList& paths, const QString& socket) {
    if (socket.isEmpty()) {
        return false;
    }
    QLocalSocket client;
    client.connectToServer(socket);
    if (!client.waitForConnected(kTimeoutMilliseconds)) {
        return false;
    }
    client.write(encode(paths));
    if (!client.waitForBytesWritten(kTimeoutMilliseconds)) {
        return false;
    }
    // The running instance answers once it has taken the files.
    if (!client.waitForReadyRead(kTimeoutMilliseconds)) {
        return false;
    }
    return client.readAll().startsWith("ok");
}

InstanceChannel::InstanceChannel(std::function<void(const QStringList&)> onOpen)
    : onOpen_(std::move(onOpen)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] { accept(); });
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::listen(const QString& socket) {
    if (socket.isEmpty()) {
        return false;
    }
    if (server_.listen(socket)) {
        return true;
    }
    // A socket left by an instance that is gone: nobody answers on it.
    QLocalSocket probe;
    probe.connectToServer(socket);
    if (probe.waitForConnected(500)) {
        return false;
    }
    QLocalServer::removeServer(socket);
    return server_.listen(socket);
}

void InstanceChannel::accept() {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        client->setParent(this);
        if (peerUser(client->socketDescriptor()) != long(getuid())) {
            client->abort();
            client->deleteLater();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        QTimer::singleShot(kTimeoutMilliseconds, client, [client] { client->abort(); });
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, client, [this, client, buffer] {
            buffer->append(client->read(maximumMessage + 1 - buffer->size()));
            if (buffer->size() > maximumMessage) {
                client->abort();
                return;
            }
            if (!buffer->contains('\n')) {
                return;
            }
            const auto paths = decode(*buffer);
            if (!paths) {
                client->abort();
                return;
            }
            client->write("ok\n");
            client->flush();
            client->disconnectFromServer();
            if (onOpen_) {
                onOpen_(*paths);
            }
        });
    }
}

}  // namespace lumora
