#include "deck/model_id.h"

#include <QRandomGenerator>

#include <array>
#include <cstdint>
#include <cstring>

namespace lumora {

QUuid newModelId() {
    std::array<quint64, 2> words{};
    QRandomGenerator::global()->fillRange(words.data(), words.size());
    std::array<char, 16> bytes{};
    std::memcpy(bytes.data(), words.data(), bytes.size());
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace lumora
