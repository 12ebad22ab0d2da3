#include "ai/records/ai_json.h"

#include "platform/uuid_text.h"

#include <cmath>

namespace lumora::AIJSON {

namespace {

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
char lower(char c) {
    return isUpper(c) ? char(c - 'A' + 'a') : c;
}
char upper(char c) {
    return isLower(c) ? char(c - 'a' + 'A') : c;
}

const QDateTime& referenceDate() {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return reference;
}

}  // namespace

std::string snakeCaseKey(std::string_view fieldName) {
    std::string out;
    out.reserve(fieldName.size() + 4);
    for (size_t i = 0; i < fieldName.size(); ++i) {
        const char c = fieldName[i];
        if (i > 0 && isUpper(c)) {
            const bool afterCapital = isUpper(fieldName[i - 1]);
            const bool lowerFollows = i + 1 < fieldName.size() && isLower(fieldName[i + 1]);
            if (!afterCapital || lowerFollows) {
                out += '_';
            }
        }
        out += lower(c);
    }
    return out;
}

std::string fieldName(std::string_view key) {
    if (key.find('_') == std::string_view::npos) {
        return std::string(key);
    }
    const size_t first = key.find_first_not_of('_');
    if (first == std::string_view::npos) {
        return std::string(key);
    }
    const size_t last = key.find_last_not_of('_');
    std::string out(key.substr(0, first));
    bool firstWord = true;
    size_t start = first;
    while (start <= last) {
        size_t end = key.find('_', start);
        if (end == std::string_view::npos || end > last) {
            end = last + 1;
        }
        if (end > start) {
            const std::string_view word = key.substr(start, end - start);
            for (size_t i = 0; i < word.size(); ++i) {
                out += (!firstWord && i == 0) ? upper(word[i]) : lower(word[i]);
            }
            firstWord = false;
        }
        start = end + 1;
    }
    out += key.substr(last + 1);
    return out;
}

std::optional<QByteArray> encode(const Value& value) {
    const std::optional<std::string> written = base::json::write(value, {.escapeSlashes = true});
    if (!written) {
        return std::nullopt;
    }
    return QByteArray::fromStdString(*written);
}

std::optional<Value> parse(const QByteArray& bytes) {
    return base::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
}

double referenceSeconds(const QDateTime& time) {
    return double(referenceDate().msecsTo(time)) / 1000.0;
}

std::optional<QDateTime> dateFromReferenceSeconds(double seconds) {
    // Beyond about 3,000 years either way is no time a record holds, and the bound keeps
    // the millisecond count far inside 64 bits.
    constexpr double kLimit = 1e11;
    if (!std::isfinite(seconds) || std::fabs(seconds) > kLimit) {
        return std::nullopt;
    }
    return referenceDate().addMSecs(qint64(std::llround(seconds * 1000.0)));
}

Value text(const QString& text) {
    return text.toStdString();
}

Value uuid(const QUuid& uuid) {
    return uuidText(uuid).toStdString();
}

Value url(const QUrl& url) {
    return url.toString(QUrl::FullyEncoded).toStdString();
}

Value date(const QDateTime& time) {
    return referenceSeconds(time);
}

}  // namespace lumora::AIJSON
