// Reading and writing the scene's JSON forms member by member: the first problem throws a
// `CodingFailure` that the public entry turns into its error text, so no partial value
// ever leaves an encode or decode.
#pragma once

#include <string>

#include "base/json.h"

namespace coralith::json_coding {

struct CodingFailure {
    std::string message;
};

[[noreturn]] void fail(std::string message);

// Encoding: the number itself, or a failure naming `member` when JSON cannot hold it.
base::json::Value finite(double value, const char* member);

// Decoding: a member that must be there and not null.
const base::json::Value& required(const base::json::Value& object, const char* key);
// A missing or null member reads as absent.
const base::json::Value* optional(const base::json::Value& object, const char* key);
double readNumber(const base::json::Value& value, const char* what);
bool readBool(const base::json::Value& value, const char* what);
std::string readString(const base::json::Value& value, const char* what);
// An array; of exactly `exactSize` items when that is not 0.
const base::json::Value& readArray(const base::json::Value& value, const char* what,
                                   std::size_t exactSize = 0);

}  // namespace coralith::json_coding
