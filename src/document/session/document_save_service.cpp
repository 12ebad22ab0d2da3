#include "document/session/document_save_service.h"

#include "document/file/platform_document.h"
#include "document/session/document_session.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QTimer>

namespace lumora {

namespace DocumentSaveService {

bool isTextImport(const std::optional<QString>& typeName, const QString& path) {
    if (typeName) {
        const QMimeType type = QMimeDatabase().mimeTypeForName(*typeName);
        if (type.isValid() && type.inherits(QStringLiteral("text/plain"))) {
            return true;
        }
    }
    static const QStringList extensions = {QStringLiteral("md"), QStringLiteral("markdown"),
                                           QStringLiteral("txt")};
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

void attach(PlatformDocument& native, DocumentSession& session) {
    const std::shared_ptr<DeckDocument> document = session.document();
    if (!document) {
        return;
    }
    const bool convert = !document->loadedAsProject() &&
                         native.fileType() != DocumentContentTypes::lumoraProjectIdentifier &&
                         !native.isDraft() && native.fileURL() &&
                         isTextImport(native.fileType(), *native.fileURL());
    if (convert) {
        const QString url = *native.fileURL();
        session.synchronize(document, url, true);
        document->adoptProjectImport(url);
        native.setFileURL(std::nullopt);
        native.setFileType(DocumentContentTypes::lumoraProjectIdentifier);
        native.setFileModificationDate(std::nullopt);
        native.setDisplayName(QFileInfo(url).completeBaseName());
        native.updateChangeCount(PlatformDocument::ChangeKind::readOtherContents);
    }
    session.setNativeDocument(&native);
    session.synchronize(document, native.fileURL(), false);
}

}  // namespace DocumentSaveService

DocumentSaveBridge::DocumentSaveBridge(DocumentSession* session, DocumentLookup lookup)
    : session_(session), lookup_(std::move(lookup)) {}

DocumentSaveBridge::~DocumentSaveBridge() {
    detach();
}

void DocumentSaveBridge::update(DocumentSession* session) {
    if (session != session_) {
        detach();
    }
    session_ = session;
    requestBinding();
}

void DocumentSaveBridge::requestBinding() {
    if (bindingScheduled_) {
        return;
    }
    bindingScheduled_ = true;
    // Queued on this object: a bridge destroyed before the pass runs drops it.
    QTimer::singleShot(0, this, [this] { bind(); });
}

void DocumentSaveBridge::bind() {
    bindingScheduled_ = false;
    PlatformDocument* native = lookup_ ? lookup_() : nullptr;
    if (native == nullptr || session_ == nullptr || !session_->document()) {
        return;
    }
    const void* deckDocument = session_->document().get();
    if (boundDocument_ == native && boundSession_ == session_ &&
        boundDeckDocument_ == deckDocument) {
        return;
    }
    detach();
    boundDocument_ = native;
    boundSession_ = session_;
    boundDeckDocument_ = deckDocument;
    session_->setNativeDocumentBindingID(bindingID_);
    DocumentSaveService::attach(*native, *session_);
}

void DocumentSaveBridge::detach() {
    if (boundSession_ != nullptr && boundSession_->nativeDocumentBindingID() == bindingID_) {
        boundSession_->setNativeDocument(nullptr);
        boundSession_->setNativeDocumentBindingID(std::nullopt);
    }
    boundDocument_ = nullptr;
    boundSession_ = nullptr;
    boundDeckDocument_ = nullptr;
}

}  // namespace lumora
