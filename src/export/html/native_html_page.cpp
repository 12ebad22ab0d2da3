#include "export/html/native_html_page.h"

#include "deck/deck_parser.h"
#include "engine/native_asset_store.h"
#include "export/html/native_html_export.h"
#include "export/html/native_inline_html.h"
#include "platform/resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lumora::NativeHTMLPage {
namespace {

std::optional<QString> readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

QString fontType(const QString& suffix) {
    static const QStringList formats{QStringLiteral("woff2"), QStringLiteral("woff"),
                                     QStringLiteral("ttf"), QStringLiteral("otf")};
    return formats.contains(suffix) ? QStringLiteral("font/") + suffix : QString();
}

}  // namespace

QString assemble(const QString& title, const QString& styleSheet, const QString& body,
                 const QString& script) {
    return QStringLiteral(
               "<!doctype html><html lang=\"pt-BR\"><meta charset=\"utf-8\"><meta "
               "name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>") +
           NativeInlineHTML::escape(title) + QStringLiteral("</title>\n<style>") + styleSheet +
           QStringLiteral("</style><body><div id=\"canvas\">") + body +
           QStringLiteral("</div>\n<script>") + script + QStringLiteral("</script></body></html>");
}

QString inliningFonts(const QString& styleSheet, const QString& fontsFolder) {
    const QDir folder(fontsFolder);
    if (!folder.exists() || !folder.isReadable()) {
        throw HTMLPageError(QStringLiteral("Não foi possível ler a pasta de fontes “%1”.")
                                .arg(QDir::toNativeSeparators(fontsFolder)));
    }
    QString sheet = styleSheet;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString reference = QStringLiteral("fonts/") + info.fileName();
        const QString type = fontType(info.suffix().toLower());
        if (type.isEmpty() || !sheet.contains(reference)) {
            continue;
        }
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            throw HTMLPageError(
                QStringLiteral("Não foi possível ler a fonte “%1”.").arg(info.fileName()));
        }
        const QString url = QStringLiteral("data:") + type + QStringLiteral(";base64,") +
                            QString::fromLatin1(file.readAll().toBase64());
        sheet.replace(reference, url);
    }
    return sheet;
}

LeftOutMedia write(const QString& source, const std::optional<QString>& directory,
                   const QString& destination, const CancellationToken& cancellation,
                   const std::function<void(double)>& progress,
                   const std::optional<QString>& webFolder) {
    const std::shared_ptr<const Deck> deck = DeckParser::parse(source);
    NativeAssetStore store;
    const NativeHTMLExport exporter(deck, directory, store, cancellation);
    const NativeHTMLExport::Markup markup = exporter.markup();
    cancellation.check();

    const QString web = webFolder.value_or(Resources::path(QStringLiteral("Web")));
    const QString styleSheet =
        inliningFonts(readText(web + QStringLiteral("/theme.css")).value_or(QString()),
                      web + QStringLiteral("/fonts"));
    const QString script = readText(web + QStringLiteral("/player.js")).value_or(QString());
    const QByteArray page = assemble(markup.title, styleSheet, markup.body, script).toUtf8();
    cancellation.check();

    QSaveFile file(destination);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.commit()) {
        throw HTMLPageError(QStringLiteral("Não foi possível gravar “%1”: %2")
                                .arg(QFileInfo(destination).fileName(), file.errorString()));
    }
    if (progress) {
        progress(1);
    }
    return markup.leftOut;
}

}  // namespace lumora::NativeHTMLPage
