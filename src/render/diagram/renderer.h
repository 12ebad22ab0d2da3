// The slide side's only door to the diagram engine: diagram source and colours in, a
// picture of the diagram's natural size and the source's warnings out. The engine's drawing
// is the entry every process starts with; a test may put a stand-in in its place, and
// without any entry every diagram is reported as unrecognised.
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPainter;
class QRectF;

namespace lumora {

// The colours a diagram is drawn with.
struct NativeDiagramTheme {
    QColor ink;
    QColor secondaryText;
    QColor tertiaryText;
    QColor canvas;
    QColor accent;
    QColor hairline;
    bool prefersDark = true;
    std::vector<QColor> palette;

    bool operator==(const NativeDiagramTheme&) const = default;

    // The fixed theme used outside slides: light ink on a near-black canvas.
    static const NativeDiagramTheme& pixel();
};

// A diagram that could not be drawn, in the domain "Lumora.NativeDiagramRenderer": code 1
// when the engine does not recognise the text, 2 when it gives no drawable picture.
class NativeDiagramError : public std::runtime_error {
  public:
    static constexpr const char* domain = "Lumora.NativeDiagramRenderer";

    NativeDiagramError(int code, const QString& message)
        : std::runtime_error(message.toStdString()), code_(code) {}

    int code() const { return code_; }
    QString localizedDescription() const { return QString::fromStdString(what()); }

  private:
    int code_;
};

class NativeDiagramRenderer {
  public:
    // A drawn diagram: its natural size in points and a drawing that paints it at the
    // painter's origin, in points, leaving the painter's state as it found it.
    struct Picture {
        QSizeF size;
        std::shared_ptr<const std::function<void(QPainter&)>> paint;
    };
    // The engine's drawing entry: the picture of a source in a theme, or none when the
    // engine does not recognise the text or cannot draw it. Must be safe from any thread.
    using Entry =
        std::function<std::optional<Picture>(const QString& source, const NativeDiagramTheme&)>;

    // Replaces the entry for the whole process; an empty entry removes it.
    static void installEntry(Entry entry);
    // Puts the diagram engine back as the entry, as every process starts.
    static void useEngine();

    struct RenderResult {
        Picture picture;
        QSizeF size;  // the natural size in points
        QStringList
            warnings;  // the source's Gantt, unread-statement and left-out warnings, in order

        // Paints the whole picture scaled into `frame`.
        void draw(QPainter& painter, const QRectF& frame) const;
        // The picture as a bitmap at `scale` pixels per point, transparent where nothing is
        // drawn; a null image when the scale is not above 0 or the bitmap would be huge.
        QImage image(double scale) const;
    };

    // Synchronous on the caller's thread; keeps no state. Throws NativeDiagramError.
    RenderResult render(const QString& source, const NativeDiagramTheme& theme) const;

    // One warning per statement of a flowchart source that the engine could not read and
    // left out of the drawing, naming its line and what it holds.
    static QStringList unreadStatements(const QString& source);

    // One warning per kind of thing the drawing leaves out of the source on purpose (class
    // notes, C4 boundaries, gantt section names, state notes…), naming the first line that holds
    // it.
    static QStringList leftOutOfDrawing(const QString& source);

    // One warning per line of a Gantt source that uses an option the engine does not
    // apply; none for a source without a line that is exactly "gantt".
    static QStringList unsupportedGanttOptions(const QString& source);
};

}  // namespace lumora
