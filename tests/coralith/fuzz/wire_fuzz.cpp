// Feeds arbitrary bytes, read as JSON, to the scene or theme wire form (chosen when the
// target is built): reading and turning back may refuse but never crash; an accepted scene
// is written as SVG, and a theme's built form reads back to the same form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "base/json.h"
#include "coralith/scene/scene_wire.h"
#include "coralith/scene/svg_renderer.h"
#include "coralith/scene/theme_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coralith;
    const auto json =
        base::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json)
        return 0;
#if defined(LUMORA_FUZZ_SCENE)
    if (const auto native = RenderScene::fromJson(*json))
        (void)SVGRenderer::svg(*native);
    if (const auto wire = SceneWire::fromJson(*json)) {
        const auto scene = wire->scene();
        if (const auto* rendered = std::get_if<RenderScene>(&scene)) {
            (void)SVGRenderer::svg(*rendered);
            (void)SceneWire::from(*rendered).toJson();
        }
    }
#elif defined(LUMORA_FUZZ_THEME)
    if (const auto wire = ThemeWire::fromJson(*json)) {
        const auto theme = wire->renderTheme();
        if (const auto* read = std::get_if<RenderTheme>(&theme)) {
            const ThemeWire built = ThemeWire::from(*read);
            const auto again = built.renderTheme();
            if (!std::holds_alternative<RenderTheme>(again) ||
                ThemeWire::from(std::get<RenderTheme>(again)) != built)
                std::abort();  // a built form reads back to the same form
        }
    }
#else
#error "choose a wire form"
#endif
    return 0;
}
