// The main-thread work of one slide-scope question on a 200-slide deck: writing the deck for
// its revision, measuring every slide (only the edited one is drawn again), building and
// checking the request, recording the author turn and handing the call to the pool.
// Target: under 300 ms.
#include "ai/ai_service.h"
#include "ai/assistant/ai_assistant.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/slide.h"
#include "document/file/deck_document.h"
#include "document/session/document_session.h"
#include "platform/defaults.h"
#include "tests/support/assist_only_service.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

class EchoService final : public testing::AssistOnlyService {
  public:
    AIAssistReply assist(const AIAssistRequest&, const CancellationToken&) const override {
        AIAssistReply reply;
        reply.answer = QStringLiteral("Certo.");
        return reply;
    }
};

QString deckText(int count) {
    QStringList slides;
    for (int i = 0; i < count; ++i) {
        slides.append(
            QStringLiteral("# Slide %1\n\nParágrafo %1 com algum texto.\n\n- a%1\n- b%1").arg(i));
    }
    return slides.join(QStringLiteral("\n\n---\n\n"));
}

void BM_SlideScopeRequestOn200Slides(benchmark::State& state) {
    MemoryDefaults defaults;
    QTemporaryDir folder;
    QUndoStack undo;
    DocumentSession session(defaults, AIEditorialArchive(folder.filePath(QStringLiteral("e"))),
                            DocumentSession::Services{});
    session.setUndoManager(&undo);
    session.synchronize(DeckDocument::create(deckText(200)), std::nullopt, false);
    session.select(120);
    AIAssistant assistant(AIWorkArchive(folder.filePath(QStringLiteral("a/current-work.json"))));
    const AIServiceFactory service = [] { return std::make_shared<const EchoService>(); };
    session.renderer().measureAll();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The author edited the current slide since the last question.
        session.deck().slides.peek()[120]->blocks.peek()[1]->text.set(
            QStringLiteral("Texto editado %1").arg(++round));
        assistant.setQuestion(QStringLiteral("O que falta neste slide?"));
        state.ResumeTiming();
        assistant.send(session, service);
        state.PauseTiming();
        if (!assistant.running()) {
            state.SkipWithError(assistant.notice().value_or(QString()).toStdString().c_str());
            break;
        }
        while (assistant.running()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SlideScopeRequestOn200Slides)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
