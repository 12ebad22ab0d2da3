#include "ai/records/ai_record_reader.h"

#include "platform/uuid_text.h"

#include <cmath>
#include <limits>

namespace lumora {

namespace {

std::optional<std::int64_t> wholeNumber(const AIJSON::Value& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return std::int64_t(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        // "3.0" is the number 3; "2.5" is no whole number.
        const double number = value.get<double>();
        constexpr double kBound = 9223372036854775808.0;  // 2^63
        if (std::isfinite(number) && number == std::trunc(number) && number >= -kBound &&
            number < kBound) {
            return std::int64_t(number);
        }
    }
    return std::nullopt;
}

}  // namespace

AIRecordReader::AIRecordReader(const Value& object) {
    if (!object.is_object()) {
        throw AIRecordDecodingError("a record is not a JSON object");
    }
    // Keys come in character-code order; when two keys name the same field, the first
    // one fills it.
    for (const auto& [key, value] : object.items()) {
        fields_.try_emplace(AIJSON::fieldName(key), &value);
    }
}

void AIRecordReader::fail(const std::string& field, const char* problem) {
    throw AIRecordDecodingError("field " + field + " " + problem);
}

const AIRecordReader::Value* AIRecordReader::optionalValue(const std::string& field) const {
    const auto found = fields_.find(field);
    if (found == fields_.end() || found->second->is_null()) {
        return nullptr;
    }
    return found->second;
}

const AIRecordReader::Value& AIRecordReader::requiredValue(const std::string& field) const {
    const Value* value = optionalValue(field);
    if (value == nullptr) {
        fail(field, "is missing");
    }
    return *value;
}

QString AIRecordReader::textElement(const Value& value) {
    if (!value.is_string()) {
        throw AIRecordDecodingError("a list element is not a text");
    }
    return QString::fromStdString(value.get_ref<const std::string&>());
}

std::int64_t AIRecordReader::integerElement(const Value& value) {
    const std::optional<std::int64_t> number = wholeNumber(value);
    if (!number) {
        throw AIRecordDecodingError("a list element is not a whole number");
    }
    return *number;
}

QString AIRecordReader::requiredText(const std::string& field) const {
    const Value& value = requiredValue(field);
    if (!value.is_string()) {
        fail(field, "is not a text");
    }
    return QString::fromStdString(value.get_ref<const std::string&>());
}

std::optional<QString> AIRecordReader::optionalText(const std::string& field) const {
    if (optionalValue(field) == nullptr) {
        return std::nullopt;
    }
    return requiredText(field);
}

QString AIRecordReader::text(const std::string& field, const QString& fallback) const {
    return optionalText(field).value_or(fallback);
}

std::int64_t AIRecordReader::requiredInteger(const std::string& field) const {
    const std::optional<std::int64_t> number = wholeNumber(requiredValue(field));
    if (!number) {
        fail(field, "is not a whole number");
    }
    return *number;
}

std::optional<std::int64_t> AIRecordReader::optionalInteger(const std::string& field) const {
    if (optionalValue(field) == nullptr) {
        return std::nullopt;
    }
    return requiredInteger(field);
}

std::int64_t AIRecordReader::integer(const std::string& field, std::int64_t fallback) const {
    return optionalInteger(field).value_or(fallback);
}

double AIRecordReader::requiredReal(const std::string& field) const {
    const Value& value = requiredValue(field);
    if (!value.is_number()) {
        fail(field, "is not a number");
    }
    return value.get<double>();
}

std::optional<double> AIRecordReader::optionalReal(const std::string& field) const {
    if (optionalValue(field) == nullptr) {
        return std::nullopt;
    }
    return requiredReal(field);
}

bool AIRecordReader::requiredBoolean(const std::string& field) const {
    const Value& value = requiredValue(field);
    if (!value.is_boolean()) {
        fail(field, "is not a truth value");
    }
    return value.get<bool>();
}

std::optional<bool> AIRecordReader::optionalBoolean(const std::string& field) const {
    if (optionalValue(field) == nullptr) {
        return std::nullopt;
    }
    return requiredBoolean(field);
}

bool AIRecordReader::boolean(const std::string& field, bool fallback) const {
    return optionalBoolean(field).value_or(fallback);
}

QUuid AIRecordReader::requiredUuid(const std::string& field) const {
    const std::optional<QUuid> uuid = parseUuid(requiredText(field));
    if (!uuid) {
        fail(field, "is not an identifier");
    }
    return *uuid;
}

std::optional<QUuid> AIRecordReader::optionalUuid(const std::string& field) const {
    if (optionalValue(field) == nullptr) {
        return std::nullopt;
    }
    return requiredUuid(field);
}

QDateTime AIRecordReader::requiredDate(const std::string& field) const {
    const std::optional<QDateTime> date = AIJSON::dateFromReferenceSeconds(requiredReal(field));
    if (!date) {
        fail(field, "is not a point in time");
    }
    return *date;
}

std::optional<QDateTime> AIRecordReader::optionalDate(const std::string& field) const {
    if (optionalValue(field) == nullptr) {
        return std::nullopt;
    }
    return requiredDate(field);
}

QUrl AIRecordReader::requiredUrl(const std::string& field) const {
    const QString text = requiredText(field);
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid()) {
        fail(field, "is not an address");
    }
    return url;
}

std::optional<QUrl> AIRecordReader::optionalUrl(const std::string& field) const {
    if (optionalValue(field) == nullptr) {
        return std::nullopt;
    }
    return requiredUrl(field);
}

}  // namespace lumora
