// Any deck text: every slide renders, or fails with one of the renderer's own errors.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"
#include "tests/support/fuzz_gui_application.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumora::testing::ensureGuiApplication();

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
