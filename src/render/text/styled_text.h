// Text with attributes per character: the renderer's attributed string. Runs of text are
// appended with their attributes; colours and paragraph styles can be changed over a range
// and characters removed afterwards, which is what the marker passes of the text builder
// need.
#pragma once

#include "render/text/style.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::left;
    // Line heights in points; absent means the font's own line height.
    std::optional<double> minimumLineHeight;
    std::optional<double> maximumLineHeight;
    double firstLineHeadIndent = 0;
    double headIndent = 0;
    double paragraphSpacingBefore = 0;
    // Extra space below every line, counted in its height.
    double lineSpacing = 0;
    bool operator==(const ParagraphStyle&) const = default;
};

// An image set inside a line of text in place of one object replacement character
// (U+FFFC): it takes its width in the line and stands on the baseline lowered by its
// descent, and its line grows to hold it.
struct InlineImage {
    QImage image;        // as made when the text was built
    QSizeF size;         // in points
    double descent = 0;  // points below the baseline
    // The image again at a number of pixels per point, for drawing at a larger scale; an
    // empty result keeps `image`. May be empty itself.
    std::function<QImage(double pixelsPerPoint)> imageAt;
    // The address of a picture the text names; empty for a formula.
    QString source;

    double ascent() const { return size.height() - descent; }
};

struct TextAttributes {
    QFont font;
    QColor color;
    // Extra space after every character; absent sets no spacing at all.
    std::optional<double> kern;
    // A link destination; empty when the text is no link.
    QString link;
    bool underline = false;
    // Struck through ("~~word~~").
    bool strikeOut = false;
    ParagraphStyle paragraph;
    // The diagnostic of an inline formula that could not be set.
    QString formulaWarning;
    // Set on an object replacement character that stands for an image; two attribute sets
    // are alike only when they share the very same image.
    std::shared_ptr<const InlineImage> inlineImage;
    bool operator==(const TextAttributes&) const = default;
};

class StyledText {
  public:
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        const TextAttributes* attributes = nullptr;
    };

    const QString& text() const { return text_; }
    qsizetype length() const { return text_.size(); }
    bool isEmpty() const { return text_.isEmpty(); }

    void append(const QString& text, const TextAttributes& attributes);
    void append(const StyledText& other);
    // The attributes of the character at `position` (which must be inside the text).
    const TextAttributes& attributesAt(qsizetype position) const;
    // Maximal runs of equal attributes, in order.
    std::vector<Run> runs() const;

    void setColor(qsizetype start, qsizetype length, const QColor& color);
    void setParagraphStyle(qsizetype start, qsizetype length, const ParagraphStyle& style);
    void remove(qsizetype start, qsizetype length);

  private:
    template <typename Change>
    void change(qsizetype start, qsizetype length, Change change);
    int intern(const TextAttributes& attributes);

    QString text_;
    std::vector<int> index_;  // attribute index of every UTF-16 unit
    std::vector<TextAttributes> table_;
};

}  // namespace lumora
