// Formula typesetting: starting the engine, and the formulas of a formula-heavy slide
// (10 inline, 2 display) once the engine is warm, from the cache and typeset afresh.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/formula/renderer.h"
#include "render/formula/typesetter.h"
#include "render/slide/renderer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace lumora {
namespace {

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "render_media_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    return *app;
}

const QColor ink(0xE3, 0xE9, 0xE5);

// The formulas of one slide; `variant` makes every formula new to the caches.
void renderSlideFormulas(const NativeFormulaRenderer& renderer, int variant) {
    const QString suffix = variant < 0 ? QString() : QStringLiteral("+%1").arg(variant);
    const QStringList inlineFormulas = {
        QStringLiteral("x^2"),          QStringLiteral("\\alpha + \\beta"),
        QStringLiteral("\\frac{1}{n}"), QStringLiteral("\\sqrt{x}"),
        QStringLiteral("e^{i\\pi}"),    QStringLiteral("a_k"),
        QStringLiteral("\\sum_i x_i"),  QStringLiteral("O(n \\log n)"),
        QStringLiteral("\\vec{v}"),     QStringLiteral("\\mathbb{R}^n"),
    };
    for (const QString& latex : inlineFormulas) {
        benchmark::DoNotOptimize(renderer.render(latex + suffix, 24, ink, true, 2.0));
    }
    benchmark::DoNotOptimize(renderer.render(
        QStringLiteral("\\int_0^\\infty e^{-x^2}\\,dx = \\frac{\\sqrt{\\pi}}{2}") + suffix, 28, ink,
        false, 2.0));
    benchmark::DoNotOptimize(
        renderer.render(QStringLiteral("\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}") + suffix,
                        28, ink, false, 2.0));
}

void BM_EngineStart(benchmark::State& state) {
    application();
    for (auto _ : state) {
        FormulaTypesetter typesetter(FormulaTypesetter::mathJaxFolder());
        if (!typesetter.waitUntilStarted()) {
            state.SkipWithError("MathJax did not start");
            break;
        }
    }
}
BENCHMARK(BM_EngineStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SlideFormulasCached(benchmark::State& state) {
    application();
    const NativeFormulaRenderer renderer;
    renderSlideFormulas(renderer, -1);
    for (auto _ : state) {
        renderSlideFormulas(renderer, -1);
    }
}
BENCHMARK(BM_SlideFormulasCached)->Unit(benchmark::kMillisecond);

void BM_SlideFormulasFresh(benchmark::State& state) {
    application();
    const NativeFormulaRenderer renderer;
    FormulaTypesetter::shared()->waitUntilStarted();
    int variant = 0;
    for (auto _ : state) {
        renderSlideFormulas(renderer, variant++);
    }
}
BENCHMARK(BM_SlideFormulasFresh)->Unit(benchmark::kMillisecond)->Iterations(10);

// The whole slide through the render entry, once its formulas are typeset: a title, ten
// inline formulas in two paragraphs and two display formulas.
void BM_FormulaSlideRender(benchmark::State& state) {
    application();
    const auto deck = DeckParser::parse(
        QStringLiteral("# Estatística\n\n"
                       "Com $$n$$ amostras $$x_i$$, a média $$\\bar{x}$$ e a variância $$s^2$$ "
                       "estimam $$\\mu$$ e $$\\sigma^2$$.\n\n"
                       "O erro padrão $$\\sigma/\\sqrt{n}$$ cai com $$n$$; para $$\\alpha = 0.05$$ "
                       "usamos $$z_{0.975}$$.\n\n"
                       "$$\\bar{x} = \\frac{1}{n}\\sum_{i=1}^{n} x_i$$\n\n"
                       "$$s^2 = \\frac{1}{n-1}\\sum_{i=1}^{n} (x_i - \\bar{x})^2$$\n"));
    const NativeSlideRenderer renderer;
    const auto render = [&] {
        return renderer.render(*deck, 0, QString(), {}, nullptr, nullptr, 1280,
                               NativeSlideRenderer::Layer::composite, {});
    };
    render();
    for (auto _ : state) {
        benchmark::DoNotOptimize(render());
    }
}
BENCHMARK(BM_FormulaSlideRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumora
