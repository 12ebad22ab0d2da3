// Fuzzes the change applier. The input is a deck text, a NUL byte, then four bytes per
// change: its kind, slide, block and how its anchor is taken (right, wrong, right but at a
// shifted position); the text after a second NUL fills every change's texts. The applier
// must not crash, must report only changes it was given, must never remove the last slide,
// and must leave a deck the writer can write and the reader read again.
#include "ai/assistant/ai_change_applier.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_revision.h"
#include "deck/deck_writer.h"
#include "deck/slide.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace lumora;
using Change = AIAssistReply::Change;

const QString kKinds[] = {QStringLiteral("text"),   QStringLiteral("items"),
                          QStringLiteral("notes"),  QStringLiteral("slide"),
                          QStringLiteral("remove"), QStringLiteral("other")};

bool drawnFrom(const std::vector<Change>& reported, const std::vector<Change>& given) {
    return std::all_of(reported.begin(), reported.end(), [&](const Change& change) {
        return std::find(given.begin(), given.end(), change) != given.end();
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    if (split < 0) {
        return 0;
    }
    const std::shared_ptr<Deck> deck = DeckParser::parse(QString::fromUtf8(input.left(split)));
    QByteArray plan = input.mid(split + 1);
    const qsizetype textStart = plan.indexOf('\0');
    const QString text =
        textStart < 0 ? QStringLiteral("novo") : QString::fromUtf8(plan.mid(textStart + 1));
    if (textStart >= 0) {
        plan.truncate(textStart);
    }
    const qint64 slideCount = qint64(deck->slides.get().size());
    std::vector<Change> changes;
    for (qsizetype at = 0; at + 4 <= plan.size() && changes.size() < 64; at += 4) {
        const auto byte = [&](qsizetype i) { return std::uint8_t(plan[at + i]); };
        Change change;
        change.kind = kKinds[byte(0) % 6];
        const qint64 slide = byte(1) % (slideCount + 2) - 1;
        const qint64 block = byte(2) % 6 - 1;
        std::optional<DeckAddress> address =
            block < 0 ? DeckRevision::addressOfSlide(slide, *deck)
                      : DeckRevision::addressOfBlock(block, slide, *deck);
        change.address = address.value_or(DeckAddress{slide, std::nullopt, QString()});
        if (block >= 0) {
            change.address.block = block;
        }
        if (byte(3) % 3 == 1) {
            change.address.anchor = QStringLiteral("0123456789abcdef01234567");
        } else if (byte(3) % 3 == 2) {
            change.address.slide += 1;
        }
        change.text = text;
        change.items = text.split(u'\n');
        change.notes = text;
        AIAssistReply::NewSlide made{text, {}, text};
        for (int i = 0; i < byte(3) % 5; ++i) {
            made.blocks.push_back({AIDraft::ContentBlock::Kind(i % 5), text, change.items, text});
        }
        change.slide = made;
        changes.push_back(change);
    }

    const AIChangeApplier::Outcome preview = AIChangeApplier::preview(changes, *deck);
    if (preview.applied.size() + preview.stale.size() != changes.size()) {
        std::abort();
    }
    const AIChangeApplier::Outcome outcome = AIChangeApplier::apply(
        changes, *deck, [](const QString& line) { return QStringLiteral("\\") + line; });
    if (outcome.applied.size() + outcome.stale.size() > changes.size() ||
        !drawnFrom(outcome.applied, changes) || !drawnFrom(outcome.stale, changes)) {
        std::abort();
    }
    if (slideCount > 0 && deck->slides.get().empty()) {
        std::abort();  // the last slide is never removed
    }
    DeckParser::parse(DeckWriter::lines(*deck).join(u'\n'));
    return 0;
}
