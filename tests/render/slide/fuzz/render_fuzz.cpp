// Any deck text: every slide renders, or fails with one of the renderer's own errors.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "slide_render_fuzz";
    static char* argv[] = {name, nullptr};
    // Kept for the life of the process: destroying it while the process exits tears Qt down
    // after its thread storage is gone.
    static QGuiApplication* const application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv).release();
    }();
    (void)application;

    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto deck = lumora::DeckParser::parse(text);
    const lumora::NativeSlideRenderer renderer;
    const int count = static_cast<int>(deck->slides.get().size());
    for (int i = 0; i < count; ++i) {
        try {
            const auto result = renderer.render(*deck, i, QString(), {}, nullptr, nullptr, 160,
                                                lumora::NativeSlideRenderer::Layer::composite,
                                                {true, false, false});
            if (result.image.width() != 160 || !(result.fit >= 0 && result.fit <= 1)) {
                std::abort();
            }
        } catch (const lumora::NativeSlideRenderError&) {
        }
    }
    return 0;
}
