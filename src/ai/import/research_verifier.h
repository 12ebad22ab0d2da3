// Re-reading the web pages a generated deck cites and looking for the cited excerpts in
// them, so the user sees which research sources hold up.
#pragma once

#include "ai/import/url_source_importer.h"
#include "ai/records/ai_source.h"
#include "deck/raw_enum.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace lumora {

struct AIResearchCheck {
    enum class Outcome { confirmed, partial, missing, unreachable, withoutAddress };

    QString sourceId;
    QString title;
    std::optional<QString> origin;
    Outcome outcome = Outcome::withoutAddress;
    // Excerpts found, and excerpts examined (the source's parts when none was examined).
    int found = 0;
    int total = 0;

    bool operator==(const AIResearchCheck&) const = default;

    // The title followed by what the re-reading showed.
    QString message() const;
};

template <>
struct RawEnum<AIResearchCheck::Outcome> {
    static constexpr std::array cases = {
        AIResearchCheck::Outcome::confirmed, AIResearchCheck::Outcome::partial,
        AIResearchCheck::Outcome::missing, AIResearchCheck::Outcome::unreachable,
        AIResearchCheck::Outcome::withoutAddress};
    static constexpr std::array raws = {"confirmed", "partial", "missing", "unreachable",
                                        "withoutAddress"};
};

namespace AIResearchVerifier {

// Re-reads each source's page in turn (never in parallel) and checks its excerpts. Every
// source whose outcome is not `confirmed` gains the warning "Trechos não conferidos na
// página de origem.". Never throws. Pages are read with `options`, whose request filter
// defaults to public hosts only (HostPolicy); a cited address the filter refuses is
// treated as no address, and a page blocked while loading as unreachable. Spins local
// event loops: call on the main thread.
std::pair<std::vector<AISource>, std::vector<AIResearchCheck>> verify(
    const std::vector<AISource>& sources, URLSourceImporter::Options options = {});

// The comparable form: without the Markdown marks # * _ ` ~ > [ ] ( ), case and accents
// folded without locale, runs of white space made one space, no space at the ends.
QString flatten(const QString& text);

// How many of the parts' excerpts (the first 60 flattened characters of each, when it
// has at least 12) the flattened page holds: {found, examined}.
std::pair<int, int> match(const QString& flattenedPage, const std::vector<AISourcePart>& parts);

}  // namespace AIResearchVerifier

}  // namespace lumora
