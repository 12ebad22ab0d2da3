// Live web pages: loading in the page host and reading the extraction script's result.
#include "ai/import/url_source_importer.h"

#include "ai/import/local_source_importer.h"
#include "ai/import/page_extraction.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"
#include "platform/resources.h"

#include <QFile>
#include <QVariantList>
#include <QVariantMap>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>

namespace lumora::URLSourceImporter {

namespace {

constexpr qsizetype kMaxSections = 150;

[[noreturn]] void unreadablePage() {
    throw AIError(QStringLiteral("Não foi possível ler o conteúdo desta página."));
}

QString scriptText(const Options& options) {
    QFile file(options.scriptPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The script as the body of a function whose value is the hook's result. The hooks
// return at once: the engine awaits no promise.
QString hookCall(const QString& script, const QString& hook) {
    return QStringLiteral("(function () {\n") + script + QStringLiteral("\nreturn window.") + hook +
           QStringLiteral("();\n})()");
}

// A one-line label: line feeds become spaces, NUL goes, trimmed and cut to 240 characters.
QString label(QString text) {
    text.replace(u'\n', u' ');
    text.remove(QChar(u'\0'));
    return characterPrefix(trimmedWhitespaceAndNewlines(text), 240);
}

PageHost::Settings liveSettings(const Options& options) {
    return {true,
            {QStringLiteral("http"), QStringLiteral("https")},
            [admits = options.admits](const QUrl& url) {
                const QString scheme = url.scheme().toLower();
                if (scheme == u"http" || scheme == u"https") {
                    return !admits || admits(url);
                }
                // Inline content of the page itself; never local files or other schemes.
                return scheme == u"data" || scheme == u"blob";
            },
            options.timeout};
}

void loadLive(PageHost& host, const QUrl& url) {
    host.run([&url](QWebEnginePage& page) {
        QWebEngineHttpRequest request(url);
        request.setHeader("Cache-Control", "no-cache");
        request.setHeader("Pragma", "no-cache");
        page.load(request);
    });
}

}  // namespace

QString Options::defaultScriptPath() {
    return Resources::path(QStringLiteral("Web/extract.js"));
}

AISource sourceFromExtraction(const QVariant& result, const QString& originLabel,
                              const std::optional<QUrl>& address) {
    if (result.typeId() != QMetaType::QVariantMap) {
        unreadablePage();
    }
    const QVariantMap object = result.toMap();
    const QVariant sectionsValue = object.value(QStringLiteral("sections"));
    if (sectionsValue.typeId() != QMetaType::QVariantList) {
        unreadablePage();
    }
    const QVariantList sections = sectionsValue.toList();
    for (const QVariant& section : sections) {
        if (section.typeId() != QMetaType::QVariantMap) {
            unreadablePage();
        }
    }
    std::vector<SourceSection> pairs;
    for (qsizetype i = 0; i < std::min(kMaxSections, sections.size()); ++i) {
        const QVariantMap section = sections[i].toMap();
        const QVariant textValue = section.value(QStringLiteral("text"));
        const QString text = textValue.typeId() == QMetaType::QString
                                 ? trimmedWhitespaceAndNewlines(textValue.toString())
                                 : QString();
        if (text.isEmpty()) {
            continue;
        }
        const QVariant headingValue = section.value(QStringLiteral("heading"));
        QString heading = headingValue.typeId() == QMetaType::QString
                              ? trimmedWhitespaceAndNewlines(headingValue.toString())
                              : QString();
        if (heading.isEmpty()) {
            heading = QStringLiteral("Trecho %1").arg(i + 1);
        }
        pairs.push_back({label(heading), text});
    }
    if (pairs.empty()) {
        throw AIError(
            QStringLiteral("Nenhum texto foi encontrado nesta página. Ela pode "
                           "depender de login ou ser feita de imagens."));
    }
    QStringList warnings;
    const QVariant warningsValue = object.value(QStringLiteral("warnings"));
    if (warningsValue.typeId() == QMetaType::QVariantList) {
        for (const QVariant& warning : warningsValue.toList()) {
            if (warning.typeId() == QMetaType::QString) {
                warnings << warning.toString();
            }
        }
    }
    if (sections.size() > kMaxSections) {
        warnings << QStringLiteral("A página é longa; foram importados os primeiros 150 trechos.");
    }
    warnings << QStringLiteral(
        "Somente o texto foi importado. Imagens, vídeos e o estilo da "
        "página não são interpretados.");
    const QVariant titleValue = object.value(QStringLiteral("title"));
    const QString pageTitle = titleValue.typeId() == QMetaType::QString
                                  ? trimmedWhitespaceAndNewlines(titleValue.toString())
                                  : QString();
    const QString title =
        label(pageTitle.isEmpty() ? originLabel : pageTitle + QStringLiteral(" — ") + originLabel);
    return LocalSourceImporter::makeSource(
        title, AISource::Kind::url, pairs, warnings,
        address ? std::optional<QString>(address->toString(QUrl::FullyEncoded)) : std::nullopt);
}

// Reads the loaded page with the extraction script.
AISource extract(PageHost& host, const Options& options, const QString& originLabel,
                 const std::optional<QUrl>& address) {
    const QString script = scriptText(options);
    if (script.isEmpty()) {
        unreadablePage();
    }
    return sourceFromExtraction(host.evaluate(hookCall(script, QStringLiteral("lumoraExtract"))),
                                originLabel, address);
}

AISource read(const QString& address, const Options& options) {
    const QUrl url = normalize(address);
    PageHost host(liveSettings(options));
    loadLive(host, url);
    return extract(host, options, url.host(), url);
}

QString fullText(const QUrl& url, const Options& options) {
    const QString script = scriptText(options);
    if (script.isEmpty()) {
        unreadablePage();
    }
    PageHost host(liveSettings(options));
    loadLive(host, url);
    const QVariant text = host.evaluate(hookCall(script, QStringLiteral("lumoraPageText")));
    return text.typeId() == QMetaType::QString ? text.toString() : QString();
}

}  // namespace lumora::URLSourceImporter
