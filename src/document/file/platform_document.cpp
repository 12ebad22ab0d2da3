#include "document/file/platform_document.h"

#include "document/project/project_external_media.h"

#include <QFileInfo>
#include <QThreadPool>

namespace lumora {

namespace {

PlatformDocument::SaveResult runSave(DeckDocument& document, const QString& path) {
    PlatformDocument::SaveResult result;
    try {
        const DeckDocument::Snapshot snapshot =
            document.snapshot(DocumentContentType::lumoraProject);
        result.skippedNotice =
            skippedMediaNotice(document.write(snapshot, DocumentContentType::lumoraProject, path));
        result.succeeded = true;
        if (snapshot.project) {
            result.takenIn = snapshot.project->takenIn;
        }
    } catch (const std::exception& error) {
        result.error = QString::fromUtf8(error.what());
    }
    return result;
}

}  // namespace

QString skippedMediaNotice(const std::vector<ProjectError>& skipped) {
    if (skipped.empty()) {
        return {};
    }
    QStringList descriptions;
    for (const ProjectError& error : skipped) {
        descriptions.append(error.localizedDescription());
    }
    return QStringLiteral("Projeto salvo sem algumas mídias: ") +
           descriptions.join(QLatin1Char(' '));
}

PlatformDocument::PlatformDocument(std::shared_ptr<DeckDocument> document,
                                   std::optional<QString> fileURL, QString fileType)
    : document_(std::move(document)),
      fileURL_(std::move(fileURL)),
      fileType_(std::move(fileType)),
      isDraft_(!fileURL_.has_value()),
      displayName_(fileURL_ ? QFileInfo(*fileURL_).completeBaseName()
                            : QStringLiteral("Sem título")) {}

void PlatformDocument::updateChangeCount(ChangeKind kind) {
    edited_ = kind != ChangeKind::cleared;
    if (kind == ChangeKind::cleared) {
        undoStack_.setClean();
    }
}

void PlatformDocument::save(const QString& path, std::function<void(const SaveResult&)> done) {
    std::shared_ptr<DeckDocument> document = document_;
    std::weak_ptr<bool> alive = alive_;
    QObject* context = &context_;
    QThreadPool::globalInstance()->start([document, path, done, alive, context, this] {
        const SaveResult result = runSave(*document, path);
        QMetaObject::invokeMethod(
            context,
            [alive, path, done, result, this] {
                if (alive.lock()) {
                    finishSave(path, result);
                }
                if (done) {
                    done(result);
                }
            },
            Qt::QueuedConnection);
    });
}

PlatformDocument::SaveResult PlatformDocument::saveNow(const QString& path) {
    const SaveResult result = runSave(*document_, path);
    finishSave(path, result);
    return result;
}

void PlatformDocument::finishSave(const QString& path, const SaveResult& result) {
    if (!result.succeeded) {
        return;
    }
    // The open deck names the media the package took in as the package does, so the stage
    // finds them in the package and the next save keeps them.
    if (!result.takenIn.empty()) {
        const QString text = ProjectExternalMedia::rewritten(document_->text(), result.takenIn);
        if (text != document_->text()) {
            document_->setText(text);
        }
    }
    fileURL_ = path;
    fileType_ = DocumentContentTypes::lumoraProjectIdentifier;
    isDraft_ = false;
    displayName_ = QFileInfo(path).completeBaseName();
    modificationDate_ = QFileInfo(path).lastModified();
    updateChangeCount(ChangeKind::cleared);
}

}  // namespace lumora
