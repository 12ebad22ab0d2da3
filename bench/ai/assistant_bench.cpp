// The change applier on a 500-slide deck: the preview and the application of 50 changes
// whose stored positions all shifted by one (every change is found again by its anchor
// alone). Target: under 20 ms for both together.
#include "ai/assistant/ai_change_applier.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_revision.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

std::shared_ptr<Deck> deckOf(int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i) {
        parts.append(
            QStringLiteral("# Slide %1\n\nParágrafo %1 com algum texto.\n\n- a%1\n- b%1").arg(i));
    }
    return DeckParser::parse(parts.join(QStringLiteral("\n\n---\n\n")));
}

std::vector<AIAssistReply::Change> shiftedChanges(const Deck& deck) {
    std::vector<AIAssistReply::Change> changes;
    for (int i = 0; i < 50; ++i) {
        const qint64 slide = i * 10;
        AIAssistReply::Change change;
        change.kind = (i % 2 == 0) ? QStringLiteral("text") : QStringLiteral("notes");
        change.address = *DeckRevision::addressOfBlock(1, slide, deck);
        change.address.slide += 1;
        change.text = QStringLiteral("Novo texto %1").arg(i);
        change.notes = QStringLiteral("Notas %1").arg(i);
        changes.push_back(change);
    }
    return changes;
}

void BM_PreviewAndApply50ChangesOn500Slides(benchmark::State& state) {
    const auto escaped = [](const QString& line) { return line; };
    for (auto _ : state) {
        state.PauseTiming();
        const std::shared_ptr<Deck> deck = deckOf(500);
        const std::vector<AIAssistReply::Change> changes = shiftedChanges(*deck);
        state.ResumeTiming();
        const AIChangeApplier::Outcome preview = AIChangeApplier::preview(changes, *deck);
        const AIChangeApplier::Outcome applied = AIChangeApplier::apply(changes, *deck, escaped);
        if (preview.applied.size() != 50 || applied.applied.size() != 50) {
            state.SkipWithError("a change was not found");
            break;
        }
    }
}
BENCHMARK(BM_PreviewAndApply50ChangesOn500Slides)->Unit(benchmark::kMillisecond);

}  // namespace
