// Writing a document's editorial state as the archive stores it after every change: 100
// conversations of 40 turns each (target: under 30 ms per write), and reading it back.
#include "ai/records/ai_editorial_state.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

AIEditorialState largeState() {
    AIEditorialState state;
    state.summary = QStringLiteral("Resumo da revisão");
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    for (int c = 0; c < 100; ++c) {
        AIConversation conversation;
        conversation.id = QUuid::createUuid();
        conversation.created = start;
        conversation.updated = start.addSecs(c);
        for (int t = 0; t < 40; ++t) {
            AIConversationTurn turn;
            turn.id = QUuid::createUuid();
            turn.date = start.addMSecs(t * 1500);
            if (t % 2 == 0) {
                turn.role = AIConversationTurn::Role::author;
                turn.text =
                    QStringLiteral("Como deixar o slide %1 mais claro e mais curto?").arg(t);
                turn.scope = AIAssistRequest::Scope::slide;
                turn.slide = t;
            } else {
                turn.role = AIConversationTurn::Role::assistant;
                turn.text =
                    QStringLiteral("Sugiro dividir a lista e encurtar o título. ").repeated(8);
                turn.proposal = AIConversationProposal{
                    QStringLiteral("Títulos mais curtos"),
                    {{QStringLiteral("Slide 3 · bloco 1"), QStringLiteral("Mais direto"),
                      QStringLiteral("Um título curto"), QStringLiteral("text")}},
                    0,
                    AIProposalOutcome::applied};
            }
            conversation.turns.push_back(std::move(turn));
        }
        state.conversations.push_back(std::move(conversation));
    }
    return state;
}

void BM_WriteLargeEditorialState(benchmark::State& run) {
    const AIEditorialState state = largeState();
    for (auto _ : run) {
        benchmark::DoNotOptimize(state.encoded());
    }
    run.SetLabel("target: under 30 ms");
}
BENCHMARK(BM_WriteLargeEditorialState)->Unit(benchmark::kMillisecond);

void BM_ReadLargeEditorialState(benchmark::State& run) {
    const QByteArray bytes = *largeState().encoded();
    for (auto _ : run) {
        benchmark::DoNotOptimize(AIEditorialState::decode(bytes));
    }
}
BENCHMARK(BM_ReadLargeEditorialState)->Unit(benchmark::kMillisecond);

}  // namespace
