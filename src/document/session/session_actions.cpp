// Presenting and exporting: each action first commits pending edits, then hands the
// presentation or the exporter everything it needs; and the asset folder every relative
// media path resolves against.
#include "deck/deck_parser.h"
#include "deck/per_slide_transition_resolver.h"
#include "document/file/platform_document.h"
#include "document/session/document_session.h"
#include "document/session/screen_number.h"
#include "engine/native_slide_timeline.h"
#include "platform/package_path.h"
#include "platform/resources.h"

#include <QFileInfo>
#include <QScreen>
#include <QUrl>

namespace lumora {

std::optional<QString> DocumentSession::directory() const {
    if (PlatformDocument* native = nativeDocument_.get();
        native != nullptr && native->isDraft() && native->fileURL()) {
        const QString& url = *native->fileURL();
        const bool project = document_ && document_->loadedAsProject();
        return project || namesPackage(url) ? url : QFileInfo(url).path();
    }
    if (fileURL_) {
        return namesPackage(*fileURL_) ? *fileURL_ : QFileInfo(*fileURL_).path();
    }
    if (!document_) {
        return std::nullopt;
    }
    if (const auto folder = document_->sourceAssetDirectory()) {
        return folder;
    }
    if (document_->startsWithBundledTour()) {
        return Resources::path(QStringLiteral("Examples"));
    }
    return std::nullopt;
}

DeckEnding DocumentSession::ending() const {
    DeckEnding result;
    const SlideList& slides = deck_.peek()->slides.peek();
    if (slides.empty()) {
        result.duration = transitionEffects_->duration(result.transition);
        return result;
    }
    const Slide& last = *slides.back();
    if (last.endsPresentation.peek()) {
        result.slideIndex = int(slides.size()) - 1;
    }
    result.transition = last.endsPresentationTransition.peek().value_or(SlideTransition::shutdown);
    result.duration = last.endsPresentationDuration.peek().value_or(
        transitionEffects_->duration(result.transition));
    result.showsContent = last.endsPresentationShowsContent.peek();
    result.dimming = last.endsPresentationDimming.peek().value_or(result.showsContent ? 0.0 : 0.4);
    result.dimsBackground = last.endsPresentationDimsBackground.peek();
    result.dimsContent = last.endsPresentationDimsContent.peek();
    return result;
}

SlideTransition DocumentSession::globalTransition() const {
    return slideTransitionFromHeaderValue(
        deck_.peek()->firstValue(QStringLiteral("slide-transition")).value_or(QString()));
}

void DocumentSession::present(const QList<QScreen*>& screens, QScreen* primary) {
    PresentationControlling* presentation = services_.presentation.get();
    if (presentation != nullptr && presentation->isPresenting()) {
        presentation->stop();
        return;
    }
    flush(false);
    if (!document_ || presentation == nullptr) {
        return;
    }
    showOverview_.set(false);
    QScreen* screen = nullptr;
    for (QScreen* candidate : screens) {
        if (screenID_.peek() && ScreenNumber::of(candidate) == *screenID_.peek()) {
            screen = candidate;
            break;
        }
    }
    if (screen == nullptr) {
        screen = screens.isEmpty() ? primary : screens.back();
    }
    const QString text = document_->text();
    PresentationRequest request;
    request.perSlideTransitions = PerSlideTransitionResolver(text, globalTransition());
    request.ending = ending();
    request.slidePalettes = slideVisualPalettes();
    request.deck = DeckParser::parse(text);
    if (const auto value = request.deck->firstValue(QStringLiteral("lumora-visual"))) {
        const auto decoded = DocumentVisualConfiguration::decodeMetadata(*value);
        const auto* configuration = std::get_if<DocumentVisualConfiguration>(&decoded);
        request.visualConfiguration =
            configuration ? *configuration : DocumentVisualConfiguration{};
    }
    request.source = text;
    request.directory = directory();
    const SlideFrame start{renderer_->frame().index, 0};
    request.engine = std::make_shared<NativeSlideEngine>(NativeSlideTimeline::Mode::presentation);
    request.engine->update(
        request.deck, text,
        request.directory ? std::optional(QUrl::fromLocalFile(*request.directory)) : std::nullopt);
    request.engine->move(start);
    request.preview = renderer_.get();
    request.frame = NativeSlideTimeline(request.deck, NativeSlideTimeline::Mode::presentation)
                        .normalized(start)
                        .value_or(start);
    request.screen = screen;
    request.palette = visualPalette();
    request.windowTitle = QStringLiteral("Apresentação — Lumora");
    presentation->start(request, *effects_);
}

void DocumentSession::exportDocument(bool html) {
    flush(false);
    if (!document_ || !services_.exporter) {
        return;
    }
    if (!html && includesEffectInPDF_.peek()) {
        services_.exporter->setEffect(resolvingPalette(effects_->chain(), visualPalette()),
                                      effects_->parameters());
    } else {
        services_.exporter->setEffect({}, CRTParameters{});
    }
    services_.exporter->chooseAndExport(document_->text(), directory(), title(), html);
}

void DocumentSession::exportMarkdown() {
    flush(false);
    if (!document_ || !services_.exporter) {
        return;
    }
    services_.exporter->chooseAndExportMarkdown(document_->text(), directory(), title());
}

void DocumentSession::exportLumoraMarkdown() {
    flush(false);
    if (!document_ || !services_.exporter) {
        return;
    }
    QString markdown;
    try {
        markdown = document_->snapshot(DocumentContentType::deckMarkdown).markdown;
    } catch (const std::exception& error) {
        notice_.set(QString::fromUtf8(error.what()));
        return;
    }
    services_.exporter->chooseAndExportLumoraMarkdown(markdown, directory(), title());
}

void DocumentSession::exportVideo() {
    flush(false);
    if (!document_ || !services_.videoExporter) {
        return;
    }
    VideoExportRequest request;
    request.source = document_->text();
    request.directory = directory();
    request.title = title();
    request.passes = effects_->chain();
    request.parameters = effects_->parameters();
    request.transition = globalTransition();
    request.secondsPerSlide = videoSecondsPerSlide_.peek();
    request.ending = ending();
    request.slidePalettes = slideVisualPalettes();
    services_.videoExporter->chooseAndExport(request);
}

}  // namespace lumora
