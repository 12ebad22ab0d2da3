// The document window on a generated deck: opening 200 slides to the first drawn stage
// image, and, on 200 and on 1,000 slides, the main-thread work of one typed character in the
// Markdown source (highlight, source write, parse and sync, then, after the engine's
// debounce, what its draw and the stage's upload cost the main thread), each part reported
// as its own counter.
#include "bench/support/busy_wait.h"
#include "document/file/platform_document.h"
#include "document/session/document_session.h"
#include "engine/native_slide_engine.h"
#include "tests/ui/window/window_support.h"
#include "ui/stage/slide_stage.h"
#include "ui/window/inspector_column.h"
#include "ui/window/markdown_editor.h"
#include "ui/window/markdown_highlighter.h"
#include "ui/window/preview_column.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <ctime>

#include <benchmark/benchmark.h>

namespace lumora {
namespace {

using bench::waitFor;

QString generatedDeck(int slides) {
    QString text = QStringLiteral("title: Gerado\n\n");
    for (int i = 0; i < slides; ++i) {
        if (i > 0) {
            text += QStringLiteral("\n---\n\n");
        }
        text += QStringLiteral(
                    "## Slide %1\n\n- Um **ponto** do slide %1\n- Outro ponto\n\n"
                    "@nota: lembrar do slide %1\n")
                    .arg(i + 1);
    }
    return text;
}

// Processor time of the calling thread so far.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void drain() {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_OpenToFirstStageImage(benchmark::State& state) {
    testing::ControllerFixture fixture;
    const QString path =
        fixture.scratch.write(QStringLiteral("gerado.md"), generatedDeck(200).toUtf8());
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        DocumentWindow* window = fixture.controller->open(path);
        const bool drawn = waitFor(
            [&] { return !window->previewColumn()->stage()->shownImage().isNull(); }, 10'000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!drawn) {
            state.SkipWithError("no stage image");
        }
        window->document().updateChangeCount(PlatformDocument::ChangeKind::cleared);
        window->close();
        waitFor([&] { return fixture.controller->windows().empty(); }, 5000);
        drain();
    }
}
BENCHMARK(BM_OpenToFirstStageImage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TypedCharacter(benchmark::State& state) {
    testing::ControllerFixture fixture;
    const QString path = fixture.scratch.write(QStringLiteral("gerado.md"),
                                               generatedDeck(int(state.range(0))).toUtf8());
    DocumentWindow* window = fixture.controller->open(path);
    DocumentSession& session = window->session();
    session.select(100);
    session.setPane(EditorPane::source);
    waitFor([&] { return !window->previewColumn()->stage()->shownImage().isNull(); }, 10'000);
    drain();
    MarkdownEditor* editor = window->inspector()->sourceEditor();
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(int(editor->toPlainText().indexOf(QStringLiteral("## Slide 101")) + 12));
    editor->setTextCursor(cursor);
    // The same source in a document of its own, for the colouring's share of a keystroke.
    QTextDocument colouredCopy;
    MarkdownHighlighter colours(&colouredCopy);
    colouredCopy.setPlainText(editor->toPlainText());
    colours.refresh();
    double highlight = 0, edit = 0, draw = 0, total = 0;
    int rounds = 0;
    for (auto _ : state) {
        const qint64 before = window->previewColumn()->stage()->shownImage().cacheKey();
        QElapsedTimer clock;
        clock.start();
        // The keystroke: the editor's own work, the source write, the parse and the sync.
        QTest::keyClick(editor, Qt::Key_A);
        const double keystroke = double(clock.nsecsElapsed()) / 1e6;
        QElapsedTimer part;
        part.start();
        QTextCursor typing(&colouredCopy);
        typing.setPosition(editor->textCursor().position() - 1);
        typing.insertText(QStringLiteral("a"));
        colours.update();
        const double colouring = double(part.nsecsElapsed()) / 1e6;
        // The engine's draw after its debounce and the stage's upload: the main thread's own
        // processor time while it waits blocked for events, so the debounce's idle wait and
        // the waiting loop itself are not counted as work.
        const double waitStart = threadMilliseconds();
        QTimer wake;  // bounds each blocked wait, so a missing image ends the loop
        wake.start(50);
        QElapsedTimer limit;
        limit.start();
        while (window->previewColumn()->stage()->shownImage().cacheKey() == before &&
               limit.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        const double drawn = threadMilliseconds() - waitStart;
        highlight += colouring;
        edit += keystroke;
        draw += drawn;
        total += keystroke + drawn;
        ++rounds;
        state.SetIterationTime((keystroke + drawn) / 1e3);
    }
    state.counters["keystroke_ms"] = edit / rounds;
    state.counters["highlight_ms"] = highlight / rounds;
    state.counters["draw_upload_ms"] = draw / rounds;
    state.counters["total_ms"] = total / rounds;
    window->onClosed = nullptr;
    window->document().updateChangeCount(PlatformDocument::ChangeKind::cleared);
    window->close();
}
BENCHMARK(BM_TypedCharacter)
    ->Arg(200)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace lumora
