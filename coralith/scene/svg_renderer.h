// A scene as the text of a standalone SVG document: basic elements with presentation
// attributes only (no style sheet, definitions, markers or named fonts), so that every viewer
// shows it alike. Built in one pass; the same scene always gives the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "coralith/scene/render_scene.h"

namespace coralith {

// A namespace of pure functions; it has no instances.
struct SVGRenderer {
    // The whole document: the root, the background, each element in order, and "</svg>" with
    // no line feed after it. The geometry is written as given; the text is always well-formed
    // XML.
    static std::string svg(const RenderScene& scene);

    // A number rounded to thousandths (halves away from zero): a whole value as an integer,
    // otherwise three decimals with trailing zeros dropped; "0" for negative zero and for a
    // value that is not finite.
    static std::string num(double value);
    // "rgba(R, G, B, alpha)", the channels as round(channel × 255).
    static std::string rgba(const DiagramColor& color);
    // Character data: the five XML escapes; a character XML cannot hold (control characters
    // other than tab, line feed and carriage return, U+FFFE, U+FFFF, broken UTF-8) becomes
    // U+FFFD.
    static std::string escape(std::string_view text);
};

}  // namespace coralith
