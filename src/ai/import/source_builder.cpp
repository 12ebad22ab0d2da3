// The one builder of AI sources: normalising, counting, cutting and numbering excerpts.
#include "ai/import/local_source_importer.h"

#include "platform/ai_error.h"
#include "platform/qstring_text.h"

#include <QTextBoundaryFinder>
#include <QUuid>

namespace lumora::LocalSourceImporter {

namespace {

// The text cut at every `size` user-perceived characters; the last piece holds the rest.
QStringList pieces(const QString& text, qsizetype size) {
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) {
        ++count;
        if (count == size) {
            result << text.mid(start, finder.position() - start);
            start = finder.position();
            count = 0;
        }
    }
    if (start < text.size()) {
        result << text.mid(start);
    }
    return result;
}

}  // namespace

QString normalizedSectionText(const QString& text) {
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.remove(QChar(u'\0'));
    return trimmedWhitespaceAndNewlines(normalized);
}

AISource makeSource(const QString& title, AISource::Kind kind,
                    const std::vector<SourceSection>& sections, const QStringList& warnings,
                    const std::optional<QString>& origin, const CancellationToken& cancel) {
    AISource source;
    source.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    source.title = title;
    source.kind = kind;
    source.origin = origin;
    source.warnings = warnings;
    qsizetype total = 0;
    for (const SourceSection& section : sections) {
        cancel.check();
        const QString text = normalizedSectionText(section.text);
        total += characterCount(text);
        if (total > kMaxSourceCharacters) {
            throw AIError(QStringLiteral(
                "O material ultrapassa 80.000 caracteres. Importe um trecho menor."));
        }
        if (text.isEmpty()) {
            continue;
        }
        for (const QString& piece : pieces(text, kMaxPartCharacters)) {
            const QString trimmed = trimmedWhitespaceAndNewlines(piece);
            if (trimmed.isEmpty()) {
                continue;
            }
            const QString id = source.id + u'-' + QString::number(source.parts.size() + 1);
            source.parts.push_back({id, section.location, trimmed});
        }
    }
    if (source.parts.empty()) {
        throw AIError(QStringLiteral("Não foi encontrado texto utilizável neste material."));
    }
    if (qsizetype(source.parts.size()) > kMaxParts) {
        throw AIError(QStringLiteral("O material contém trechos demais para o piloto."));
    }
    return source;
}

}  // namespace lumora::LocalSourceImporter
