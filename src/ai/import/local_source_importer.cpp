// Reading a local file: its size limit, its title and the reader for its extension.
#include "ai/import/local_source_importer.h"

#include "ai/import/office_source_importer.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"

#include <QFileInfo>

namespace lumora::LocalSourceImporter {

AISource read(const QString& path, const CancellationToken& cancel) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        throw AIError(QStringLiteral("Escolha um arquivo local."));
    }
    if (info.size() > kMaxFileBytes) {
        throw AIError(QStringLiteral("O piloto aceita arquivos de até 20 MB."));
    }
    const QString title = characterPrefix(info.fileName(), 240);
    const QString extension = info.suffix().toLower();
    if (extension == u"txt") {
        return TextFileReader::read(path, title, AISource::Kind::text, cancel);
    }
    if (extension == u"md" || extension == u"markdown") {
        return TextFileReader::read(path, title, AISource::Kind::markdown, cancel);
    }
    if (extension == u"pdf") {
        return PdfReader::read(path, title, cancel);
    }
    if (extension == u"pptx") {
        return OfficeSourceImporter::pptx(path, title, cancel);
    }
    if (extension == u"odp") {
        return OfficeSourceImporter::odp(path, title, cancel);
    }
    throw AIError(
        QStringLiteral("Importe TXT, Markdown, PDF, PPTX, ODP ou uma página salva em HTML."));
}

}  // namespace lumora::LocalSourceImporter
