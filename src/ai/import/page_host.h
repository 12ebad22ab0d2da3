// The invisible page host of one web read: a fresh off-the-record profile (no cookies, no
// cache, no downloads, no permissions, no pop-ups) and a page that is never shown, both
// deleted with the host. Navigations are admitted by URL scheme; every request (frames,
// redirects, subresources) passes the host's request filter first.
#pragma once

#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>

class QWebEnginePage;
class QWebEngineProfile;

namespace lumora {

// Whether a request of a page may leave; empty admits everything the schemes admit.
using RequestFilter = std::function<bool(const QUrl&)>;

class PageHost {
  public:
    struct Settings {
        bool scripts = true;
        // Lower-case schemes whose navigations (main frame and frames, redirects alike)
        // are admitted.
        QSet<QString> schemes;
        RequestFilter admits;
        std::chrono::milliseconds timeout{25'000};
    };

    explicit PageHost(Settings settings);
    ~PageHost();
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    QWebEngineProfile& profile();
    QWebEnginePage& page();

    // Starts a load with `start` and waits (spinning a local event loop, on the main thread)
    // until the main frame has loaded. Throws AIError "A página demorou demais para
    // responder." after the time-out, or "Não foi possível abrir a página: " with the
    // engine's description when the load fails.
    void run(const std::function<void(QWebEnginePage&)>& start);
    // The value of the script in the application's own script world, isolated from the
    // page's scripts; an invalid value when it throws or does not finish in time.
    QVariant evaluate(const QString& script);

  private:
    struct Parts;
    Settings settings_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace lumora
