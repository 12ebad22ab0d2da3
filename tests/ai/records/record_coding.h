// Writing and reading AI records in tests, through the same convention the client uses.
#pragma once

#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace lumora::testing {

template <typename T>
QByteArray encoded(const T& record) {
    return *AIJSON::encode(record.json());
}

// No result when the record fails to decode.
template <typename T>
std::optional<T> decoded(const QByteArray& json) {
    try {
        return AIRecordReader::decode<T>(json, &T::read);
    } catch (const AIRecordDecodingError&) {
        return std::nullopt;
    }
}

// A PNG of one colour.
inline QByteArray png(int width, int height, QColor colour = Qt::darkGreen) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QString repeated(const QString& piece, qsizetype count) {
    return piece.repeated(count);
}

}  // namespace lumora::testing
