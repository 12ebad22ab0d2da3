// Fuzzes the saved-page scanners: the embedded frame document and the saved-from address.
#include "ai/import/url_source_importer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora;
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<QString> frame = URLSourceImporter::embeddedFrame(html)) {
        if (frame->isEmpty() || frame->size() > html.size()) {
            std::abort();
        }
    }
    if (const std::optional<QUrl> origin =
            URLSourceImporter::savedOriginOfHead(html.left(16'384))) {
        const QString scheme = origin->scheme();
        if (scheme != u"http" && scheme != u"https") {
            std::abort();
        }
    }
    return 0;
}
