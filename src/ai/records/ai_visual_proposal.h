// One visual the editorial assistant offers in a conversation turn: the checked visual, the
// slide it is meant for, what became of the offer and, for an image, the preview file that
// holds its PNG (the record then carries no Base64 text). Saved with the conversations.
#pragma once

#include <QUrl>

#include "ai/records/ai_generated_visual.h"
#include "ai/records/ai_json.h"
#include "ai/records/ai_proposal_outcome.h"
#include "ai/records/ai_record_reader.h"
#include "deck/deck_address.h"

#include <optional>

namespace lumora {

struct AIVisualProposal {
    AIGeneratedVisual visual;
    // The slide's index and anchor; no block.
    DeckAddress address;
    AIProposalOutcome outcome = AIProposalOutcome::pending;
    // The preview file of an image proposal ("cached_image_url", a "file:" URL); absent for
    // diagrams.
    std::optional<QUrl> cachedImageURL;

    bool operator==(const AIVisualProposal&) const = default;
    const QString& id() const { return visual.id; }

    // The visual ready to insert or preview, checked with validate(): an image gets its
    // Base64 text back from the preview file (whatever the record held), a diagram is the
    // stored visual, read without touching any file. Throws AIError "A prévia da imagem não
    // está mais disponível. Peça uma nova geração." when an image has no file URL, or the
    // file is missing, no regular file or holds more than 12,000,000 bytes (nothing is read
    // then); FileSystemError when the file cannot be read; validate()'s error otherwise.
    AIGeneratedVisual resolvedVisual() const;
    // The same, for a record read back from a file: an image's preview file must also lie
    // inside `cacheDirectory` (links resolved), else the same AIError "A prévia da imagem
    // não está mais disponível. Peça uma nova geração." and nothing is read.
    AIGeneratedVisual resolvedVisual(const QString& cacheDirectory) const;

    AIJSON::Value json() const;
    static AIVisualProposal read(AIRecordReader& reader);
};

}  // namespace lumora
