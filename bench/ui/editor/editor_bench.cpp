// The slide editor's responsiveness: how long moving to a slide of 20 blocks takes to build
// and lay out its form, and how many steps per second a style knob drag writes into the
// slide the stage draws from.
#include "deck/slide.h"
#include "tests/document/session_support.h"
#include "ui/controls/parameter_knob.h"
#include "ui/editor/slide_editor.h"
#include "ui/editor/slide_inspector.h"
#include "ui/editor/slide_style_card.h"
#include "ui/editor/styles_section.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

namespace lumora::ui {
namespace {

using lumora::testing::SessionFixture;

// A slide of 20 blocks of the usual kinds.
QString twentyBlocks(const QString& title) {
    QString text = QStringLiteral("# ") + title + QStringLiteral("\n\n");
    for (int i = 0; i < 4; ++i) {
        text += QStringLiteral(
                    "## Parte %1\n\nUm parágrafo com **negrito** e *ênfase*.\n\n"
                    "- um\n- dois\n- três\n\n> Uma citação\n\n")
                    .arg(i);
    }
    text += QStringLiteral(
        "| A | B |\n|---|---|\n| 1 | 2 |\n\n```swift\nlet x = 1\n```\n\n"
        "```mermaid\nflowchart LR\n  A --> B\n```\n");
    return text;
}

void BM_MoveToATwentyBlockSlide(benchmark::State& state) {
    SessionFixture fixture;
    fixture.open(twentyBlocks(QStringLiteral("Um")) + QStringLiteral("\n---\n\n") +
                 twentyBlocks(QStringLiteral("Dois")));
    SlideInspector inspector(*fixture.session, QColor(0x2D, 0xD4, 0xA8), nullptr);
    inspector.resize(420, 900);
    inspector.show();
    QApplication::processEvents();
    int target = 1;
    double building = 0;
    double layout = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        fixture.session->select(target);
        inspector.refresh();
        building += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
        // Polish and lay the new form out, as the first paint would.
        inspector.editor()->widget()->adjustSize();
        layout += double(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        target = 1 - target;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["build ms"] = building / double(state.iterations());
    state.counters["layout ms"] = layout / double(state.iterations());
    state.counters["blocks"] = static_cast<double>(fixture.session->slide()->blocks.get().size());
}
BENCHMARK(BM_MoveToATwentyBlockSlide)->Unit(benchmark::kMillisecond);

void BM_StyleKnobDragSteps(benchmark::State& state) {
    SessionFixture fixture;
    fixture.open(QStringLiteral("[.header: line-height(4)]\n\n# A\n\nUm slide.\n"));
    SlideInspector inspector(*fixture.session, QColor(0x2D, 0xD4, 0xA8), nullptr);
    inspector.resize(420, 900);
    inspector.show();
    QApplication::processEvents();
    ParameterKnob* knob =
        inspector.editor()->styles()->cards().front()->knob(QStringLiteral("line-height"));
    QWidget* dial = knob->findChild<QWidget*>(QStringLiteral("dial"));
    const QPoint centre = dial->rect().center();
    const auto style = fixture.session->slide()->styles.get().front();
    std::int64_t steps = 0;
    int writes = 0;
    const auto listener = style->registrar().addListener([&writes](int) { ++writes; });
    for (auto _ : state) {
        QTest::mousePress(dial, Qt::LeftButton, {}, centre);
        for (int x = -90; x <= 90; x += 2) {
            QTest::mouseMove(dial, centre + QPoint(x, 0));
            QApplication::processEvents();
            knob->repaint();
            ++steps;
        }
        QTest::mouseRelease(dial, Qt::LeftButton, {}, centre + QPoint(90, 0));
        QApplication::processEvents();
    }
    style->registrar().removeListener(listener);
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["slide writes/s"] =
        benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kIsRate);
    state.counters["undo steps"] = fixture.undo.count();
}
BENCHMARK(BM_StyleKnobDragSteps)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lumora::ui
