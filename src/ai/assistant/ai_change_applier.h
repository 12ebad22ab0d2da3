// The only code that turns the changes of an assistant reply into edits of a deck. Each
// change names its place by a deck address; a change whose place can no longer be found
// (its anchor matches nowhere, or in more than one place) is stale. The applier edits the
// deck it is given and nothing else: it writes no file, records no undo step and keeps no
// state between calls. Main thread, with the deck model.
#pragma once

#include "ai/creation/ai_draft_converter.h"
#include "ai/records/ai_assist_reply.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace lumora {

class Deck;
class Slide;

namespace AIChangeApplier {

using Change = AIAssistReply::Change;

struct Outcome {
    // preview: the changes whose place was found; apply: the changes performed.
    std::vector<Change> applied;
    // The changes whose place was not found; after apply also the refused ones.
    std::vector<Change> stale;

    bool operator==(const Outcome&) const = default;
};

// Turns one line of service text into a line the deck's dialect reads literally; every text
// a new slide shows goes through it. Callers get the draft converter's escaping unless they
// pass their own.
using LineEscaper = std::function<QString(const QString&)>;

// Sorts the changes, in order, into found and stale; reads the deck only. The deck's
// anchors are digested once per call.
Outcome preview(const std::vector<Change>& changes, const Deck& deck);

// Performs the changes. Every place is found first, in the unedited deck; then, in reply
// order, "notes" sets the slide's notes, "text" a block's text and "items" a list's entries;
// new slides ("slide") go directly after their slide, several after one slide in reply
// order; removals ("remove") take the very slide found, never the last one left, and the
// separators are put right afterwards. Refused (stale): a text for a block written without
// text (lists, images, tables, column marks), entries for a block that is no list, a
// removal of a slide already gone or of the only slide. Passed over (in neither list): a
// kind the applier does not know, "text" or "items" for a whole slide, "slide" or "remove"
// for a block, a new slide without a title or with more than three blocks.
// `applied` lists the edits, then the insertions as made, then the removals; `stale` the
// changes not found, then the refused edits, then the refused removals.
Outcome apply(const std::vector<Change>& changes, Deck& deck,
              const LineEscaper& escaped = &AIDraftConverter::escaped);

// The slide a "slide" change describes: a content slide opening with "---", its title, up to
// three blocks (texts escaped line by line, code verbatim) and its notes verbatim. None for
// a blank title or more than three blocks.
std::shared_ptr<Slide> slide(const AIAssistReply::NewSlide& description,
                             const LineEscaper& escaped = &AIDraftConverter::escaped);

}  // namespace AIChangeApplier
}  // namespace lumora
