// Plain text and Markdown files: UTF-8, or UTF-16 announced by its byte-order mark.
#include "ai/import/local_source_importer.h"

#include "platform/ai_error.h"

#include <QFile>
#include <QStringDecoder>

namespace lumora::TextFileReader {

std::optional<QString> decode(const QByteArray& bytes) {
    const bool little = bytes.startsWith("\xFF\xFE");
    const bool big = bytes.startsWith("\xFE\xFF");
    QStringDecoder decoder(little ? QStringConverter::Utf16LE
                           : big  ? QStringConverter::Utf16BE
                                  : QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless);
    // The mark announces the order; it is not text. A UTF-8 mark is kept out likewise.
    const QByteArray body = little || big                      ? bytes.mid(2)
                            : bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3)
                                                               : bytes;
    QString text = decoder.decode(body);
    if (decoder.hasError() || text.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    return text;
}

AISource read(const QString& path, const QString& title, AISource::Kind kind,
              const CancellationToken& cancel) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw AIError(QStringLiteral("Não foi possível abrir o arquivo."));
    }
    // The size seen before may be absent or stale: hold the bytes themselves to the limit.
    const QByteArray bytes = file.read(LocalSourceImporter::kMaxFileBytes + 1);
    if (bytes.size() > LocalSourceImporter::kMaxFileBytes) {
        throw AIError(QStringLiteral("Arquivo muito grande."));
    }
    const std::optional<QString> text = decode(bytes);
    if (!text) {
        throw AIError(QStringLiteral("Use um arquivo de texto em UTF-8 ou UTF-16."));
    }
    return LocalSourceImporter::makeSource(title, kind, {{QStringLiteral("Texto"), *text}}, {},
                                           std::nullopt, cancel);
}

}  // namespace lumora::TextFileReader
