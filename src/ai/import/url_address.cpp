// The one rule for a web page address.
#include "ai/import/url_source_importer.h"

#include "platform/ai_error.h"
#include "platform/qstring_text.h"

namespace lumora::URLSourceImporter {

QUrl normalize(const QString& address) {
    QString text = trimmedWhitespaceAndNewlines(address);
    const bool hasSpace =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    if (text.isEmpty() || characterCount(text) > 2'000 || hasSpace) {
        throw AIError(QStringLiteral("Informe um endereço de página válido."));
    }
    if (!text.contains(QStringLiteral("://"))) {
        text.prepend(QStringLiteral("https://"));
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http") || url.host().isEmpty() ||
        !url.host().contains(u'.') || !url.userName().isEmpty() || !url.password().isEmpty()) {
        throw AIError(
            QStringLiteral("Use um endereço http ou https, sem usuário e senha embutidos."));
    }
    return url;
}

}  // namespace lumora::URLSourceImporter
