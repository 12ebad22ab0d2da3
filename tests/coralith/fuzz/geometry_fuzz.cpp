// Feeds arbitrary bytes to the geometric scene (the input chosen when the target is built):
// as diagram source text through the lint report, or as the scene's JSON form. Either may
// refuse but never crash; a source that parses is also lowered with its metadata and
// compared with itself, which must show no change; a decoded scene is linted, reported,
// compared, and, when JSON can hold its numbers, written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/json.h"
#include "coralith/geometry/scene_delta.h"
#include "coralith/parse/mermaid_parser.h"

namespace {

using namespace coralith;

#if defined(LUMORA_FUZZ_LINT)
// 7 points a byte and 14 a line, whatever the font.
Size fixedMetrics(std::string_view text, double) {
    double lines = 1;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    return {7.0 * static_cast<double>(std::max<std::size_t>(text.size(), 1)), 14 * lines};
}
#endif

void compareWithItself(const DiagramScene& scene) {
    (void)DiagramLayoutLinter::report(scene);
    (void)scene.delta(scene, 0).summary();
    if (DiagramLayoutLinter::delta(scene, scene).introduced.size() != 0)
        std::abort();  // a scene introduces nothing against itself
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
#if defined(LUMORA_FUZZ_LINT)
    (void)DiagramScene::lintReport(input, fixedMetrics);
    if (const auto parsed = MermaidParser::parseWithMetadata(input)) {
        const DiagramScene scene =
            DiagramScene::lower(parsed->diagram, parsed->metadata, fixedMetrics);
        compareWithItself(scene);
        if (!scene.delta(scene, 0).isEmpty())
            std::abort();
    }
#elif defined(LUMORA_FUZZ_SCENE_JSON)
    const auto json = base::json::parse(input);
    if (!json)
        return 0;
    const auto scene = DiagramScene::fromJson(*json);
    if (!scene)
        return 0;
    compareWithItself(*scene);
    if (const auto written = scene->toJson()) {
        const auto text = base::json::write(*written);
        const auto read = text ? base::json::parse(*text) : std::nullopt;
        const auto again = read ? DiagramScene::fromJson(*read) : std::nullopt;
        if (!again || *again != *scene)
            std::abort();  // what was written reads back the same
    }
#else
#error "choose an input"
#endif
    return 0;
}
