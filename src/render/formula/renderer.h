// Typesets one LaTeX formula into an image, in text style for a formula inside a line or in
// display style for a formula block.
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>

namespace lumora {

// A formula that could not be typeset. Errors of this renderer have the domain
// "Lumora.NativeFormulaRenderer" and a code; a formula the typesetter rejects keeps the
// typesetter's own message, under its own domain.
class NativeFormulaError : public std::runtime_error {
  public:
    static constexpr const char* rendererDomain = "Lumora.NativeFormulaRenderer";
    static constexpr const char* typesetterDomain = "MathJax";

    NativeFormulaError(QString domain, int code, const QString& message)
        : std::runtime_error(message.toStdString()), domain_(std::move(domain)), code_(code) {}

    const QString& domain() const { return domain_; }
    int code() const { return code_; }
    QString localizedDescription() const { return QString::fromStdString(what()); }

  private:
    QString domain_;
    int code_;
};

class NativeFormulaRenderer {
  public:
    struct RenderResult {
        QImage image;          // the typeset formula, its device pixel ratio set
        QSizeF size;           // in points
        double ascent = 0;     // above the baseline, points
        double descent = 0;    // below the baseline, points
        QStringList warnings;  // always empty
        bool operator==(const RenderResult&) const = default;
    };

    // Typesets `latex` with an em of `fontSize` points in `color`, in text style when
    // `isInline`, else in display style. The image has `pixelRatio` pixels per point.
    // Results are shared across the process per formula, style, size, colour and ratio.
    // Throws NativeFormulaError: code 1 for a blank formula, code 2 when the typesetter
    // gives no image, code 3 when the image cannot be drawn, code 4 when the typesetter is
    // unavailable or too slow; a formula it rejects keeps the typesetter's message.
    RenderResult render(const QString& latex, double fontSize, const QColor& color, bool isInline,
                        double pixelRatio = 1.0) const;
};

}  // namespace lumora
