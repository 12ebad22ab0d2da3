#include "ui/window/editor_sheet_hooks.h"

#include "ai/diagram_bitmap_service.h"
#include "bitmap/art_image_store.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/text/ascii_metrics.h"
#include "coralith/text/ascii_renderer.h"
#include "document/session/document_session.h"
#include "document/session/image_block_editing_service.h"
#include "platform/ai_error.h"
#include "ui/ai/art_prompt_sheet.h"
#include "ui/image/image_editing_sheet.h"

#include <QDialog>

namespace lumora::ui {

namespace {

QString fromUTF8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Opens the image editing sheet window-modal over `parent`; it deletes itself once closed.
ImageEditingSheet* openSheet(QWidget* parent, ImageEditingSheet::Inputs inputs,
                             std::function<void()> onClose) {
    inputs.originalData = [](const NativeMediaSource& source,
                             const CancellationToken& cancellation) {
        return ImageBlockEditingService::originalData(source, cancellation);
    };
    auto* sheet = new ImageEditingSheet(std::move(inputs), parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    if (onClose) {
        QObject::connect(sheet, &QDialog::finished, sheet, [onClose] { onClose(); });
    }
    sheet->open();
    return sheet;
}

}  // namespace

ASCIIFlowchartDrawing layOutASCIIFlowchart(const QString& mermaid) {
    const QByteArray source = mermaid.toUtf8();
    const auto diagram =
        coralith::MermaidParser::parse(std::string_view(source.constData(), source.size()));
    const auto* chart = diagram ? std::get_if<coralith::Flowchart>(&diagram->value()) : nullptr;
    if (chart == nullptr) {
        throw AIError(QStringLiteral("Não foi possível desenhar este fluxograma em ASCII."));
    }
    const coralith::TextMeasurer measurer = coralith::ASCIIMetrics::measurer();
    const coralith::FlowchartLayout layout =
        chart->subgraphs.empty() ? coralith::DiagramLayoutEngine::layoutFlat(
                                       *chart, measurer, coralith::DiagramSpacing::regular)
                                 : coralith::DiagramLayoutEngine::layoutClustered(
                                       *chart, measurer, coralith::DiagramSpacing::regular);
    // Each label as the drawing shows it: codes decoded, Markdown marks removed, its lines
    // split by line feeds.
    const auto shown = [](const std::string& label) {
        return fromUTF8(coralith::ASCIIMetrics::shownText(label));
    };
    ASCIIFlowchartDrawing drawing;
    drawing.laidOutSize = QSizeF(layout.size.width, layout.size.height);
    for (const auto& node : chart->nodes) {
        drawing.labels << shown(node.label);
    }
    for (const auto& edge : chart->edges) {
        if (edge.label) {
            drawing.labels << shown(*edge.label);
        }
    }
    for (const auto& subgraph : chart->subgraphs) {
        drawing.labels << shown(subgraph.label);
    }
    return drawing;
}

QString drawASCIIFlowchart(const QString& mermaid) {
    const QByteArray source = mermaid.toUtf8();
    const std::optional<std::string> drawing = coralith::ASCIIRenderer::asciiRenderFlowchart(
        std::string_view(source.constData(), source.size()), coralith::ASCIIColorMode::plain,
        coralith::TerminalBackground::dark);
    return drawing ? fromUTF8(*drawing) : QString();
}

EditorSheetHooks windowEditorSheetHooks(DocumentSession& session, FileChooser* chooser) {
    EditorSheetHooks hooks;
    DocumentSession* owner = &session;
    hooks.openImageEditor = [owner](QWidget* parent, ImageEditorRequest request) {
        ImageEditingSheet::Inputs inputs;
        inputs.session = owner;
        inputs.image = request.target.image;
        inputs.slideContext = request.slideContext;
        inputs.connection = request.connection;
        inputs.source = request.target.source;
        inputs.artPrompt = request.target.artPrompt;
        inputs.onArtCommit = std::move(request.onArtCommit);
        inputs.canReplace = request.canReplace;
        inputs.onAnimatedCommit = std::move(request.onAnimatedCommit);
        inputs.onCommit = std::move(request.onCommit);
        openSheet(parent, std::move(inputs), std::move(request.onClose));
    };
    hooks.openArtSheet = [owner, chooser](QWidget* parent, ArtSheetRequest request) {
        ArtPromptSheet::Inputs inputs;
        inputs.slide = request.slide;
        inputs.documentPath = request.documentURL;
        inputs.connection = request.connection;
        inputs.chooser = chooser;
        inputs.onInsert = [onInsert = std::move(request.onInsert)](const std::shared_ptr<Block>&) {
            if (onInsert) {
                onInsert();
            }
        };
        // The art's own image editor: the edited picture goes back to the art sheet, whichever
        // of its two buttons is used, and it can ask the art sheet's service for a new one.
        inputs.editImage = [owner, connection = request.connection](
                               QWidget* over, const QImage& image, const QString& context,
                               std::function<void(const QImage&)> commit) {
            ImageEditingSheet::Inputs editing;
            editing.session = owner;
            editing.image = image;
            editing.slideContext = context;
            editing.connection = connection;
            editing.canReplace = true;
            editing.onCommit = [commit = std::move(commit)](const QImage& edited, bool) {
                commit(edited);
            };
            openSheet(over, std::move(editing), {});
        };
        auto* sheet = new ArtPromptSheet(std::move(inputs), parent);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        if (request.onClose) {
            QObject::connect(sheet, &QDialog::finished, sheet,
                             [onClose = request.onClose] { onClose(); });
        }
        sheet->open();
    };
    hooks.diagramBitmap = [](const QString& source, AIDiagramRequest::Format format,
                             const Deck& deck, const Slide& slide) {
        return DiagramBitmapService::image(source, format, deck, slide);
    };
    hooks.layOutFlowchart = layOutASCIIFlowchart;
    hooks.drawFlowchart = drawASCIIFlowchart;
    hooks.saveEditedImage = ImageBlockEditingService::save;
    hooks.saveEditedGIF = ImageBlockEditingService::saveAnimatedGIF;
    hooks.saveArt = ImageBlockEditingService::saveArt;
    return hooks;
}

}  // namespace lumora::ui
