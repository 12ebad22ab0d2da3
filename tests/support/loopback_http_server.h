// A small HTTP server on 127.0.0.1 for tests of remote media and services, running on a
// thread of its own so that code under test may block while it answers. Each path has a
// canned answer, or a responder that makes one per request; unknown paths get 404. Counts
// the requests per path and the body bytes the socket took from it. An answer may also stay
// silent for good, or stream a body without a declared length (plain or chunked) for as long
// as it is read, up to a given count and never longer than a minute.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

namespace lumora::testing {

struct HTTPAnswer {
    int status = 200;
    QByteArray contentType = "image/png";  // empty: no Content-Type header
    QByteArray body;
    QByteArray location;         // a Location header, for redirects
    qint64 declaredLength = -1;  // a Content-Length that differs from the body's
    QByteArray headers;          // further raw header lines, each ending in "\r\n"
    bool silent = false;         // accept the request and never answer
    bool stall = false;          // send the head and `body`, then neither more nor close
    qint64 streamBytes = -1;     // after `body`, this many filler bytes with no length declared
    bool chunked = false;        // stream them in chunked transfer encoding
};

class LoopbackHTTPServer {
  public:
    LoopbackHTTPServer() {
        thread_.start();
        server_ = new QTcpServer();
        server_->moveToThread(&thread_);
        QMetaObject::invokeMethod(
            server_,
            [this] {
                server_->listen(QHostAddress::LocalHost, 0);
                port_ = server_->serverPort();
                QObject::connect(server_, &QTcpServer::newConnection, server_,
                                 [this] { accept(); });
            },
            Qt::BlockingQueuedConnection);
    }
    ~LoopbackHTTPServer() {
        QMetaObject::invokeMethod(
            server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    void answer(const QString& path, HTTPAnswer answer) {
        QMutexLocker lock(&mutex_);
        answers_[path] = std::move(answer);
    }
    // Answers each request for the path with what `responder` makes of the request's head.
    // It runs on the server's thread, while the client waits: it may look at what the code
    // under test has written before sending.
    using Responder = std::function<HTTPAnswer(const QByteArray& head)>;
    void answerWith(const QString& path, Responder responder) {
        QMutexLocker lock(&mutex_);
        responders_[path] = std::move(responder);
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
    }
    int hits(const QString& path) const {
        QMutexLocker lock(&mutex_);
        return hits_.value(path);
    }
    // Body bytes written to the sockets of the path's answers so far.
    qint64 sentBytes(const QString& path) const {
        QMutexLocker lock(&mutex_);
        return sent_.value(path);
    }
    // The request line and headers of the last request for the path.
    QByteArray lastRequestHead(const QString& path) const {
        QMutexLocker lock(&mutex_);
        return heads_.value(path);
    }

  private:
    void accept() {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            auto answered = std::make_shared<bool>(false);
            QObject::connect(
                socket, &QTcpSocket::readyRead, socket, [this, socket, request, answered] {
                    request->append(socket->readAll());
                    // A request body may come after the head: answer once, on the head.
                    if (*answered || !request->contains("\r\n\r\n")) {
                        return;
                    }
                    *answered = true;
                    const QString path = QString::fromLatin1(request->split(' ').value(1));
                    {
                        QMutexLocker lock(&mutex_);
                        heads_[path] = request->left(request->indexOf("\r\n\r\n"));
                    }
                    respond(socket, path);
                });
        }
    }

    void respond(QTcpSocket* socket, const QString& path) {
        HTTPAnswer answer;
        Responder responder;
        QByteArray requestHead;
        {
            QMutexLocker lock(&mutex_);
            ++hits_[path];
            answer = answers_.value(path, HTTPAnswer{404, "text/plain", "not found"});
            responder = responders_.value(path);
            requestHead = heads_.value(path);
        }
        if (responder) {
            answer = responder(requestHead);
        }
        if (answer.silent) {
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
        if (!answer.contentType.isEmpty()) {
            head += "Content-Type: " + answer.contentType + "\r\n";
        }
        if (!answer.location.isEmpty()) {
            head += "Location: " + answer.location + "\r\n";
        }
        head += answer.headers;
        if (answer.streamBytes >= 0) {
            if (answer.chunked) {
                head += "Transfer-Encoding: chunked\r\n";
            }
            head += "Connection: close\r\n\r\n";
            stream(socket, path, head, answer.body, answer.streamBytes, answer.chunked);
            return;
        }
        const qint64 length =
            answer.declaredLength >= 0 ? answer.declaredLength : answer.body.size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
        socket->write(head);
        socket->write(answer.body);
        if (!answer.stall) {
            socket->disconnectFromHost();
        }
    }

    // Writes the head and the start, then the filler in chunks as the client takes them,
    // keeping little in the socket's own buffer, so the count says what the client let
    // through. A stream still running after streamMilliseconds is cut off.
    void stream(QTcpSocket* socket, const QString& path, const QByteArray& head,
                const QByteArray& start, qint64 filler, bool chunked) {
        const auto frame = [chunked](const QByteArray& bytes) -> QByteArray {
            if (!chunked || bytes.isEmpty()) {
                return bytes;
            }
            return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
        };
        auto left = std::make_shared<qint64>(filler);
        auto headLeft = std::make_shared<qint64>(head.size());
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        const auto feed = [socket, left, clock, chunked, frame] {
            if (clock->hasExpired(streamMilliseconds)) {
                *left = -1;
                socket->abort();
                return;
            }
            while (*left > 0 && socket->bytesToWrite() < 2 * streamChunk) {
                const qint64 size = std::min(streamChunk, *left);
                socket->write(frame(QByteArray(size, 'x')));
                *left -= size;
            }
            if (*left == 0) {
                *left = -1;
                if (chunked) {
                    socket->write("0\r\n\r\n");
                }
                socket->disconnectFromHost();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket,
                         [this, path, headLeft, feed](qint64 written) {
                             const qint64 body = std::max<qint64>(0, written - *headLeft);
                             *headLeft = std::max<qint64>(0, *headLeft - written);
                             {
                                 QMutexLocker lock(&mutex_);
                                 sent_[path] += body;
                             }
                             feed();
                         });
        socket->write(head + frame(start));
        feed();
    }

    static constexpr qint64 streamChunk = 64 * 1024;
    static constexpr qint64 streamMilliseconds = 60'000;

    QThread thread_;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QMap<QString, HTTPAnswer> answers_;
    QMap<QString, Responder> responders_;
    QMap<QString, int> hits_;
    QMap<QString, QByteArray> heads_;
    QMap<QString, qint64> sent_;
};

}  // namespace lumora::testing
