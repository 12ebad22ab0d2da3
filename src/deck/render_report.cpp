#include "deck/render_report.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/text.h"

namespace lumora {
namespace {

using Json = base::json::Value;
using Reason = RenderReportDecodingError::Reason;

QString messageFor(Reason reason, const QString& key) {
    switch (reason) {
        case Reason::keyNotFound:
            return QStringLiteral("O relatório de renderização não tem a chave obrigatória “%1”.")
                .arg(key);
        case Reason::valueNotFound:
            return QStringLiteral("O relatório de renderização não tem valor para a chave “%1”.")
                .arg(key);
        case Reason::typeMismatch:
            return QStringLiteral(
                       "O relatório de renderização tem um valor de tipo inesperado "
                       "na chave “%1”.")
                .arg(key);
        case Reason::dataCorrupted:
            break;
    }
    return QStringLiteral("O relatório de renderização não é um JSON válido.");
}

bool textsEqual(const QString& a, const QString& b) {
    return a == b || base::text::canonicallyEqual(a.toStdString(), b.toStdString());
}

bool optionalTextsEqual(const std::optional<QString>& a, const std::optional<QString>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || textsEqual(*a, *b);
}

// Reads the keys of one JSON object, failing with the key's path on the first problem.
class ObjectReader {
  public:
    ObjectReader(const Json& object, QString path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) {
            throw RenderReportDecodingError(Reason::typeMismatch, path_);
        }
    }

    // The value of a required key: present and not null.
    const Json& required(const char* key) const {
        const Json* value = base::json::member(object_, key);
        if (!value) {
            throw RenderReportDecodingError(Reason::keyNotFound, pathOf(key));
        }
        if (value->is_null()) {
            throw RenderReportDecodingError(Reason::valueNotFound, pathOf(key));
        }
        return *value;
    }

    // The value of an optional key: absent when missing or null.
    const Json* optional(const char* key) const {
        const Json* value = base::json::member(object_, key);
        return value && !value->is_null() ? value : nullptr;
    }

    QString string(const Json& value, const char* key) const {
        if (!value.is_string()) {
            throw RenderReportDecodingError(Reason::typeMismatch, pathOf(key));
        }
        return QString::fromStdString(value.get<std::string>());
    }

    // An integer, also when written with a zero fraction ("3.0"), as long as it fits.
    qint64 integer(const Json& value, const char* key) const {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned() &&
                value.get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
                throw RenderReportDecodingError(Reason::typeMismatch, pathOf(key));
            }
            return value.get<std::int64_t>();
        }
        if (value.is_number_float()) {
            const double number = value.get<double>();
            constexpr double limit = 9223372036854775808.0;  // 2^63
            if (std::trunc(number) == number && number >= -limit && number < limit) {
                return static_cast<qint64>(number);
            }
        }
        throw RenderReportDecodingError(Reason::typeMismatch, pathOf(key));
    }

    double number(const Json& value, const char* key) const {
        if (!value.is_number()) {
            throw RenderReportDecodingError(Reason::typeMismatch, pathOf(key));
        }
        return value.get<double>();
    }

    bool boolean(const Json& value, const char* key) const {
        if (!value.is_boolean()) {
            throw RenderReportDecodingError(Reason::typeMismatch, pathOf(key));
        }
        return value.get<bool>();
    }

    const Json& array(const Json& value, const char* key) const {
        if (!value.is_array()) {
            throw RenderReportDecodingError(Reason::typeMismatch, pathOf(key));
        }
        return value;
    }

    QString pathOf(const char* key) const {
        const QString name = QString::fromUtf8(key);
        return path_.isEmpty() ? name : path_ + u'.' + name;
    }

  private:
    const Json& object_;
    QString path_;
};

PresenterNoteStyle readNoteStyle(const Json& object, const QString& path) {
    const ObjectReader reader(object, path);
    PresenterNoteStyle style;
    if (const Json* value = reader.optional("alignment")) {
        style.alignment = reader.string(*value, "alignment");
    }
    if (const Json* value = reader.optional("scale")) {
        style.scale = reader.number(*value, "scale");
    }
    if (const Json* value = reader.optional("lineHeight")) {
        style.lineHeight = reader.number(*value, "lineHeight");
    }
    return style;
}

SlideSummary readSummary(const Json& object, const QString& path) {
    const ObjectReader reader(object, path);
    SlideSummary summary;
    summary.id = reader.integer(reader.required("id"), "id");
    summary.title = reader.string(reader.required("title"), "title");
    summary.layout = reader.string(reader.required("layout"), "layout");
    summary.notes = reader.string(reader.required("notes"), "notes");
    if (const Json* value = reader.optional("hidden")) {
        summary.hidden = reader.boolean(*value, "hidden");
    }
    if (const Json* value = reader.optional("noteStyle")) {
        summary.noteStyle = readNoteStyle(*value, reader.pathOf("noteStyle"));
    }
    summary.line = reader.integer(reader.required("line"), "line");
    const Json& warnings = reader.array(reader.required("warnings"), "warnings");
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        const QString key = QStringLiteral("warnings[%1]").arg(i);
        if (!warnings[i].is_string()) {
            const Reason reason =
                warnings[i].is_null() ? Reason::valueNotFound : Reason::typeMismatch;
            throw RenderReportDecodingError(reason, reader.pathOf(key.toUtf8().constData()));
        }
        summary.warnings.append(QString::fromStdString(warnings[i].get<std::string>()));
    }
    if (const Json* value = reader.optional("fit")) {
        summary.fit = reader.number(*value, "fit");
    }
    if (const Json* value = reader.optional("titleShrunk")) {
        summary.titleShrunk = reader.boolean(*value, "titleShrunk");
    }
    return summary;
}

}  // namespace

RenderReportDecodingError::RenderReportDecodingError(Reason reason, const QString& key)
    : std::runtime_error(messageFor(reason, key).toStdString()), reason_(reason), key_(key) {}

bool PresenterNoteStyle::operator==(const PresenterNoteStyle& other) const {
    // Optional doubles compare as optionals of double: absent equals absent, NaN nothing.
    return optionalTextsEqual(alignment, other.alignment) && scale == other.scale &&
           lineHeight == other.lineHeight;
}

PresenterNoteStyle PresenterNoteStyle::fromJson(const base::json::Value& object) {
    return readNoteStyle(object, {});
}

bool SlideSummary::operator==(const SlideSummary& other) const {
    if (id != other.id || !textsEqual(title, other.title) || !textsEqual(layout, other.layout) ||
        !textsEqual(notes, other.notes) || hidden != other.hidden || noteStyle != other.noteStyle ||
        line != other.line || warnings.size() != other.warnings.size()) {
        return false;
    }
    for (qsizetype i = 0; i < warnings.size(); ++i) {
        if (!textsEqual(warnings[i], other.warnings[i])) {
            return false;
        }
    }
    return fit == other.fit && titleShrunk == other.titleShrunk;
}

SlideSummary SlideSummary::fromJson(const base::json::Value& object) {
    return readSummary(object, {});
}

RenderReport RenderReport::fromJson(const base::json::Value& object) {
    const ObjectReader reader(object, {});
    RenderReport report;
    const Json& slides = reader.array(reader.required("slides"), "slides");
    report.slides.reserve(slides.size());
    for (std::size_t i = 0; i < slides.size(); ++i) {
        const QString path = QStringLiteral("slides[%1]").arg(i);
        if (slides[i].is_null()) {
            throw RenderReportDecodingError(Reason::valueNotFound, path);
        }
        report.slides.push_back(readSummary(slides[i], path));
    }
    report.title = reader.string(reader.required("title"), "title");
    return report;
}

RenderReport RenderReport::decode(std::string_view jsonText) {
    const std::optional<base::json::Value> value = base::json::parse(jsonText);
    if (!value) {
        throw RenderReportDecodingError(Reason::dataCorrupted, {});
    }
    return fromJson(*value);
}

}  // namespace lumora
