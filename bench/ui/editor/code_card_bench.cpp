// Typing in the code card of a slide that holds a 2,000-line code block, in the real window
// (slide list, stage, slide editor): how long after the last key the document text holds
// the edit (the commit waits 0.28 s on purpose), and the longest the event loop goes
// without turning from the first key until the stage shows the edited slide.
// Run under a virtual X display (xvfb-run -a): the stage draws through OpenGL.
#include "app/inspector_panes.h"
#include "bench/support/busy_wait.h"
#include "document/file/platform_document.h"
#include "document/session/document_session.h"
#include "tests/ui/window/window_support.h"
#include "ui/controls/editor_field.h"
#include "ui/editor/slide_editor.h"
#include "ui/editor/slide_inspector.h"
#include "ui/stage/slide_stage.h"
#include "ui/window/inspector_column.h"
#include "ui/window/preview_column.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace lumora {
namespace {

using bench::waitFor;

QString codeDeck(int codeLines) {
    QString text = QStringLiteral("# Capa\n\n---\n\n## Código\n\n```cpp\n");
    for (int i = 0; i < codeLines; ++i) {
        text += QStringLiteral("int valor%1 = %1; // linha %1\n").arg(i);
    }
    text += QStringLiteral("```\n\n---\n\n## Fim\n");
    return text;
}

ui::EditorField* codeField(DocumentWindow& window) {
    auto* pane = dynamic_cast<ui::SlideInspector*>(window.inspector()->paneWidget());
    if (pane == nullptr || pane->editor() == nullptr) {
        return nullptr;
    }
    for (ui::EditorField* field : pane->editor()->findChildren<ui::EditorField*>()) {
        if (field->isVisible() && field->document()->characterCount() > 10'000) {
            return field;
        }
    }
    return nullptr;
}

void BM_CodeCardTyping(benchmark::State& state) {
    testing::ControllerFixture fixture{inspectorPanes(nullptr)};
    const QString path =
        fixture.scratch.write(QStringLiteral("codigo.md"), codeDeck(int(state.range(0))).toUtf8());
    DocumentWindow* window = fixture.controller->open(path);
    window->show();
    DocumentSession& session = window->session();
    session.setPane(EditorPane::editor);
    session.select(1);
    SlideStage* stage = window->previewColumn()->stage();
    waitFor([&] { return !stage->shownImage().isNull() && codeField(*window) != nullptr; }, 20'000);
    waitFor([] { return false; }, 500);
    ui::EditorField* field = codeField(*window);
    if (field == nullptr) {
        state.SkipWithError("no code card");
        return;
    }
    field->setFocus();
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(12);
    field->setTextCursor(cursor);
    const QString typed = QStringLiteral("abcde");
    double reached = 0, stall = 0, shown = 0;
    int rounds = 0;
    for (auto _ : state) {
        field = codeField(*window);
        if (field == nullptr) {
            state.SkipWithError("the code card went away");
            break;
        }
        const QString before = session.document()->text();
        const qint64 image = stage->shownImage().cacheKey();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        double longest = 0;
        const auto mark = [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, double(now - last));
            last = now;
        };
        // A burst of keys about 60 ms apart, as a quick typist gives them.
        qint64 lastKey = 0;
        for (const QChar c : typed) {
            QTest::keyClick(field, c.toLatin1());
            mark();
            lastKey = clock.elapsed();
            while (clock.elapsed() < lastKey + 60) {
                QApplication::processEvents(QEventLoop::AllEvents, 1);
                mark();
            }
        }
        while (session.document()->text() == before && clock.elapsed() < 20'000) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            mark();
        }
        const double committed = double(clock.elapsed() - lastKey);
        while (stage->shownImage().cacheKey() == image && clock.elapsed() < 20'000) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            mark();
        }
        const double drawn = double(clock.elapsed() - lastKey);
        // Let the stage settle before the next burst.
        waitFor([] { return false; }, 300);
        if (!session.document()->text().contains(typed)) {
            state.SkipWithError("the edit did not reach the document");
            break;
        }
        reached += committed;
        shown += drawn;
        stall = std::max(stall, longest);
        ++rounds;
        state.SetIterationTime(committed / 1e3);
    }
    if (rounds > 0) {
        state.counters["commit_after_last_key_ms"] = reached / rounds;
        state.counters["stage_after_last_key_ms"] = shown / rounds;
        state.counters["longest_stall_ms"] = stall;
    }
    window->onClosed = nullptr;
    window->document().updateChangeCount(PlatformDocument::ChangeKind::cleared);
    window->close();
}
BENCHMARK(BM_CodeCardTyping)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace lumora
