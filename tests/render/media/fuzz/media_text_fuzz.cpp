// Deck text that the media and formula readers take from outside: media references, image
// alternative texts and slide text with formulas. The first byte picks the reader; the rest
// is the text. Every reader must return without crashing, and what it promises must hold.
#include "engine/native_media_source_resolver.h"
#include "render/formula/source.h"
#include "render/media/image_placement.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void resolveReference(const QString& text) {
    const auto folder = QUrl::fromLocalFile(QStringLiteral("/tmp/deck"));
    for (const auto& directory : {std::optional<QUrl>(folder), std::optional<QUrl>()}) {
        const auto resolution = lumora::NativeMediaSourceResolver::resolve(text, directory);
        if (const auto* error = std::get_if<lumora::NativeMediaSourceError>(&resolution)) {
            check(!error->errorDescription().isEmpty());
        }
    }
}

void placeImage(const QString& text) {
    namespace P = lumora::NativeImagePlacement;
    const P::Parsed parsed = P::parse(text);
    check(parsed.scale >= 1 && parsed.scale <= 1000);
    check(parsed.alpha >= 0 && parsed.alpha <= 1);
    const QString rewritten =
        P::updating(text, P::ModifierChange<QPointF>::set({12.5, -3}),
                    P::ModifierChange<double>::set(75), P::ModifierChange<double>::remove(),
                    P::ModifierChange<bool>::set(true), P::ModifierChange<bool>::keep());
    const P::Parsed again = P::parse(rewritten);
    check(again.scale == 75 && again.fit && again.alpha == 1);
    check(again.placement == QPointF(12.5, -3));
}

void protectFormulas(const QString& text) {
    const auto prepared = lumora::NativeFormulaSource::protectInline(text);
    const auto parts = prepared.parts(prepared.markdown);
    std::size_t formulas = 0;
    for (const auto& part : parts) {
        formulas += part.kind == lumora::NativeFormulaSource::Prepared::Part::Kind::formula;
    }
    check(formulas == prepared.tokens.size());
    lumora::NativeFormulaSource::blockLatex(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 3) {
        case 0:
            resolveReference(text);
            break;
        case 1:
            placeImage(text);
            break;
        default:
            protectFormulas(text);
            break;
    }
    return 0;
}
