// Feeds arbitrary text to the English summary, the narration and the box-drawing entry:
// none may crash; a summary or narration that is given is never empty, plain drawings hold
// no escape character, and drawings of both colour modes come or fail together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "coralith/describe/mermaid_alt_text.h"
#include "coralith/describe/mermaid_narration.h"
#include "coralith/text/ascii_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace coralith;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const auto summary = MermaidAltText::describe(source);
    const auto narration = MermaidAltText::narrate(source);
    if ((summary && summary->empty()) || (narration && narration->empty()) ||
        summary.has_value() != narration.has_value())
        std::abort();
    const auto plain = ASCIIRenderer::asciiRenderFlowchart(source, ASCIIColorMode::plain,
                                                           TerminalBackground::dark);
    const auto coloured = ASCIIRenderer::asciiRenderFlowchart(source, ASCIIColorMode::truecolor,
                                                              TerminalBackground::light);
    if (plain.has_value() != coloured.has_value() ||
        (plain && plain->find('\x1b') != std::string::npos))
        std::abort();
    return 0;
}
