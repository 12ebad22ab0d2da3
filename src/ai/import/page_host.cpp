#include "ai/import/page_host.h"

#include "platform/ai_error.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <memory>
#include <optional>

namespace lumora {

namespace {

class SchemeFilteredPage : public QWebEnginePage {
  public:
    SchemeFilteredPage(QWebEngineProfile* profile, QSet<QString> schemes)
        : QWebEnginePage(profile), schemes_(std::move(schemes)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return schemes_.contains(url.scheme().toLower());
    }
    // No pop-ups: a page that asks for a window gets none.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

  private:
    QSet<QString> schemes_;
};

class Interceptor : public QWebEngineUrlRequestInterceptor {
  public:
    explicit Interceptor(RequestFilter admits) : admits_(std::move(admits)) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (admits_ && !admits_(info.requestUrl())) {
            info.block(true);
        }
    }

  private:
    RequestFilter admits_;
};

}  // namespace

struct PageHost::Parts {
    // Declared in teardown order: the page goes before its profile.
    std::unique_ptr<QWebEngineProfile> profile;
    std::unique_ptr<Interceptor> interceptor;
    std::unique_ptr<SchemeFilteredPage> page;
};

PageHost::PageHost(Settings settings)
    : settings_(std::move(settings)), parts_(std::make_unique<Parts>()) {
    // A profile without a storage name is off the record: nothing is written to disk.
    parts_->profile = std::make_unique<QWebEngineProfile>();
    QWebEngineProfile& profile = *parts_->profile;
    profile.setHttpCacheType(QWebEngineProfile::NoCache);
    profile.setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile.cookieStore()->setCookieFilter(
        [](const QWebEngineCookieStore::FilterRequest&) { return false; });
    QObject::connect(&profile, &QWebEngineProfile::downloadRequested,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });
    parts_->interceptor = std::make_unique<Interceptor>(settings_.admits);
    profile.setUrlRequestInterceptor(parts_->interceptor.get());

    parts_->page = std::make_unique<SchemeFilteredPage>(&profile, settings_.schemes);
    QWebEnginePage& page = *parts_->page;
    QWebEngineSettings* web = page.settings();
    web->setAttribute(QWebEngineSettings::JavascriptEnabled, settings_.scripts);
    web->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    web->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    web->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    web->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    web->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    web->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    web->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    web->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    QObject::connect(&page, &QWebEnginePage::featurePermissionRequested, &page,
                     [&page](const QUrl& origin, QWebEnginePage::Feature feature) {
                         page.setFeaturePermission(origin, feature,
                                                   QWebEnginePage::PermissionDeniedByUser);
                     });
}

PageHost::~PageHost() {
    if (parts_->page) {
        parts_->page->disconnect();
        parts_->page->triggerAction(QWebEnginePage::Stop);
    }
    parts_->page.reset();
    parts_->profile->setUrlRequestInterceptor(nullptr);
    parts_->profile.reset();
}

QWebEngineProfile& PageHost::profile() {
    return *parts_->profile;
}
QWebEnginePage& PageHost::page() {
    return *parts_->page;
}

void PageHost::run(const std::function<void(QWebEnginePage&)>& start) {
    QWebEnginePage& page = *parts_->page;
    QEventLoop loop;
    // The first event that ends the load decides; later ones find it taken.
    std::optional<QString> failure;
    bool ended = false;
    const auto end = [&](std::optional<QString> error) {
        if (ended) {
            return;
        }
        ended = true;
        failure = std::move(error);
        loop.quit();
    };
    const QMetaObject::Connection loading = QObject::connect(
        &page, &QWebEnginePage::loadingChanged, &loop, [&](const QWebEngineLoadingInfo& info) {
            if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
                end(std::nullopt);
            } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus ||
                       info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) {
                const QString description = info.errorString().isEmpty()
                                                ? QStringLiteral("erro desconhecido")
                                                : info.errorString();
                end(QStringLiteral("Não foi possível abrir a página: ") + description);
            }
        });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop,
                     [&] { end(QStringLiteral("A página demorou demais para responder.")); });
    timeout.start(settings_.timeout);
    start(page);
    if (!ended) {
        loop.exec();
    }
    QObject::disconnect(loading);
    if (failure) {
        page.triggerAction(QWebEnginePage::Stop);
        throw AIError(*failure);
    }
}

QVariant PageHost::evaluate(const QString& script) {
    QWebEnginePage& page = *parts_->page;
    // Shared with the callback, which may come after this call gave up waiting.
    struct Answer {
        std::optional<QVariant> value;
        QEventLoop* loop = nullptr;
    };
    const auto answer = std::make_shared<Answer>();
    page.runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer](const QVariant& value) {
        answer->value = value;
        if (answer->loop) {
            answer->loop->quit();
        }
    });
    if (!answer->value) {
        QEventLoop loop;
        answer->loop = &loop;
        QTimer::singleShot(settings_.timeout, &loop, &QEventLoop::quit);
        loop.exec();
        answer->loop = nullptr;
    }
    return answer->value.value_or(QVariant());
}

}  // namespace lumora
