#include "render/text/emoji.h"

namespace lumora::NativeEmoji {

namespace {

constexpr char16_t kPresentationSelector = 0xFE0F;
constexpr char16_t kKeycap = 0x20E3;

bool isKeycapBase(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
}

}  // namespace

const QString& family() {
    static const QString name = QStringLiteral("Noto Color Emoji");
    return name;
}

qsizetype sequenceAt(const QString& text, qsizetype position) {
    if (position < 0 || position >= text.size()) {
        return 0;
    }
    // The base character: one UTF-16 unit, or a surrogate pair.
    qsizetype end = position + 1;
    if (text.at(position).isHighSurrogate() && end < text.size() && text.at(end).isLowSurrogate()) {
        ++end;
    }
    const bool selected = end < text.size() && text.at(end) == kPresentationSelector;
    if (selected) {
        ++end;
    }
    const bool keycap = end - position <= 2 && isKeycapBase(text.at(position)) &&
                        end < text.size() && text.at(end) == kKeycap;
    if (keycap) {
        return end + 1 - position;
    }
    return selected ? end - position : 0;
}

}  // namespace lumora::NativeEmoji
