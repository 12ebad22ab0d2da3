#include "ui/editor/slide_editor.h"

#include "bitmap/bitmap_editing_processor.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "engine/native_media_source_resolver.h"
#include "platform/ai_error.h"
#include "platform/cancellation.h"
#include "ui/controls/control_style.h"
#include "ui/editor/ascii_diagram_service.h"
#include "ui/editor/ascii_diagram_sheet.h"
#include "ui/editor/blocks_section.h"
#include "ui/editor/details_section.h"
#include "ui/editor/form_widgets.h"
#include "ui/editor/layout_section.h"
#include "ui/editor/notes_section.h"
#include "ui/editor/styles_section.h"

#include <QFrame>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

constexpr qsizetype kDiagramLimit = 20'000;

AIDiagramRequest::Format formatOf(const Block& block) {
    return block.kind.peek() == BlockKind::mermaid ? AIDiagramRequest::Format::mermaid
                                                   : AIDiagramRequest::Format::ascii;
}

}  // namespace

void SlideForm::commit(const QString& action) const {
    session.commit(action);
}

SlideEditor::SlideEditor(SlideForm form, QWidget* parent)
    : QScrollArea(parent), form_(std::move(form)) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);
    layouts_ = new LayoutSection(form_, content);
    column->addWidget(layouts_);
    blocks_ = new BlocksSection(form_, *this, content);
    column->addWidget(blocks_);
    styles_ = new StylesSection(form_, content);
    column->addWidget(styles_);
    details_ = new DetailsSection(form_, content);
    column->addWidget(details_);
    column->addWidget(makeDivider(Qt::Horizontal, content));
    notes_ = new NotesSection(form_, content);
    column->addWidget(notes_);
    column->addStretch(1);
    setWidget(content);
}

SlideEditor::~SlideEditor() {
    // The sections refer to the form, which goes before the base class deletes children.
    delete takeWidget();
}

void SlideEditor::setPosition(int position) {
    if (form_.position == position) {
        return;
    }
    form_.position = position;
    layouts_->refresh();
    details_->refresh();
}

void SlideEditor::setNotice(std::optional<QString> notice) {
    imageNotice_ = std::move(notice);
    blocks_->showNotice(imageNotice_);
}

void SlideEditor::showDiagramSheet(AIDiagramRequest::Format format) {
    bool& flag = format == AIDiagramRequest::Format::ascii ? showingASCII_ : showingMermaid_;
    flag = true;
    auto* sheet = new ASCIIDiagramSheet(form_, format, std::nullopt, this);
    connect(sheet, &QDialog::finished, this, [&flag] { flag = false; });
    sheet->open();
}

void SlideEditor::editDiagram(const std::shared_ptr<Block>& block) {
    editingDiagram_ = DiagramEditorTarget{block, formatOf(*block)};
    auto* sheet = new ASCIIDiagramSheet(form_, editingDiagram_->format,
                                        ImageBlockEditingService::Snapshot(block), this);
    connect(sheet, &QDialog::finished, this, [this] { editingDiagram_.reset(); });
    sheet->open();
}

void SlideEditor::showArtSheet() {
    if (!form_.hooks.openArtSheet) {
        setNotice(QStringLiteral("A geração de arte ainda não está disponível."));
        return;
    }
    showingArt_ = true;
    ArtSheetRequest request;
    request.session = &form_.session;
    request.slide = form_.slide;
    request.documentURL = form_.session.fileURL();
    request.connection = form_.connection;
    DocumentSession* session = &form_.session;
    request.onInsert = [session] { session->commit(QStringLiteral("Inserir arte 8-bit")); };
    request.onClose = [guard = QPointer<SlideEditor>(this)] {
        if (guard) {
            guard->showingArt_ = false;
        }
    };
    form_.hooks.openArtSheet(this, std::move(request));
}

void SlideEditor::openImageEditor(ImageEditorTarget target) {
    if (!form_.hooks.openImageEditor) {
        setNotice(QStringLiteral("O editor de imagens ainda não está disponível."));
        return;
    }
    setNotice(std::nullopt);
    editingImage_ = target;
    ImageEditorRequest request;
    request.target = target;
    request.slideContext = ASCIIDiagramService::slideContext(*form_.slide);
    request.connection = form_.connection;
    request.canReplace = true;
    const QPointer<SlideEditor> guard(this);
    // The callbacks work from the target as it was when the editor opened.
    const auto session = &form_.session;
    const auto slide = form_.slide;
    const EditorSheetHooks hooks = form_.hooks;
    const QString alt = target.snapshot ? target.snapshot->alt : QString();
    request.onCommit = [=](const QImage& image, bool insertAsNew) {
        if (!hooks.saveEditedImage) {
            throw AIError(QStringLiteral("Não foi possível salvar a imagem editada."));
        }
        hooks.saveEditedImage(image, *session, *slide, target.snapshot, insertAsNew, alt);
    };
    request.onAnimatedCommit = [=](const QByteArray& gif, bool insertAsNew) {
        if (!hooks.saveEditedGIF) {
            throw AIError(QStringLiteral("Não foi possível salvar a imagem editada."));
        }
        hooks.saveEditedGIF(gif, *session, *slide, target.snapshot, insertAsNew, alt);
    };
    request.onArtCommit = [guard, target](const QImage& image, const QString& prompt) {
        if (guard && target.artPrompt) {
            guard->saveArt(target, image, prompt);
        }
    };
    request.onClose = [guard, id = target.id] {
        if (guard && guard->editingImage_ && guard->editingImage_->id == id) {
            guard->editingImage_.reset();
        }
    };
    form_.hooks.openImageEditor(this, std::move(request));
}

void SlideEditor::editArt(const std::shared_ptr<Block>& block, const ArtPromptBlock& entry) {
    const QImage placeholder(QUrl(artPlaceholderURL()).toLocalFile());
    if (placeholder.isNull()) {
        setNotice(QStringLiteral("Não foi possível abrir a imagem padrão."));
        return;
    }
    openImageEditor(ImageEditorTarget{
        QUuid::createUuid(), placeholder, ImageBlockEditingService::Snapshot(block), {}, entry});
}

void SlideEditor::editImage(const std::shared_ptr<Block>& block) {
    const std::optional<QString> folder = form_.session.directory();
    const NativeMediaResolution resolved = NativeMediaSourceResolver::resolve(
        block->imagePath.peek(),
        folder ? std::optional(QUrl::fromLocalFile(*folder)) : std::nullopt);
    const auto* source = std::get_if<NativeMediaSource>(&resolved);
    if (source == nullptr || source->kind != NativeMediaSource::Kind::image) {
        setNotice(
            QStringLiteral("Não foi possível abrir esta imagem. Confira o caminho do "
                           "arquivo."));
        return;
    }
    openImageEditor(ImageEditorTarget{
        QUuid::createUuid(), QImage(), ImageBlockEditingService::Snapshot(block), *source, {}});
}

void SlideEditor::convertDiagram(const std::shared_ptr<Block>& block) {
    const QString text = block->text.peek();
    try {
        // The bound holds whatever draws the picture.
        if (text.trimmed().isEmpty() || text.size() > kDiagramLimit) {
            throw AIError(
                QStringLiteral("Use um diagrama com até 20.000 caracteres para "
                               "converter em imagem."));
        }
        if (!form_.hooks.diagramBitmap) {
            throw AIError(QStringLiteral("A conversão em imagem ainda não está disponível."));
        }
        const QImage image =
            form_.hooks.diagramBitmap(text, formatOf(*block), form_.session.deck(), *form_.slide);
        openImageEditor(ImageEditorTarget{
            QUuid::createUuid(), image, ImageBlockEditingService::Snapshot(block), {}, {}});
    } catch (const AIError& error) {
        setNotice(error.localizedDescription());
    } catch (const std::exception& error) {
        setNotice(QString::fromStdString(error.what()));
    }
}

void SlideEditor::saveArt(const ImageEditorTarget& target, const QImage& image,
                          const QString& prompt) {
    if (!form_.hooks.saveArt) {
        throw AIError(QStringLiteral("A gravação de imagens geradas ainda não está disponível."));
    }
    if (!target.snapshot) {
        throw AIError(
            QStringLiteral("O comentário ART mudou ou o pedido é inválido. Reabra a edição."));
    }
    try {
        form_.hooks.saveArt(image, prompt, form_.session, *form_.slide, *target.snapshot,
                            *target.artPrompt);
    } catch (const ArtInsertError& error) {
        throw AIError(QString::fromStdString(error.what()));
    }
}

}  // namespace lumora::ui
