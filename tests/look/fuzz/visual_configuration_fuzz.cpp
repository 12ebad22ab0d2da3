// Any header value: reading never fails loudly, what is read is already in range, and what
// is written back reads again. Writing settles after one round trip (the first write may
// still merge stored members into a pass, which the next read brings into range).
#include "look/document_visual_configuration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using lumora::DocumentVisualConfiguration;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto first = DocumentVisualConfiguration::decodeMetadata(text);
    const auto* config = std::get_if<DocumentVisualConfiguration>(&first);
    if (config == nullptr) {
        return 0;
    }
    if (!(config->validated() == *config)) {
        std::abort();
    }
    const std::optional<QString> written = config->encodedMetadata();
    if (!written || written->contains(u'\n')) {
        std::abort();
    }
    const auto second = DocumentVisualConfiguration::decodeMetadata(*written);
    const auto* reread = std::get_if<DocumentVisualConfiguration>(&second);
    if (reread == nullptr) {
        std::abort();
    }
    const std::optional<QString> settled = reread->encodedMetadata();
    const auto third = DocumentVisualConfiguration::decodeMetadata(*settled);
    const auto* again = std::get_if<DocumentVisualConfiguration>(&third);
    if (again == nullptr || again->encodedMetadata() != settled) {
        std::abort();
    }
    return 0;
}
