#include "ai/records/ai_art.h"

#include "ai/records/ai_record_coding.h"
#include "platform/ai_error.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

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

bool isBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Standard Base64 with its padding and nothing else: no line breaks, no blanks.
std::optional<QByteArray> strictBase64(const QByteArray& text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    qsizetype padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (qsizetype i = 0; i < text.size() - padding; ++i) {
        if (!isBase64Letter(text[i])) {
            return std::nullopt;
        }
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

}  // namespace

QByteArray AIArtReply::imageData() const {
    if (mimeType != QLatin1String("image/png")) {
        invalidImage();
    }
    const QByteArray text = imageBase64.toUtf8();
    if (text.size() > kMaximumBase64) {
        invalidImage();
    }
    const std::optional<QByteArray> bytes = strictBase64(text);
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
