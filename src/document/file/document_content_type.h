// The content types a document reads and writes: the ".lumora" package (the only one it
// writes), the system's Markdown type and plain text. PPTX and ODP are declared for the
// importers of assisted creation; the document does not read them.
#pragma once

#include <QString>

#include <optional>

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
// The package's type as the desktop's MIME database declares it.
inline const QString lumoraProjectMimeName = QStringLiteral("application/x-lumora-document");

// The MIME name (the package's own identifier for the package).
QString identifier(DocumentContentType type);
bool isReadable(DocumentContentType type);
bool isWritable(DocumentContentType type);

// The readable type of what is at `path`, as the desktop sees it: a folder named
// "*.lumora" (by the MIME database's patterns, or by its suffix where the type is not
// installed) or holding the package's own files is a package; a file is Markdown or plain
// text by the MIME database (name, then content). None for anything else.
std::optional<DocumentContentType> contentType(const QString& path);

}  // namespace DocumentContentTypes

}  // namespace lumora
