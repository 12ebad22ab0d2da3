// What the next save writes, prepared on the main thread: the Markdown with the current look
// in its header, the asset folder, and a 640-pixel preview of the thumbnail slide.
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "document/icon/project_document_icon.h"
#include "document/project/lumora_project.h"
#include "document/session/document_session.h"
#include "engine/native_slide_timeline.h"
#include "look/crt_effect_setting.h"
#include "look/deck_visual_configuration.h"
#include "render/slide/renderer.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

namespace lumora {

namespace {

const QString kThumbnailKey = QStringLiteral("lumora-thumbnail-index");
const QString kLookKey = QStringLiteral("lumora-visual");
constexpr int kPreviewPixels = 640;

std::optional<QByteArray> pngData(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

int DocumentSession::thumbnailSelection() const {
    const Deck& deck = *deck_.get();
    const QString value = deck.firstValue(kThumbnailKey).value_or(QString());
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (value.isEmpty() || !decimal.match(value).hasMatch()) {
        return -1;
    }
    bool ok = false;
    const long long number = value.toLongLong(&ok);
    const auto count = static_cast<long long>(deck.slides.get().size());
    return ok && number >= 0 && number < count ? int(number) : -1;
}

void DocumentSession::selectThumbnail(int index) {
    const int count = int(deck_.peek()->slides.peek().size());
    if (index != -1 && (index < 0 || index >= count)) {
        return;
    }
    deck_.peek()->setValue(kThumbnailKey, index == -1 ? QString() : QString::number(index));
    prepareFileSnapshot();
    commit(QStringLiteral("Miniatura do documento"));
}

std::shared_ptr<Slide> DocumentSession::explicitThumbnailSlide() const {
    const int selected = thumbnailSelection();
    return selected < 0 ? nullptr : deck_.peek()->slides.peek()[size_t(selected)];
}

void DocumentSession::restoreThumbnailSelection(const std::shared_ptr<Slide>& slide) {
    if (!slide) {
        return;
    }
    const auto& slides = deck_.peek()->slides.peek();
    const auto found = std::find(slides.begin(), slides.end(), slide);
    deck_.peek()->setValue(
        kThumbnailKey, found == slides.end() ? QString() : QString::number(found - slides.begin()));
}

void DocumentSession::prepareFileSnapshot() {
    if (isApplyingVisualConfiguration_ || !document_) {
        return;
    }
    prepareProjectResources();
    const QString written = writtenDeck();
    QString markdown;
    if (lookIsUnreadable()) {
        markdown = written;
    } else {
        const QString look = currentVisualConfiguration().encodedMetadata().value_or(QString());
        if (written == preparedFrom_ && look == preparedLook_) {
            markdown = preparedMarkdown_;
        } else if (!written.contains(kLookKey)) {
            // No look stored in the header to merge into: the copy would only be read to
            // find that out, so a keystroke does not parse the deck a second time.
            markdown =
                look.isEmpty() ? written : LumoraProject::injecting({{kLookKey, look}}, written);
            preparedFrom_ = written;
            preparedLook_ = look;
            preparedMarkdown_ = markdown;
        } else {
            // A separate copy: the session's own deck is never changed here. Its slides are
            // never edited (only its header is), so the next copy takes them again wherever
            // the text kept their lines, and they are written back from those lines.
            const std::shared_ptr<Deck> copy =
                preparedCopy_
                    ? DeckParser::parse(written, preparedCopy_->slides.peek(), *preparedCopy_)
                    : DeckParser::parse(written);
            const auto stored = copy->firstValue(kLookKey);
            const auto decoded =
                stored ? std::optional(DocumentVisualConfiguration::decodeMetadata(*stored))
                       : std::nullopt;
            if (decoded && std::holds_alternative<DocumentVisualConfiguration>(*decoded)) {
                const DocumentVisualConfiguration current = currentVisualConfiguration();
                mergeVisualConfiguration(*copy, current.screen, current.transitions,
                                         current.exportOptions, current.customTextColors);
                markdown = DeckWriter::lines(*copy, [](const Slide&) {
                               return DeckWriter::SlideText{true, {}};
                           }).join(QLatin1Char('\n'));
            } else if (!look.isEmpty()) {
                // The package rule that takes the entry out again on saving puts it in: the
                // text then comes back byte for byte, without a separator line the deck writer
                // would add after a new header.
                markdown = LumoraProject::injecting({{kLookKey, look}}, written);
            } else {
                markdown = written;
            }
            preparedCopy_ = copy;
            preparedFrom_ = written;
            preparedLook_ = look;
            preparedMarkdown_ = markdown;
        }
    }
    document_->setPreparedMarkdown(markdown);
}

void DocumentSession::prepareProjectResources() {
    if (!document_) {
        return;
    }
    const Deck& deck = *deck_.peek();
    const auto& slides = deck.slides.peek();
    const int previewIndex = std::max(thumbnailSelection(), 0);
    const bool valid = previewIndex < int(slides.size());
    const QString slideText =
        valid ? DeckWriter::slideLines(*slides[size_t(previewIndex)], false).join(QLatin1Char('\n'))
              : QString();
    const std::optional<QString> folder = directory();
    const QString fingerprint = DeckWriter::headerLines(deck).join(QLatin1Char('\n')) + slideText +
                                QLatin1Char('\n') + QString::number(previewIndex) +
                                QLatin1Char(':') + QString::number(slides.size()) +
                                QLatin1Char('\n') + folder.value_or(QString()) +
                                currentVisualConfiguration().encodedMetadata().value_or(QString());
    if (fingerprint != projectPreviewFingerprint_) {
        projectPreviewFingerprint_ = fingerprint;
        projectPreviewPNG_.reset();
        if (valid) {
            const std::vector<VisualPalette> palettes = slideVisualPalettes();
            const VisualPalette palette = previewIndex < int(palettes.size())
                                              ? palettes[size_t(previewIndex)]
                                              : visualPalette();
            const std::vector<ShaderPass> passes = resolvingPalette(effects_->chain(), palette);
            const CRTParameters parameters = effects_->parameters();
            try {
                const NativeSlideTimeline timeline(deck_.peek(),
                                                   NativeSlideTimeline::Mode::export_);
                const NativeSlideVisibility visibility =
                    timeline.visibility(SlideFrame{previewIndex, 0});
                const NativeSlideRenderer renderer;
                NativeSlideRenderer::Screen screen;
                screen.themeLayers = true;
                screen.shaderOverlay = !active(passes).empty();
                screen.monitorBezel = parameters.showBezel;
                QImage image = renderer
                                   .render(deck, previewIndex, folder.value_or(QString()), {},
                                           &visibility, nullptr, kPreviewPixels,
                                           NativeSlideRenderer::Layer::composite, screen)
                                   .image;
                if (auto processed = ProjectDocumentIcon::applyEffects(image, passes, parameters)) {
                    image = *processed;
                }
                projectPreviewPNG_ = pngData(image);
            } catch (const NativeSlideRenderError&) {
                projectPreviewPNG_.reset();
            }
        }
    }
    document_->setPreparedResources(folder, projectPreviewPNG_);
}

}  // namespace lumora
