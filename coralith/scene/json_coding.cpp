#include "coralith/scene/json_coding.h"

#include <cmath>
#include <utility>

namespace coralith::json_coding {

using base::json::Value;

void fail(std::string message) {
    throw CodingFailure{std::move(message)};
}

Value finite(double value, const char* member) {
    if (!std::isfinite(value)) {
        fail(std::string("The number of \"") + member + "\" is not finite.");
    }
    return value;
}

const Value& required(const Value& object, const char* key) {
    if (!object.is_object()) {
        fail(std::string("Expected an object holding \"") + key + "\".");
    }
    const Value* member = base::json::member(object, key);
    if (member == nullptr || member->is_null()) {
        fail(std::string("No value associated with key \"") + key + "\".");
    }
    return *member;
}

const Value* optional(const Value& object, const char* key) {
    const Value* member = object.is_object() ? base::json::member(object, key) : nullptr;
    return member == nullptr || member->is_null() ? nullptr : member;
}

double readNumber(const Value& value, const char* what) {
    if (!value.is_number()) {
        fail(std::string("Expected a number for \"") + what + "\".");
    }
    return value.get<double>();
}

bool readBool(const Value& value, const char* what) {
    if (!value.is_boolean()) {
        fail(std::string("Expected true or false for \"") + what + "\".");
    }
    return value.get<bool>();
}

std::string readString(const Value& value, const char* what) {
    if (!value.is_string()) {
        fail(std::string("Expected a string for \"") + what + "\".");
    }
    return value.get<std::string>();
}

const Value& readArray(const Value& value, const char* what, std::size_t exactSize) {
    if (!value.is_array() || (exactSize != 0 && value.size() != exactSize)) {
        fail(std::string("Expected an array for \"") + what + "\".");
    }
    return value;
}

}  // namespace coralith::json_coding
