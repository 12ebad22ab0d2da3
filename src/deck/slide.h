// One slide: its directives, detail texts, style entries, ending settings, content blocks
// and presenter notes, with the source bookkeeping that lets the writer give untouched text
// back byte for byte.
#pragma once

#include "deck/art_prompt_block.h"
#include "deck/block.h"
#include "deck/meta_entry.h"
#include "deck/slide_detail.h"
#include "deck/slide_layout.h"
#include "deck/slide_transition.h"
#include "platform/observation.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace lumora {

class Slide {
  public:
    enum class Property : int {
        layout,
        kicker,
        crumb,
        badge,
        hint,
        accent,
        background,
        styles,
        individualEmptyDetails,
        hidesDetails,
        endsPresentation,
        endsPresentationDuration,
        endsPresentationTransition,
        endsPresentationShowsContent,
        endsPresentationDimming,
        endsPresentationDimsBackground,
        endsPresentationDimsContent,
        blocks,
        notes,
    };

    Slide();
    Slide(const Slide&) = delete;
    Slide& operator=(const Slide&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }

    // The one-line name of the slide in lists: "Slide oculto" for a slide whose text is all
    // commented out, else its first title or heading, else its first non-empty block, else
    // "Slide sem título".
    QString displayTitle() const;
    // Read from text, without ART prompts, and nothing visible left outside HTML comments.
    bool isHiddenInSource() const;
    // `layout` when set; else derived from the slide's position and blocks.
    SlideLayout effectiveLayout(qsizetype index) const;
    // A deep copy with fresh ids and no source bookkeeping.
    std::shared_ptr<Slide> duplicated() const;

    // The text of a detail (empty for the drawn items).
    QString value(SlideDetail detail) const;
    // Sets a detail's text and drops its forced-empty mark.
    void setValue(const QString& value, SlideDetail detail);
    // Forces a detail empty (clearing its text), or drops the mark.
    void forceEmpty(SlideDetail detail, bool enabled);

    // The ART prompts of the slide, in block order.
    std::vector<ArtPromptBlock> artPrompts() const;
    // The blocks as renderers and exports draw them: a placeholder image block (with the
    // comment's id) stands in for each prompt that has no picture yet.
    BlockList contentBlocks() const;
    // The alternative text given to a new art picture on this slide.
    QString artImageAlt() const;
    // Writes or updates the ART comment, its result marker and the picture block; returns
    // the picture block. Throws ArtInsertError, leaving the slide unchanged, when the prompt
    // would close the comment or the comment named by `sourceID` changed.
    std::shared_ptr<Block> insertArt(const QString& path, const QString& prompt,
                                     std::optional<QUuid> sourceID,
                                     std::optional<QString> expectedSourcePrompt);

  private:
    ObservationRegistrar registrar_;

  public:
    const QUuid id;
    // Set by "@layout"; absent means derived (effectiveLayout).
    Tracked<std::optional<SlideLayout>> layout;
    Tracked<QString> kicker;
    Tracked<QString> crumb;
    Tracked<QString> badge;
    Tracked<QString> hint;
    // Colours as written; users take them only as "#RRGGBB", empty means the deck's.
    Tracked<QString> accent;
    Tracked<QString> background;
    // Style directives: key without the leading "." and the value as written.
    Tracked<MetaList, ChangePolicy::always> styles;
    // Chrome items this slide forces empty (written as `@kicker ""` and so on).
    Tracked<std::set<SlideDetail>> individualEmptyDetails;
    Tracked<bool> hidesDetails;
    // The presentation ends after the deck's last slide with these settings.
    Tracked<bool> endsPresentation;
    // Seconds; absent means the transition's own duration.
    Tracked<std::optional<double>> endsPresentationDuration;
    // Absent means `shutdown`.
    Tracked<std::optional<SlideTransition>> endsPresentationTransition;
    Tracked<bool> endsPresentationShowsContent;
    // A fraction 0...1; absent means the presentation's default.
    Tracked<std::optional<double>> endsPresentationDimming;
    Tracked<bool> endsPresentationDimsBackground;
    Tracked<bool> endsPresentationDimsContent;
    Tracked<BlockList, ChangePolicy::always> blocks;
    // Presenter notes, lines joined with "\n".
    Tracked<QString> notes;

    // Source bookkeeping (never signals). `raw`: the slide's own lines as read, without the
    // separator that opened it. `canonical`: the lines the writer made of the slide as read.
    // `prefix`: the separator and blank lines between the previous slide and this one.
    // `sourceLine`: index of the slide's first line in the deck text, from 0.
    // `rawShowsNothing`: every line of `raw` is blank outside HTML comments (read with `raw`,
    // so that lists and the chrome, which ask it of every slide, never scan the text again).
    std::optional<QStringList> raw;
    bool rawShowsNothing = false;
    std::optional<QStringList> canonical;
    QStringList prefix;
    int sourceLine = 0;
};

using SlideList = std::vector<std::shared_ptr<Slide>>;

}  // namespace lumora
