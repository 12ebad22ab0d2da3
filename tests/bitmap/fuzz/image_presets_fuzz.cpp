// A deck header's presets line read from outside: decoding any text either refuses it with
// one of the catalogue's own errors or gives a catalogue that passes its checks and comes
// back unchanged through its stored form, which stays on one header line.
#include "bitmap/document_image_presets.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool holdsLineBreak(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == 0x0B || u == 0x0C || u == 0x85 || u == 0x2028 ||
            u == 0x2029) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    lumora::DocumentImagePresets catalog;
    try {
        catalog = lumora::DocumentImagePresets::decode(text);
    } catch (const lumora::DocumentImagePresetsError& error) {
        check(!error.localizedDescription().isEmpty());
        return 0;
    }
    check(catalog.presets.size() <= std::size_t(lumora::DocumentImagePresets::kMaxPresets));
    catalog.validate();  // what decoding accepts is valid
    const QString stored = catalog.encodedMetadata();
    check(!holdsLineBreak(stored));
    check(lumora::DocumentImagePresets::decode(stored) == catalog);
    return 0;
}
