#include "document/file/deck_document.h"

#include "document/file/document_file_error.h"
#include "document/project/package_files.h"
#include "export/media/local_media_policy.h"
#include "platform/regular_file.h"
#include "platform/resources.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

namespace lumora {

namespace {

QString parentFolder(const QString& path) {
    return QFileInfo(path).path();
}

// One text replacement; undo and redo swap the two texts under the same name. Replacements
// made by typing carry the burst they belong to: a later keystroke of the same burst joins
// the step on top of the stack instead of making a new one.
class ReplaceTextCommand final : public QUndoCommand {
  public:
    static constexpr int kTypingID = 0x7479;  // one id for every typing step

    ReplaceTextCommand(std::weak_ptr<DeckDocument> document, QString before, QString after,
                       const QString& action, std::optional<std::uint64_t> burst = {})
        : QUndoCommand(action),
          document_(std::move(document)),
          before_(std::move(before)),
          after_(std::move(after)),
          burst_(burst) {}

    int id() const override { return burst_ ? kTypingID : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* typing = static_cast<const ReplaceTextCommand*>(other);
        if (!burst_ || typing->burst_ != burst_) {
            return false;
        }
        after_ = typing->after_;
        // Typing that ends where it began leaves no step behind.
        setObsolete(after_ == before_);
        return true;
    }

    void redo() override {
        if (const auto document = document_.lock()) {
            document->setText(after_);
        }
    }
    void undo() override {
        if (const auto document = document_.lock()) {
            document->setText(before_);
        }
    }

  private:
    std::weak_ptr<DeckDocument> document_;
    QString before_;
    QString after_;
    std::optional<std::uint64_t> burst_;
};

}  // namespace

DeckDocument::DeckDocument() : text_(registrar_, int(Property::text)) {}

std::shared_ptr<DeckDocument> DeckDocument::create(std::optional<QString> text,
                                                   std::optional<AIEditorialState> editorial,
                                                   std::optional<QString> importedAssetDirectory) {
    std::shared_ptr<DeckDocument> document(new DeckDocument());
    QString body;
    std::optional<QString> assetDirectory = importedAssetDirectory;
    if (!text) {
        const std::optional<QByteArray> bytes =
            RegularFile::read(Resources::path(QStringLiteral("Examples/LumoraBlank.md")));
        body = bytes ? LumoraProject::utf8Text(*bytes).value_or(QString()) : QString();
        document->startsWithBundledTour_ = true;
        if (!assetDirectory) {
            assetDirectory = Resources::path(QStringLiteral("Examples"));
        }
    } else {
        body = *text;
    }
    document->importedAssetDirectory_ = std::move(importedAssetDirectory);
    document->text_.set(body);
    document->preparedState_.markdown = body;
    document->preparedState_.assetDirectory = assetDirectory;
    document->initialEditorialState_ = editorial.value_or(AIEditorialState{});
    return document;
}

std::shared_ptr<DeckDocument> DeckDocument::read(const QString& path, DocumentContentType type) {
    std::shared_ptr<DeckDocument> document(new DeckDocument());
    const RegularFile::Status status = RegularFile::status(path);
    if (type == DocumentContentType::lumoraProject || status.type == RegularFile::Type::directory) {
        const LumoraProject::LoadedProject loaded = LumoraProject::load(PackageFiles::read(path));
        PackageFiles::removeSaveLeftovers(path);
        document->text_.set(loaded.effectiveMarkdown);
        document->preparedState_.markdown = loaded.effectiveMarkdown;
        document->preparedState_.previewPNG = loaded.previewPNG;
        document->preparedState_.retainedChildren = loaded.retainedChildren;
        document->preparedState_.configurationData = loaded.configurationData;
        document->preparedState_.loadedAsProject = true;
        return document;
    }
    const std::optional<QByteArray> bytes = RegularFile::read(path);
    const std::optional<QString> text = bytes ? LumoraProject::utf8Text(*bytes) : std::nullopt;
    if (!text) {
        throw DocumentFileError::readInapplicableStringEncoding();
    }
    document->text_.set(*text);
    document->preparedState_.markdown = *text;
    return document;
}

void DeckDocument::setText(QString text) {
    {
        const std::lock_guard lock(snapshotLock_);
        preparedState_.markdown = text;
    }
    text_.set(std::move(text));
}

void DeckDocument::replaceText(const QString& text, QUndoStack* undoStack, const QString& action) {
    if (undoStack == nullptr) {
        setText(text);
        return;
    }
    // push() runs redo(), which makes the one assignment.
    undoStack->push(new ReplaceTextCommand(weak_from_this(), text_.peek(), text, action));
}

void DeckDocument::typeText(const QString& text, QUndoStack* undoStack, const QString& action,
                            std::uint64_t burst) {
    if (undoStack == nullptr) {
        setText(text);
        return;
    }
    undoStack->push(new ReplaceTextCommand(weak_from_this(), text_.peek(), text, action, burst));
}

void DeckDocument::adoptProjectImport(const QString& path) {
    if (!projectImportSourceURL_) {
        projectImportSourceURL_ = path;
    }
}

std::optional<QString> DeckDocument::sourceAssetDirectory() const {
    if (projectImportSourceURL_) {
        return parentFolder(*projectImportSourceURL_);
    }
    return importedAssetDirectory_;
}

AIEditorialChecklist& DeckDocument::editorial() {
    if (!editorial_) {
        editorial_ = std::make_unique<AIEditorialChecklist>(initialEditorialState_);
    }
    return *editorial_;
}

void DeckDocument::replaceEditorial(std::unique_ptr<AIEditorialChecklist> checklist) {
    editorial_ = std::move(checklist);
}

DeckDocument::Snapshot DeckDocument::snapshot(DocumentContentType type) {
    PreparedState copy;
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(snapshotLock_);
        copy = preparedState_;
    }
    if (type != DocumentContentType::lumoraProject) {
        return {copy.markdown, std::nullopt, 0};
    }
    const bool capture = copy.assetDirectory && LocalMediaPolicy::isPackage(*copy.assetDirectory);
    LumoraProject::Snapshot package =
        LumoraProject::snapshot(copy.markdown, copy.assetDirectory, copy.previewPNG,
                                copy.retainedChildren, copy.configurationData, capture);
    {
        const std::lock_guard lock(snapshotLock_);
        preparedState_.retainedChildren = package.children;
        generation = ++retainedGeneration_;
        if (preparedState_.markdown == copy.markdown) {
            preparedState_.configurationData = package.configurationData;
        }
    }
    return {copy.markdown, std::move(package), generation};
}

PackageEntry DeckDocument::fileWrapper(const Snapshot& snapshot, DocumentContentType type) const {
    if (type != DocumentContentType::lumoraProject) {
        throw DocumentFileError::saveAsProjectRequired();
    }
    if (!snapshot.project) {
        throw ProjectError::malformedPackage(QStringLiteral("o snapshot do pacote está ausente"));
    }
    return PackageEntry::directory(snapshot.project->children);
}

std::vector<ProjectError> DeckDocument::write(const Snapshot& snapshot, DocumentContentType type,
                                              const QString& path) {
    const PackageEntry tree = fileWrapper(snapshot, type);
    PackageEntry written = PackageFiles::write(tree.members(), path);
    {
        // The members now live in the new package; the old files may be gone.
        const std::lock_guard lock(snapshotLock_);
        if (retainedGeneration_ == snapshot.generation) {
            preparedState_.retainedChildren = std::move(written.members());
        }
    }
    return snapshot.project->skippedMedia;
}

void DeckDocument::setPreparedMarkdown(const QString& markdown) {
    const std::lock_guard lock(snapshotLock_);
    preparedState_.markdown = markdown;
}

void DeckDocument::setPreparedResources(const std::optional<QString>& assetDirectory,
                                        const std::optional<QByteArray>& previewPNG) {
    const std::lock_guard lock(snapshotLock_);
    preparedState_.assetDirectory = assetDirectory;
    if (previewPNG) {
        preparedState_.previewPNG = previewPNG;
    }
}

bool DeckDocument::loadedAsProject() const {
    const std::lock_guard lock(snapshotLock_);
    return preparedState_.loadedAsProject;
}

DeckDocument::PreparedState DeckDocument::preparedState() const {
    const std::lock_guard lock(snapshotLock_);
    return preparedState_;
}

}  // namespace lumora
