// Web pages as AI sources: a page by its http or https address, or a page saved to disk as
// HTML, loaded in an invisible page host (page_host.h) and read by our own script
// "Web/extract.js" (window.lumoraExtract and window.lumoraPageText, both returning at
// once) in the application's script world. The loads spin a local event loop: call them
// on the main thread.
#pragma once

#include "ai/import/page_host.h"
#include "ai/records/ai_source.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <optional>

namespace lumora::URLSourceImporter {

struct Options {
    // The extraction script; a missing or empty file fails every read.
    QString scriptPath = defaultScriptPath();
    // For the load and again for the script.
    std::chrono::milliseconds timeout{25'000};
    // The filter every request of a live page passes (redirects, frames, subresources);
    // empty admits every http and https request.
    RequestFilter admits;

    static QString defaultScriptPath();
};

// Registers the in-memory scheme that serves a saved page's embedded document. Call it
// once before the application object is created.
void registerSchemes();

// The one rule for a web page address: trimmed; at most 2,000 characters and no inner
// white space ("Informe um endereço de página válido."); "https://" put in front when no
// "://" is present; then http or https with a host holding a dot and no user name or
// password ("Use um endereço http ou https, sem usuário e senha embutidos."). Throws
// AIError.
QUrl normalize(const QString& address);

// A web page as a source of kind `url` with its address as origin. Throws AIError.
AISource read(const QString& address, const Options& options = {});
// The whole readable text of a page ("" when the script returns no text). Throws AIError
// when the page cannot be loaded.
QString fullText(const QUrl& url, const Options& options = {});

// A saved HTML page as a source, read with page scripts off: the file itself, then the
// document a frame embeds in its srcdoc (when it has at least 501 characters), served
// from memory; the richer of the two wins. Requests are admitted only for the file and
// the embedded document. Throws AIError.
AISource readFile(const QString& path, const Options& options = {});
// The address a saved page was saved from: the "saved from url=(n)…" marker or a
// "url: …" line in its first 16,384 bytes, normalized; none otherwise.
std::optional<QUrl> savedOrigin(const QString& path);
std::optional<QUrl> savedOriginOfHead(const QString& head);
// The longest srcdoc value (double quotes, then apostrophes) with its character references
// decoded, when it has at least 501 characters.
std::optional<QString> embeddedFrame(const QString& html);

// The source built from the extraction script's result: its title, at most 150 sections
// ("Trecho n" for those without heading) and warnings. Throws AIError.
AISource sourceFromExtraction(const QVariant& result, const QString& originLabel,
                              const std::optional<QUrl>& address);

}  // namespace lumora::URLSourceImporter
