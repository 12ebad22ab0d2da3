#include "document/file/document_content_type.h"

namespace lumora::DocumentContentTypes {

QString identifier(DocumentContentType type) {
    switch (type) {
        case DocumentContentType::lumoraProject:
            return lumoraProjectIdentifier;
        case DocumentContentType::deckMarkdown:
            return QStringLiteral("text/markdown");
        case DocumentContentType::plainText:
            return QStringLiteral("text/plain");
        case DocumentContentType::presentationDeck:
            return QStringLiteral(
                "application/vnd.openxmlformats-officedocument.presentationml.presentation");
        case DocumentContentType::openDocumentPresentation:
            return QStringLiteral("application/vnd.oasis.opendocument.presentation");
    }
    return {};
}

bool isReadable(DocumentContentType type) {
    return type == DocumentContentType::lumoraProject ||
           type == DocumentContentType::deckMarkdown || type == DocumentContentType::plainText;
}

bool isWritable(DocumentContentType type) {
    return type == DocumentContentType::lumoraProject;
}

}  // namespace lumora::DocumentContentTypes
