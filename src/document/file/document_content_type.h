// The content types a document reads and writes: the ".lumora" package (the only one it
// writes), the system's Markdown type and plain text. PPTX and ODP are declared for the
// importers of assisted creation; the document does not read them.
#pragma once

#include <QString>

namespace lumora {

enum class DocumentContentType {
    lumoraProject,             // "studio.vellmark.lumora.document"
    deckMarkdown,              // "text/markdown"
    plainText,                 // "text/plain"
    presentationDeck,          // PPTX
    openDocumentPresentation,  // ODP
};

namespace DocumentContentTypes {

inline const QString lumoraProjectIdentifier = QStringLiteral("studio.vellmark.lumora.document");

// The MIME name (the package's own identifier for the package).
QString identifier(DocumentContentType type);
bool isReadable(DocumentContentType type);
bool isWritable(DocumentContentType type);

}  // namespace DocumentContentTypes

}  // namespace lumora
