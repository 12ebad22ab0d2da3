// The JSON convention of all AI traffic and AI files. Records write their keys in
// snake_case, leave out fields that hold no value (never null) and are written compact,
// keys in character-code order, "/" as "\/" and non-ASCII text as UTF-8. Readers accept
// each key in snake_case or as the field name itself (see AIRecordReader).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "base/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumora::AIJSON {

using Value = base::json::Value;

// The written key of a field: cut into words before each capital that is not the first
// character (a run of capitals is one word, its last capital starting the next word when a
// lower-case letter follows), words lower-cased and joined with "_". Digits start no word:
// "imageBase64" → "image_base64", "URLString" → "url_string".
std::string snakeCaseKey(std::string_view fieldName);

// The field a read key fills: a key without "_" is taken as it is; otherwise leading and
// trailing underscores stay, the inner part is cut at underscores (empty words dropped),
// the first word lower-cased and every further one capitalised ("source_ids" → "sourceIds").
std::string fieldName(std::string_view key);

// The encoded bytes of a value. No result only when the value holds a number that is not
// finite (or nests past base::json::kMaxDepth); records never hold such numbers.
std::optional<QByteArray> encode(const Value& value);

// One complete JSON value; no result for anything else.
std::optional<Value> parse(const QByteArray& bytes);

// Points in time travel as seconds since 2001-01-01 00:00:00 UTC.
double referenceSeconds(const QDateTime& time);
// No result for a count that is not finite or lies more than 1e11 seconds away.
std::optional<QDateTime> dateFromReferenceSeconds(double seconds);

// The written forms of identifiers, addresses and texts.
Value text(const QString& text);
Value uuid(const QUuid& uuid);
Value url(const QUrl& url);
Value date(const QDateTime& time);

}  // namespace lumora::AIJSON
