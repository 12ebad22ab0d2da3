// Fuzzes the ZIP reader and the presentation readers above it. The first byte picks what
// is read from the package: every member, the PPTX reading or the ODP reading. Each must
// either give its result or fail with its own error.
#include "ai/import/office_source_importer.h"
#include "ai/import/zip_archive.h"
#include "platform/ai_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora;
    if (size == 0) {
        return 0;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        ZipArchive archive(bytes);
        switch (data[0] % 3) {
            case 0:
                for (const QString& name : archive.names()) {
                    try {
                        const std::optional<QByteArray> member = archive.part(name);
                        if (!member || member->size() > ZipArchive::kMaxMemberBytes) {
                            std::abort();  // a listed name is always found, within bounds
                        }
                    } catch (const AIError&) {
                    }
                }
                break;
            case 1:
                OfficeSourceImporter::pptx(archive, QStringLiteral("f.pptx"));
                break;
            default:
                OfficeSourceImporter::odp(archive, QStringLiteral("f.odp"));
                break;
        }
    } catch (const AIError&) {
    }
    return 0;
}
