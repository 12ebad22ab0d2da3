// Small helpers the AI records share to write and read lists and optional texts.
#pragma once

#include <QString>
#include <QStringList>

#include "ai/records/ai_json.h"
#include "ai/records/ai_record_reader.h"
#include "deck/raw_enum.h"

#include <optional>
#include <vector>

namespace lumora::AIRecordCoding {

inline AIJSON::Value texts(const QStringList& list) {
    AIJSON::Value array = AIJSON::Value::array();
    for (const QString& text : list) {
        array.push_back(AIJSON::text(text));
    }
    return array;
}

template <typename T>
AIJSON::Value records(const std::vector<T>& list) {
    AIJSON::Value array = AIJSON::Value::array();
    for (const T& record : list) {
        array.push_back(record.json());
    }
    return array;
}

// Leaves the key out when the value is absent: no record writes null.
inline void putText(AIJSON::Value& object, const char* key, const std::optional<QString>& text) {
    if (text) {
        object[key] = AIJSON::text(*text);
    }
}

// A list of texts read from `field`; missing or null reads as empty when `required` is false.
inline QStringList readTexts(const AIRecordReader& reader, const std::string& field,
                             bool required) {
    std::vector<QString> values;
    if (required) {
        values = reader.requiredList<QString>(field, AIRecordReader::textElement);
    } else {
        values = reader.optionalList<QString>(field, AIRecordReader::textElement)
                     .value_or(std::vector<QString>());
    }
    return QStringList(values.begin(), values.end());
}

template <typename T>
std::vector<T> readRecords(const AIRecordReader& reader, const std::string& field, bool required) {
    const auto element = AIRecordReader::recordElement<T>(&T::read);
    if (required) {
        return reader.requiredList<T>(field, element);
    }
    return reader.optionalList<T>(field, element).value_or(std::vector<T>());
}

// Enumerations travel as their raw text; any other text fails the record.
template <RawEnumeration E>
AIJSON::Value raw(E value) {
    return AIJSON::text(rawValue(value));
}

template <RawEnumeration E>
E readEnumeration(const AIRecordReader& reader, const std::string& field) {
    return reader.requiredEnumeration<E>(field, &fromRaw<E>);
}

}  // namespace lumora::AIRecordCoding
