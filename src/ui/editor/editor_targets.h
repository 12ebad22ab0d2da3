// What the slide form hands its sheets: the items the diagram and image sheets are opened
// with, and the hooks through which the document window supplies the sheets and services
// that live outside the editor (the image editor, the art prompt sheet, the diagram bitmap
// and the ASCII flowchart drawing, the save panel). A hook left empty makes its action
// report that it is not available instead of doing half of it.
#pragma once

#include "ai/records/ai_diagram.h"
#include "deck/art_prompt_block.h"
#include "deck/block.h"
#include "document/session/image_block_editing_service.h"
#include "render/media/source.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace lumora {

class AIConnection;
class Deck;
class DocumentSession;
class Slide;

namespace ui {

// The diagram block edited in the diagram sheet; its identity is the block's.
struct DiagramEditorTarget {
    std::shared_ptr<Block> block;
    AIDiagramRequest::Format format = AIDiagramRequest::Format::mermaid;
    QUuid id() const { return block ? block->id : QUuid(); }
};

// One opening of the image editor; every opening has a fresh id.
struct ImageEditorTarget {
    QUuid id;
    QImage image;
    // The block as it was when the editor opened; none for a picture not yet in the slide.
    std::optional<ImageBlockEditingService::Snapshot> snapshot;
    std::optional<NativeMediaSource> source;
    std::optional<ArtPromptBlock> artPrompt;
};

// A rendered diagram, the item by which the diagram sheet opens the image editor.
struct DiagramBitmapPreview {
    QUuid id;
    QImage image;
};

// Everything the image editing sheet is opened with. Each callback throws AIError (shown by
// the editor, which then stays open) or returns normally (the editor closes).
struct ImageEditorRequest {
    ImageEditorTarget target;
    QString slideContext;
    AIConnection* connection = nullptr;
    bool canReplace = true;
    std::function<void(const QImage& image, bool insertAsNew)> onCommit;
    std::function<void(const QByteArray& gif, bool insertAsNew)> onAnimatedCommit;
    std::function<void(const QImage& image, const QString& prompt)> onArtCommit;
    // Runs once when the editor closes, whatever happened.
    std::function<void()> onClose;
};

// Everything the art prompt sheet is opened with.
struct ArtSheetRequest {
    DocumentSession* session = nullptr;
    std::shared_ptr<Slide> slide;
    std::optional<QString> documentURL;
    AIConnection* connection = nullptr;
    // Runs after the sheet inserted a picture into the slide.
    std::function<void()> onInsert;
    std::function<void()> onClose;
};

// What the ASCII flowchart drawing gives for one Mermaid flowchart.
struct ASCIIFlowchartDrawing {
    // The laid-out chart in points (7 per column, 14 per row).
    QSizeF laidOutSize;
    // Every node, edge and subgraph label as the drawing shows it (character codes
    // decoded, Markdown marks removed), its lines separated by line feeds.
    QStringList labels;
};

// Supplied by the document window; each may be left empty.
struct EditorSheetHooks {
    // The image editing sheet, window-modal over `parent`.
    std::function<void(QWidget* parent, ImageEditorRequest request)> openImageEditor;
    // The art prompt sheet; `onInsert` runs after it inserted a picture into the slide.
    std::function<void(QWidget* parent, ArtSheetRequest request)> openArtSheet;
    // A diagram drawn as a picture in the slide's colours; throws AIError.
    std::function<QImage(const QString& source, AIDiagramRequest::Format format, const Deck& deck,
                         const Slide& slide)>
        diagramBitmap;
    // Lays a Mermaid flowchart out in character cells; throws AIError for a text that is
    // no flowchart.
    std::function<ASCIIFlowchartDrawing(const QString& mermaid)> layOutFlowchart;
    // Draws a Mermaid flowchart with box-drawing characters (plain, for a dark screen).
    std::function<QString(const QString& mermaid)> drawFlowchart;
    // Writes an edited still or animated image into the slide and commits (replacing the
    // snapshotted block, or inserting a new one); throws AIError.
    std::function<void(const QImage& image, DocumentSession& session, Slide& slide,
                       const std::optional<ImageBlockEditingService::Snapshot>& snapshot,
                       bool insertAsNew, const QString& alt)>
        saveEditedImage;
    std::function<void(const QByteArray& gif, DocumentSession& session, Slide& slide,
                       const std::optional<ImageBlockEditingService::Snapshot>& snapshot,
                       bool insertAsNew, const QString& alt)>
        saveEditedGIF;
    // Saves generated art for the ART prompt `art` (as it was when editing began), rewrites
    // its comment, marker and picture with `prompt` and commits; throws AIError, or
    // CancellationError when the save panel is cancelled.
    std::function<void(const QImage& image, const QString& prompt, DocumentSession& session,
                       Slide& slide, const ImageBlockEditingService::Snapshot& snapshot,
                       const ArtPromptBlock& art)>
        saveArt;
};

}  // namespace ui
}  // namespace lumora
