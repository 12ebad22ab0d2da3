#include "engine/native_deck_report.h"

#include "deck/deck.h"
#include "deck/raw_enum.h"
#include "render/text/style.h"

namespace lumora::NativeDeckReport {
namespace {

std::optional<PresenterNoteStyle> noteStyle(const Deck& deck, const Slide& slide) {
    const NativeStyleSheet sheet(deck, slide);
    const auto found = sheet.sources.find(QStringLiteral("presenter-notes"));
    if (found == sheet.sources.end()) {
        return std::nullopt;
    }
    const NativeStyleValues values(found->second);
    PresenterNoteStyle style;
    if (values.alignment) {
        switch (*values.alignment) {
            case TextAlignment::left:
                style.alignment = QStringLiteral("left");
                break;
            case TextAlignment::center:
                style.alignment = QStringLiteral("center");
                break;
            case TextAlignment::right:
                style.alignment = QStringLiteral("right");
                break;
        }
    }
    style.scale = values.scale;
    style.lineHeight = values.lineHeight;
    if (!style.alignment && !style.scale && !style.lineHeight) {
        return std::nullopt;
    }
    return style;
}

}  // namespace

RenderReport make(const Deck& deck, const std::map<qsizetype, Measurement>& measurements) {
    RenderReport report;
    const SlideList& slides = deck.slides.get();
    for (qsizetype index = 0; index < qsizetype(slides.size()); ++index) {
        const Slide& slide = *slides[std::size_t(index)];
        SlideSummary summary;
        summary.id = index;
        summary.title = slide.displayTitle();
        summary.layout = rawValue(slide.effectiveLayout(index));
        summary.notes = slide.notes.get();
        summary.hidden = slide.isHiddenInSource();
        summary.noteStyle = noteStyle(deck, slide);
        summary.line = slide.sourceLine;
        if (const auto found = measurements.find(index); found != measurements.end()) {
            summary.warnings = found->second.warnings;
            summary.fit = found->second.fit;
            summary.titleShrunk = found->second.titleShrunk;
        }
        report.slides.push_back(std::move(summary));
    }
    report.title = title(deck);
    return report;
}

QString title(const Deck& deck) {
    const QString stated = deck.firstValue(QStringLiteral("title")).value_or(QString()).trimmed();
    if (!stated.isEmpty()) {
        return stated;
    }
    const SlideList& slides = deck.slides.get();
    if (!slides.empty()) {
        const QString first = slides.front()->displayTitle().trimmed();
        if (!first.isEmpty()) {
            return first;
        }
    }
    return QStringLiteral("Nova apresentação");
}

}  // namespace lumora::NativeDeckReport
