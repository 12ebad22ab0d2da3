// Feeds arbitrary bytes to one source reader, chosen when the target is built: none may
// crash, hang or return what its limits refuse. A read DOT chart is also written back and
// read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "coralith/import/dot_exporter.h"
#include "coralith/import/dot_parser.h"
#include "coralith/import/git_log_parser.h"
#include "coralith/import/import_text.h"
#include "coralith/import/sql_ddl_parser.h"
#include "coralith/import/wendril_parser.h"

namespace {

using namespace coralith;
// Not every reader below checks against it.
[[maybe_unused]] constexpr std::size_t kLimit = import_text::kMaxConnections;

void readOne(std::string_view text) {
#if defined(LUMORA_FUZZ_DOT)
    if (const auto chart = DOTParser::parse(text)) {
        if (chart->nodes.empty() || chart->edges.size() > kLimit)
            std::abort();
        const std::string written = DOTExporter::exportDOT(*chart);
        (void)DOTParser::parse(written);
    }
#elif defined(LUMORA_FUZZ_WENDRIL)
    if (const auto chart = WendrilParser::parse(text)) {
        if (chart->nodes.empty() || chart->edges.size() > kLimit || !chart->subgraphs.empty())
            std::abort();
    }
#elif defined(LUMORA_FUZZ_SQL)
    if (const auto er = SQLDDLParser::parse(text)) {
        if (er->entities.empty() || er->relations.size() > kLimit)
            std::abort();
    }
#elif defined(LUMORA_FUZZ_GIT_LOG)
    if (const auto graph = GitLogParser::parse(text)) {
        if (graph->commits.empty())
            std::abort();
        for (std::size_t i = 0; i < graph->commits.size(); ++i) {
            for (const auto parent : graph->commits[i].parents) {
                if (parent < 0 || static_cast<std::size_t>(parent) >= i)
                    std::abort();  // parents come first
            }
        }
    }
#else
#error "choose a reader"
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readOne(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
