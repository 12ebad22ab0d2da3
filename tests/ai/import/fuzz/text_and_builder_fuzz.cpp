// Fuzzes text decoding and the source builder: decoded text (when accepted) goes through
// the builder, whose parts must stay within its limits.
#include "ai/import/local_source_importer.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> text = TextFileReader::decode(bytes);
    if (!text) {
        return 0;
    }
    // A few sections cut from the text, so section boundaries are fuzzed too.
    std::vector<SourceSection> sections;
    for (const QString& piece : text->split(QChar(u'\f'))) {
        sections.push_back({QStringLiteral("Texto"), piece});
    }
    try {
        const AISource source = LocalSourceImporter::makeSource(
            QStringLiteral("t"), AISource::Kind::text, sections, {}, std::nullopt);
        if (source.parts.empty() ||
            qsizetype(source.parts.size()) > LocalSourceImporter::kMaxParts) {
            std::abort();
        }
        for (std::size_t i = 0; i < source.parts.size(); ++i) {
            const AISourcePart& part = source.parts[i];
            if (part.text.isEmpty() ||
                characterCount(part.text) > LocalSourceImporter::kMaxPartCharacters ||
                part.id != source.id + u'-' + QString::number(i + 1)) {
                std::abort();
            }
        }
    } catch (const AIError&) {
    }
    return 0;
}
