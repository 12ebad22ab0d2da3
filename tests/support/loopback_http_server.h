// A small HTTP server on 127.0.0.1 for tests of remote media and services, running on a
// thread of its own so that code under test may block while it answers. Each path has a
// canned answer, or a responder that makes one per request; unknown paths get 404. Counts
// the requests per path.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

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
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
        if (!answer.contentType.isEmpty()) {
            head += "Content-Type: " + answer.contentType + "\r\n";
        }
        if (!answer.location.isEmpty()) {
            head += "Location: " + answer.location + "\r\n";
        }
        head += answer.headers;
        const qint64 length =
            answer.declaredLength >= 0 ? answer.declaredLength : answer.body.size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
        socket->write(head);
        socket->write(answer.body);
        socket->disconnectFromHost();
    }

    QThread thread_;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QMap<QString, HTTPAnswer> answers_;
    QMap<QString, Responder> responders_;
    QMap<QString, int> hits_;
    QMap<QString, QByteArray> heads_;
};

}  // namespace lumora::testing
