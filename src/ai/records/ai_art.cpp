#include "ai/records/ai_art.h"

#include "ai/records/ai_record_coding.h"
#include "platform/ai_error.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <array>
#include <cstdint>

namespace lumora {

using namespace AIRecordCoding;

namespace {

constexpr qsizetype kMaximumBase64 = 16'000'004;
constexpr qsizetype kMaximumBytes = 12'000'000;
constexpr int kMaximumSide = 4096;

[[noreturn]] void invalidImage() {
    throw AIError(QStringLiteral("O serviço retornou uma imagem inválida."));
}

[[noreturn]] void invalidPicture() {
    throw AIError(QStringLiteral("O serviço retornou um PNG inválido ou maior que 4096 pixels."));
}

// The value of each Base64 letter, or -1: standard alphabet only.
constexpr std::array<signed char, 128> kLetterValues = [] {
    std::array<signed char, 128> values{};
    values.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) {
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    }
    return values;
}();

// Standard Base64 with its padding and nothing else: no line breaks, no blanks, no letter
// outside the alphabet, "=" only as the last one or two characters. One pass over the text.
std::optional<QByteArray> strictBase64(const QString& text) {
    const qsizetype size = text.size();
    if (size % 4 != 0) {
        return std::nullopt;
    }
    const char16_t* letters = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype padding = 0;
    while (padding < 2 && padding < size && letters[size - 1 - padding] == u'=') {
        ++padding;
    }
    QByteArray bytes(size / 4 * 3 - padding, Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype written = 0;
    const auto value = [letters](qsizetype i) -> int {
        const char16_t c = letters[i];
        return c < 128 ? kLetterValues[c] : -1;
    };
    for (qsizetype i = 0; i < size; i += 4) {
        const bool last = i + 4 == size;
        const int a = value(i);
        const int b = value(i + 1);
        const int c = last && padding == 2 ? 0 : value(i + 2);
        const int d = last && padding >= 1 ? 0 : value(i + 3);
        if ((a | b | c | d) < 0) {
            return std::nullopt;
        }
        const std::uint32_t group = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) |
                                    (std::uint32_t(c) << 6) | std::uint32_t(d);
        const char triple[3] = {char(group >> 16), char(group >> 8), char(group)};
        const qsizetype count = last ? 3 - padding : 3;
        for (qsizetype k = 0; k < count; ++k) {
            out[written++] = triple[k];
        }
    }
    return bytes;
}

}  // namespace

QByteArray AIArtReply::imageData() const {
    if (mimeType != QLatin1String("image/png")) {
        invalidImage();
    }
    // UTF-8 never takes fewer bytes than UTF-16 units, and any text that is valid Base64 is
    // ASCII, one byte a unit: the length of the text stands for its UTF-8 size.
    if (imageBase64.size() > kMaximumBase64) {
        invalidImage();
    }
    const std::optional<QByteArray> bytes = strictBase64(imageBase64);
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes || bytes->size() > kMaximumBytes || !bytes->startsWith(signature)) {
        invalidImage();
    }
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1 || size.width() > kMaximumSide ||
        size.height() > kMaximumSide) {
        invalidPicture();
    }
    if (reader.read().isNull()) {
        invalidPicture();
    }
    return *bytes;
}

AIJSON::Value AIArtRequest::json() const {
    AIJSON::Value object = {{"prompt", AIJSON::text(prompt)},
                            {"slide_context", AIJSON::text(slideContext)},
                            {"style", raw(style)}};
    putText(object, "reference_image_base64", referenceImageBase64);
    return object;
}

AIArtRequest AIArtRequest::read(AIRecordReader& reader) {
    return {reader.requiredText("prompt"), reader.requiredText("slideContext"),
            readEnumeration<Style>(reader, "style"), reader.optionalText("referenceImageBase64")};
}

AIJSON::Value AIArtReply::json() const {
    return {{"image_base64", AIJSON::text(imageBase64)},
            {"mime_type", AIJSON::text(mimeType)},
            {"operation", AIJSON::text(operation)}};
}

AIArtReply AIArtReply::read(AIRecordReader& reader) {
    return {reader.requiredText("operation"), reader.requiredText("imageBase64"),
            reader.requiredText("mimeType")};
}

}  // namespace lumora
