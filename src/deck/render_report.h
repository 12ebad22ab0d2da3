// What the slide engine learned from its last render of a deck: one summary per slide, so
// the stage advisories, the presenter notes and the assistant can read titles, layouts,
// notes and measurements without rendering again. Immutable values, read from JSON; the
// system never writes them.
#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.h"

namespace lumora {

// Why a report could not be read. `what()` is a Portuguese sentence naming the key.
class RenderReportDecodingError : public std::runtime_error {
  public:
    enum class Reason {
        keyNotFound,    // a required key is missing
        valueNotFound,  // a required key holds null
        typeMismatch,   // a key holds a value of the wrong JSON kind
        dataCorrupted,  // the text is not JSON at all
    };

    RenderReportDecodingError(Reason reason, const QString& key);

    Reason reason() const { return reason_; }
    // The key that failed, with its position in the report ("slides[2].warnings").
    const QString& key() const { return key_; }

  private:
    Reason reason_;
    QString key_;
};

struct PresenterNoteStyle {
    // "left", "center" or "right" (not checked when read).
    std::optional<QString> alignment;
    // Factor applied to the notes' font size; readers take 1 when absent.
    std::optional<double> scale;
    // Line spacing in points; the presenter notes take 5 when absent.
    std::optional<double> lineHeight;

    // Texts compare under canonical equivalence, doubles numerically (NaN equals nothing).
    bool operator==(const PresenterNoteStyle& other) const;

    // Throws RenderReportDecodingError.
    static PresenterNoteStyle fromJson(const base::json::Value& object);
};

struct SlideSummary {
    // The slide's position in the deck when the report was made; also its identity.
    qint64 id = 0;
    // The slide's display title.
    QString title;
    // Raw value of the slide's effective layout (not checked when read).
    QString layout;
    QString notes;
    // Whether the slide is hidden in the source; absent only in input that lacks it.
    std::optional<bool> hidden;
    // Absent when no presenter-notes style applies or it sets nothing.
    std::optional<PresenterNoteStyle> noteStyle;
    // Index of the slide's first line in the deck text.
    qint64 line = 0;
    // The renderer's warnings from the last measurement; empty before one.
    QStringList warnings;
    // 1 when the content fits at its natural size, smaller when scaled down; absent
    // before the slide is measured, like `titleShrunk`.
    std::optional<double> fit;
    std::optional<bool> titleShrunk;

    bool operator==(const SlideSummary& other) const;

    // Throws RenderReportDecodingError.
    static SlideSummary fromJson(const base::json::Value& object);
};

struct RenderReport {
    // One summary per slide, in deck order: the summary at position i has id i.
    std::vector<SlideSummary> slides;
    // The deck's display title.
    QString title;

    // Throws RenderReportDecodingError; one bad summary fails the whole report.
    static RenderReport fromJson(const base::json::Value& object);
    // The same from JSON text.
    static RenderReport decode(std::string_view jsonText);
};

}  // namespace lumora
