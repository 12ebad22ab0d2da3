// Fuzzes the XML readers of package parts: the first byte picks the slide text, the slide
// order, the relationships or the ODP pages. Malformed XML gives no result, never a crash.
#include "ai/import/drawingml_text_parser.h"
#include "ai/import/open_document_parser.h"
#include "ai/import/open_xml_relationships.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora;
    if (size == 0) {
        return 0;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
        case 0:
            DrawingMLTextParser::text(bytes);
            break;
        case 1:
            DrawingMLTextParser::slideOrder(bytes);
            break;
        case 2:
            for (const OpenXMLRelationship& r : OpenXMLRelationships::parse(bytes, "ppt/slides")) {
                if (r.id.isNull() || r.type.isNull()) {
                    std::abort();  // all three attributes are required
                }
            }
            break;
        default:
            for (const OpenDocumentParser::Page& page : OpenDocumentParser::pages(bytes)) {
                if (page.images < 0) {
                    std::abort();
                }
            }
            break;
    }
    return 0;
}
