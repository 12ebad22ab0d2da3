// Styled text laid out in a box: line breaking at word boundaries (inside a word only when
// it alone is too wide), per-paragraph alignment, indents and line heights, measurement,
// drawing and the rectangles of links. All in canvas points, y growing downwards.
#pragma once

#include "render/text/styled_text.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace lumora {

// Where a picture the text names is drawn.
struct TextPictureRect {
    QString source;
    QRectF frame;  // relative to the box's top-left corner
    bool operator==(const TextPictureRect&) const = default;
};

struct TextLinkRect {
    QString destination;
    QRectF frame;  // relative to the box's top-left corner
    bool operator==(const TextLinkRect&) const = default;
};

class TextFrame {
  public:
    static constexpr double unlimited = std::numeric_limits<double>::infinity();

    // Lays `text` out in a box `width` wide (one line per paragraph when unlimited) and
    // `height` tall; lines that do not fit wholly inside the height are not laid out.
    TextFrame(const StyledText& text, double width, double height = unlimited);
    ~TextFrame();
    TextFrame(TextFrame&&) noexcept;
    TextFrame& operator=(TextFrame&&) noexcept;

    // The height of the laid-out lines, from the top of the first to the bottom of the last.
    double height() const { return height_; }
    // The width of the widest line, indents included.
    double width() const { return width_; }
    // The box's width (the widest line's when the box is unlimited).
    double boxWidth() const { return std::isfinite(boxWidth_) ? boxWidth_ : width_; }

    // What the laid-out lines cover, relative to the box's top-left corner: from the leftmost
    // line's start to the rightmost line's end (alignment and indents included), from the top
    // of the first line to the bottom of the last; empty when no line is laid out.
    QRectF linesRect() const;

    // Draws the lines with the box's top-left corner at `origin`.
    void draw(QPainter& painter, const QPointF& origin) const;
    // Draws the lines as draw() does and appends their link rectangles, and the pictures'
    // when asked, moved to `origin`.
    void draw(QPainter& painter, const QPointF& origin, std::vector<TextLinkRect>& links,
              std::vector<TextPictureRect>* pictures = nullptr) const;

    // One rectangle per line of each link, cut to the box; by link, then by line.
    std::vector<TextLinkRect> linkRects() const;
    // The pictures of the laid-out lines, in text order.
    std::vector<TextPictureRect> pictureRects() const;
    // The text of each laid-out line, in order.
    QStringList lineTexts() const;

    // The shared measuring rule: the height of the text's bounding box at a width.
    static double boundingHeight(const StyledText& text, double width);
    // The width of the text with one line per paragraph.
    static double naturalWidth(const StyledText& text);

  private:
    struct Paragraph;
    void layOut(const StyledText& text, double width, double height);

    StyledText text_;
    double boxWidth_ = 0;
    double boxHeight_ = 0;
    std::vector<std::unique_ptr<Paragraph>> paragraphs_;
    double height_ = 0;
    double width_ = 0;
};

// The link areas of styled text: one rectangle per line of each link, in the coordinates of
// the box the text is laid out in.
using NativeTextLink = TextLinkRect;

namespace NativeTextLinks {
std::vector<NativeTextLink> rectangles(const StyledText& text, const QSizeF& size);
}  // namespace NativeTextLinks

// The paint device whose resolution makes one font point one canvas point.
const class QPaintDevice* canvasMetricsDevice();

// Pixels per canvas point where `painter` draws an image scaled by `drawnScale`, rounded up
// to a quarter so that nearby scales share cached images.
double devicePixelsPerPoint(const QPainter& painter, double drawnScale = 1);

}  // namespace lumora
