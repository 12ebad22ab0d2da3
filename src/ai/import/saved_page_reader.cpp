// Web pages saved to disk as HTML: the address they were saved from, the document a frame
// embeds, and reading both with page scripts off, each request held to the one file or
// the one embedded document.
#include "ai/import/local_source_importer.h"
#include "ai/import/page_extraction.h"
#include "ai/import/url_source_importer.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace lumora::URLSourceImporter {

namespace {

const QByteArray kEmbeddedScheme = QByteArrayLiteral("lumora-saved");
const QUrl kEmbeddedUrl(QStringLiteral("lumora-saved:embedded.html"));

// Serves the one embedded document from memory; anything else under the scheme fails.
class EmbeddedDocument : public QWebEngineUrlSchemeHandler {
  public:
    explicit EmbeddedDocument(const QString& html)
        : html_(QByteArrayLiteral("<meta charset=\"utf-8\">") + html.toUtf8()) {}
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (job->requestUrl() != kEmbeddedUrl) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* buffer = new QBuffer(job);  // owned by the job
        buffer->setData(html_);
        job->reply(QByteArrayLiteral("text/html"), buffer);
    }

  private:
    QByteArray html_;
};

QUrl withoutFragment(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}

PageHost::Settings savedSettings(const Options& options, QSet<QString> schemes, QUrl only) {
    return {
        false, std::move(schemes),
        [only = withoutFragment(only)](const QUrl& url) { return withoutFragment(url) == only; },
        options.timeout};
}

[[noreturn]] void unreadableSavedPage(const std::optional<AIError>& first) {
    if (first) {
        throw *first;
    }
    throw AIError(QStringLiteral("Não foi possível ler esta página salva."));
}

}  // namespace

void registerSchemes() {
    QWebEngineUrlScheme scheme(kEmbeddedScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

std::optional<QUrl> savedOriginOfHead(const QString& head) {
    static const QRegularExpression marker(QStringLiteral("saved from url=\\(\\d+\\)(\\S+)"));
    static const QRegularExpression line(QStringLiteral("(?m)^\\s*url:\\s*(\\S+)\\s*$"));
    for (const QRegularExpression* pattern : {&marker, &line}) {
        const QRegularExpressionMatch match = pattern->match(head);
        if (!match.hasMatch()) {
            continue;
        }
        try {
            return normalize(match.captured(1));
        } catch (const AIError&) {
        }
    }
    return std::nullopt;
}

std::optional<QUrl> savedOrigin(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return savedOriginOfHead(QString::fromUtf8(file.read(16'384)));
}

std::optional<QString> embeddedFrame(const QString& html) {
    QString kept;
    qsizetype keptCount = 0;
    for (const QChar quote : {QChar(u'"'), QChar(u'\'')}) {
        const QString opening = QStringLiteral("srcdoc=") + quote;
        qsizetype from = 0;
        while (true) {
            const qsizetype start = html.indexOf(opening, from);
            if (start < 0) {
                break;
            }
            const qsizetype valueStart = start + opening.size();
            const qsizetype close = html.indexOf(quote, valueStart);
            if (close < 0) {
                break;
            }
            const QString value = html.mid(valueStart, close - valueStart);
            const qsizetype count = characterCount(value);
            if (count > keptCount) {
                kept = value;
                keptCount = count;
            }
            from = close + 1;
        }
    }
    if (keptCount < 501) {
        return std::nullopt;
    }
    kept.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    kept.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    kept.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    kept.replace(QStringLiteral("&#34;"), QStringLiteral("\""));
    kept.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    kept.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    kept.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return kept;
}

AISource readFile(const QString& path, const Options& options) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        throw AIError(QStringLiteral("Escolha um arquivo local."));
    }
    if (info.size() > LocalSourceImporter::kMaxFileBytes) {
        throw AIError(QStringLiteral("O piloto aceita arquivos de até 20 MB."));
    }
    const std::optional<QUrl> origin = savedOrigin(path);
    const QString originLabel = origin ? origin->host() : info.fileName();
    const QUrl fileUrl = QUrl::fromLocalFile(info.absoluteFilePath());

    std::optional<AISource> first;
    std::optional<AIError> firstError;
    try {
        PageHost host(savedSettings(options, {QStringLiteral("file")}, fileUrl));
        host.run([&fileUrl](QWebEnginePage& page) { page.load(fileUrl); });
        first = extract(host, options, originLabel, origin);
    } catch (const AIError& error) {
        firstError = error;
    }

    QFile file(path);
    const QString html = file.open(QIODevice::ReadOnly)
                             ? QString::fromUtf8(file.read(LocalSourceImporter::kMaxFileBytes))
                             : QString();
    const std::optional<QString> embedded = embeddedFrame(html);
    if (!embedded) {
        if (first) {
            return *first;
        }
        unreadableSavedPage(firstError);
    }

    std::optional<AISource> second;
    // Outlives the host whose profile serves it.
    EmbeddedDocument document(*embedded);
    try {
        PageHost host(savedSettings(options,
                                    {QString::fromLatin1(kEmbeddedScheme), QStringLiteral("about")},
                                    kEmbeddedUrl));
        host.profile().installUrlSchemeHandler(kEmbeddedScheme, &document);
        host.run([](QWebEnginePage& page) { page.load(kEmbeddedUrl); });
        second = extract(host, options, originLabel, origin);
    } catch (const AIError&) {
        // The first attempt's outcome stands.
    }
    if (second) {
        if (first) {
            return second->characterCount() > first->characterCount() ? *second : *first;
        }
        if (second->characterCount() > 0) {
            return *second;
        }
    }
    if (first) {
        return *first;
    }
    unreadableSavedPage(firstError);
}

}  // namespace lumora::URLSourceImporter
