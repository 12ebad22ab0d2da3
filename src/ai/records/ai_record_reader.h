// Reading one AI record from its JSON object by the shared rule: each key fills the field
// named AIJSON::fieldName(key), so "created_at" and "createdAt" both fill createdAt; keys the
// record does not know are ignored. A required field that is missing or null, a value of
// the wrong JSON type or a text that is none of an enumeration's raw values throws
// AIRecordDecodingError, which fails the record and every record that holds it. Optional
// fields read a missing key and null alike as no value; defaulted fields read both as
// their default.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "ai/records/ai_json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumora {

// Why a record could not be read; callers turn it into their own sentence (the service
// client into the incompatible-format sentence), never show this text.
class AIRecordDecodingError : public std::runtime_error {
  public:
    explicit AIRecordDecodingError(const std::string& what) : std::runtime_error(what) {}
};

class AIRecordReader {
  public:
    using Value = AIJSON::Value;

    // Throws AIRecordDecodingError when the value is not a JSON object. The reader refers
    // to `object`, which must outlive it.
    explicit AIRecordReader(const Value& object);

    // Reads a whole record: the bytes must be one JSON object, which `read` turns into T.
    // Throws AIRecordDecodingError.
    template <typename T>
    static T decode(const QByteArray& bytes, const std::function<T(AIRecordReader&)>& read) {
        const std::optional<Value> parsed = AIJSON::parse(bytes);
        if (!parsed) {
            throw AIRecordDecodingError("not JSON");
        }
        AIRecordReader reader(*parsed);
        return read(reader);
    }

    // The value a field holds; nullptr when the key is missing or null.
    const Value* optionalValue(const std::string& field) const;
    const Value& requiredValue(const std::string& field) const;

    QString requiredText(const std::string& field) const;
    std::optional<QString> optionalText(const std::string& field) const;
    QString text(const std::string& field, const QString& fallback) const;

    // Whole numbers; a JSON number with a fraction or past 64 bits is the wrong type.
    std::int64_t requiredInteger(const std::string& field) const;
    std::optional<std::int64_t> optionalInteger(const std::string& field) const;
    std::int64_t integer(const std::string& field, std::int64_t fallback) const;

    double requiredReal(const std::string& field) const;
    std::optional<double> optionalReal(const std::string& field) const;

    bool requiredBoolean(const std::string& field) const;
    std::optional<bool> optionalBoolean(const std::string& field) const;
    bool boolean(const std::string& field, bool fallback) const;

    // 36-character hyphenated text, either case.
    QUuid requiredUuid(const std::string& field) const;
    std::optional<QUuid> optionalUuid(const std::string& field) const;

    // Seconds since 2001-01-01 00:00:00 UTC.
    QDateTime requiredDate(const std::string& field) const;
    std::optional<QDateTime> optionalDate(const std::string& field) const;

    // A valid, non-empty address text.
    QUrl requiredUrl(const std::string& field) const;
    std::optional<QUrl> optionalUrl(const std::string& field) const;

    // A text that must be one of an enumeration's raw values; `fromRaw` gives no result for
    // any other text.
    template <typename E>
    E requiredEnumeration(const std::string& field,
                          const std::function<std::optional<E>(const QString&)>& fromRaw) const {
        return enumeration<E>(field, requiredText(field), fromRaw);
    }
    template <typename E>
    std::optional<E> optionalEnumeration(
        const std::string& field,
        const std::function<std::optional<E>(const QString&)>& fromRaw) const {
        const std::optional<QString> raw = optionalText(field);
        if (!raw) {
            return std::nullopt;
        }
        return enumeration<E>(field, *raw, fromRaw);
    }

    // A nested record; its failure fails this one.
    template <typename T>
    T requiredRecord(const std::string& field,
                     const std::function<T(AIRecordReader&)>& read) const {
        AIRecordReader nested(requiredValue(field));
        return read(nested);
    }
    template <typename T>
    std::optional<T> optionalRecord(const std::string& field,
                                    const std::function<T(AIRecordReader&)>& read) const {
        const Value* value = optionalValue(field);
        if (value == nullptr) {
            return std::nullopt;
        }
        AIRecordReader nested(*value);
        return read(nested);
    }

    // A JSON array read element by element; one failing element fails the whole list.
    template <typename T>
    std::vector<T> requiredList(const std::string& field,
                                const std::function<T(const Value&)>& read) const {
        return list<T>(field, requiredValue(field), read);
    }
    template <typename T>
    std::optional<std::vector<T>> optionalList(const std::string& field,
                                               const std::function<T(const Value&)>& read) const {
        const Value* value = optionalValue(field);
        if (value == nullptr) {
            return std::nullopt;
        }
        return list<T>(field, *value, read);
    }

    // Element readers for lists of plain values and of records.
    static QString textElement(const Value& value);
    static std::int64_t integerElement(const Value& value);
    template <typename T>
    static std::function<T(const Value&)> recordElement(
        const std::function<T(AIRecordReader&)>& read) {
        return [read](const Value& value) {
            AIRecordReader nested(value);
            return read(nested);
        };
    }

  private:
    [[noreturn]] static void fail(const std::string& field, const char* problem);

    template <typename E>
    static E enumeration(const std::string& field, const QString& raw,
                         const std::function<std::optional<E>(const QString&)>& fromRaw) {
        std::optional<E> value = fromRaw(raw);
        if (!value) {
            fail(field, "is none of the enumeration's values");
        }
        return *value;
    }

    template <typename T>
    static std::vector<T> list(const std::string& field, const Value& value,
                               const std::function<T(const Value&)>& read) {
        if (!value.is_array()) {
            fail(field, "is not a list");
        }
        std::vector<T> result;
        result.reserve(value.size());
        for (const Value& element : value) {
            result.push_back(read(element));
        }
        return result;
    }

    std::map<std::string, const Value*> fields_;
};

}  // namespace lumora
