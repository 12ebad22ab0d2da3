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

// What a slide itself gives its summary; the effective layout reads only whether the slide
// opens the deck from its position.
SlideSummary summaryOf(const Deck& deck, const Slide& slide, qsizetype index) {
    SlideSummary summary;
    summary.title = slide.displayTitle();
    summary.layout = rawValue(slide.effectiveLayout(index));
    summary.notes = slide.notes.get();
    summary.hidden = slide.isHiddenInSource();
    summary.noteStyle = noteStyle(deck, slide);
    return summary;
}

void place(SlideSummary& summary, const Slide& slide, qsizetype index,
           const std::map<qsizetype, Measurement>& measurements) {
    summary.id = index;
    summary.line = slide.sourceLine;
    if (const auto found = measurements.find(index); found != measurements.end()) {
        summary.warnings = found->second.warnings;
        summary.fit = found->second.fit;
        summary.titleShrunk = found->second.titleShrunk;
    }
}

}  // namespace

RenderReport make(const Deck& deck, const std::map<qsizetype, Measurement>& measurements) {
    RenderReport report;
    const SlideList& slides = deck.slides.get();
    for (qsizetype index = 0; index < qsizetype(slides.size()); ++index) {
        const Slide& slide = *slides[std::size_t(index)];
        SlideSummary summary = summaryOf(deck, slide, index);
        place(summary, slide, index, measurements);
        report.slides.push_back(std::move(summary));
    }
    report.title = title(deck);
    return report;
}

RenderReport Summaries::make(const Deck& deck,
                             const std::map<qsizetype, Measurement>& measurements) {
    // Anything read from here on that changes makes the next report differ from this one.
    changedSince_->store(false);
    const std::shared_ptr<std::atomic<bool>> changedSince = changedSince_;
    // Note styles read the header entries: a deck whose entries differ (another parse, an
    // edit of the header) has every summary made again. A header is a few lines.
    QStringList header;
    deckHandle_ = observeOnce(
        [&] {
            (void)deck.slides.get();
            for (const auto& entry : deck.meta.get()) {
                header << entry->key.get() << entry->value.get();
            }
        },
        [changedSince] { changedSince->store(true); });
    if (header != header_) {
        entries_.clear();
        header_ = std::move(header);
    }
    RenderReport report;
    const SlideList& slides = deck.slides.get();
    report.slides.reserve(slides.size());
    // Entries are kept in place from one report to the next (a keystroke changes one), and
    // those of slides no longer in the deck are dropped after the pass.
    ++generation_;
    for (qsizetype index = 0; index < qsizetype(slides.size()); ++index) {
        const std::shared_ptr<Slide>& slide = slides[std::size_t(index)];
        Entry& entry = entries_[slide.get()];
        const bool current = entry.changed && !entry.changed->load() &&
                             entry.slide.lock() == slide && entry.opensDeck == (index == 0);
        if (!current) {
            // Reads inside the observation are what the summary depends on; the first change
            // of any of them marks it to be made again.
            auto changed = std::make_shared<std::atomic<bool>>(false);
            entry.handle = observeOnce([&] { entry.summary = summaryOf(deck, *slide, index); },
                                       [changed, changedSince] {
                                           changed->store(true);
                                           changedSince->store(true);
                                       });
            entry.changed = std::move(changed);
            entry.slide = slide;
            entry.opensDeck = index == 0;
        }
        entry.generation = generation_;
        SlideSummary summary = entry.summary;
        place(summary, *slide, index, measurements);
        report.slides.push_back(std::move(summary));
    }
    if (entries_.size() > slides.size()) {
        std::erase_if(entries_,
                      [this](const auto& item) { return item.second.generation != generation_; });
    }
    report.title = title(deck);
    madeFrom_ = &deck;
    measured_ = measurements;
    return report;
}

bool Summaries::isCurrent(const Deck& deck,
                          const std::map<qsizetype, Measurement>& measurements) const {
    return madeFrom_ == &deck && !changedSince_->load() && measurements == measured_;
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
