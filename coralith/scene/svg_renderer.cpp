#include "coralith/scene/svg_renderer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <type_traits>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"

namespace coralith {
namespace {

constexpr double kArrowLength = 8.5;
constexpr double kArrowHalfAngle = 0.4;
constexpr std::string_view kDashes = "4 3";

// A value already rounded to a whole number, as decimal digits. Rounding stays in double,
// so values past the integer range are written without an undefined conversion.
// Below this magnitude a whole double converts exactly to a 64-bit integer, whose digits are
// written without the cost of a general floating-point formatter.
constexpr double kExactIntegers = 1e15;

void appendWholeText(std::string& out, double rounded) {
    if (!std::isfinite(rounded) || rounded == 0) {
        out += '0';
        return;
    }
    if (std::abs(rounded) < kExactIntegers) {
        char buffer[24];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(rounded)).ptr;
        out.append(buffer, end);
        return;
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    out += buffer;
}

void appendChannel(std::string& out, double value) {
    appendWholeText(out, std::round(value * 255));
}

// The digits of SVGRenderer::num(value) from `p` on, for a value whose thousandths are below
// 10^15 (at most 20 characters); nullptr, nothing written, for any other value.
char* numberDigits(char* p, double value) {
    const double scaled = std::round(value * 1000);  // halves away from zero
    if (!(std::abs(scaled) < kExactIntegers))        // also false when not finite
        return nullptr;
    // Thousandths as an integer: the digits are those of the value rounded to three decimals,
    // so they are written directly.
    const long long thousandths = static_cast<long long>(scaled);
    const long long whole = thousandths / 1000;
    long long fraction = std::abs(thousandths % 1000);
    if (thousandths < 0 && whole == 0 && fraction != 0)
        *p++ = '-';
    p = std::to_chars(p, p + 20, whole).ptr;
    if (fraction == 0)
        return p;
    *p++ = '.';
    int digits = 3;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    for (int i = digits - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return p + digits;
}

// SVGRenderer::num written onto the end of `out`.
void appendNum(std::string& out, double value) {
    char buffer[24];
    if (char* end = numberDigits(buffer, value)) {
        out.append(buffer, end);
        return;
    }
    const double scaled = std::round(value * 1000);
    if (!std::isfinite(scaled)) {
        out += '0';
        return;
    }
    const double r = scaled / 1000;
    if (r == std::trunc(r)) {
        appendWholeText(out, r);
        return;
    }
    out += base::num::formatTrimmed(r, 3);
}

// The digits of a colour channel, round(value × 255), from `p` on; nullptr for a channel
// whose digits take the general formatter.
char* channelDigits(char* p, double value) {
    const double rounded = std::round(value * 255);
    if (!(std::abs(rounded) < kExactIntegers))
        return nullptr;
    if (rounded == 0) {
        *p = '0';
        return p + 1;
    }
    return std::to_chars(p, p + 20, static_cast<long long>(rounded)).ptr;
}

// SVGRenderer::rgba written onto the end of `out`, built in one buffer for the usual colour.
void appendRgba(std::string& out, const DiagramColor& color) {
    char buffer[96];
    char* p = buffer;
    const auto put = [&p](std::string_view text) { p = std::copy(text.begin(), text.end(), p); };
    put("rgba(");
    bool usual = true;
    for (const double channel : {color.red, color.green, color.blue}) {
        if (usual && (p = channelDigits(p, channel)) != nullptr)
            put(", ");
        else
            usual = false;
    }
    if (usual && (p = numberDigits(p, color.alpha)) != nullptr) {
        *p++ = ')';
        out.append(buffer, p);
        return;
    }
    out += "rgba(";
    appendChannel(out, color.red);
    out += ", ";
    appendChannel(out, color.green);
    out += ", ";
    appendChannel(out, color.blue);
    out += ", ";
    appendNum(out, color.alpha);
    out += ')';
}

bool allowedInXml(char32_t c) {
    if (c < 0x20) {
        return c == '\t' || c == '\n' || c == '\r';
    }
    return c != 0xFFFE && c != 0xFFFF;
}

// SVGRenderer::escape written onto the end of `out`.
void appendEscaped(std::string& out, std::string_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || base::text::isValidUtf8(text)) {
        // Valid text keeps its bytes but for the five XML specials and the characters XML
        // cannot hold; the stretches between them are copied whole.
        static constexpr std::string_view kReplacement = "\uFFFD";
        std::size_t plain = 0;  // where the stretch not yet copied begins
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            std::string_view replacement;
            switch (byte) {
                case '&':
                    replacement = "&amp;";
                    break;
                case '<':
                    replacement = "&lt;";
                    break;
                case '>':
                    replacement = "&gt;";
                    break;
                case '"':
                    replacement = "&quot;";
                    break;
                case '\'':
                    replacement = "&#39;";
                    break;
                case 0xEF:
                    // U+FFFE and U+FFFF, the only code points past ASCII that XML refuses here.
                    if (text.compare(i, 3, "\xEF\xBF\xBE") != 0 &&
                        text.compare(i, 3, "\xEF\xBF\xBF") != 0)
                        continue;
                    replacement = kReplacement;
                    break;
                default:
                    if (byte >= 0x20 || allowedInXml(byte))
                        continue;
                    replacement = kReplacement;
            }
            out.append(text.substr(plain, i - plain));
            out += replacement;
            if (byte == 0xEF)
                i += 2;
            plain = i + 1;
        }
        out.append(text.substr(plain));
        return;
    }
    for (const char32_t c : base::text::toUtf32(base::text::sanitizeUtf8(text))) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += base::text::fromCodePoint(allowedInXml(c) ? c : U'\uFFFD');
        }
    }
}

void attribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void numberAttribute(std::string& out, std::string_view name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendNum(out, value);
    out += '"';
}

void colorAttribute(std::string& out, std::string_view name, const DiagramColor& color) {
    out += ' ';
    out += name;
    out += "=\"";
    appendRgba(out, color);
    out += '"';
}

// The attribute `name` holding the points as "x,y x,y ...".
void pointsAttribute(std::string& out, std::string_view name, const std::vector<Point>& points) {
    out += ' ';
    out += name;
    out += "=\"";
    bool first = true;
    for (const Point& p : points) {
        if (!first)
            out += ' ';
        first = false;
        appendNum(out, p.x);
        out += ',';
        appendNum(out, p.y);
    }
    out += '"';
}

void appendPoint(std::string& out, Point p) {
    out += ' ';
    appendNum(out, p.x);
    out += ' ';
    appendNum(out, p.y);
}

// The attribute "d" of a path: its verbs one space apart.
void pathAttribute(std::string& out, const std::vector<RenderScene::PathVerb>& verbs) {
    out += " d=\"";
    bool first = true;
    for (const auto& verb : verbs) {
        if (!first)
            out += ' ';
        first = false;
        std::visit(
            [&out](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, RenderScene::Move>) {
                    out += 'M';
                    appendPoint(out, v.point);
                } else if constexpr (std::is_same_v<V, RenderScene::Line>) {
                    out += 'L';
                    appendPoint(out, v.point);
                } else if constexpr (std::is_same_v<V, RenderScene::Quad>) {
                    out += 'Q';
                    appendPoint(out, v.control);
                    appendPoint(out, v.to);
                } else {
                    out += 'Z';
                }
            },
            verb);
    }
    out += '"';
}

void strokeAttributes(std::string& out, const RenderScene::Stroke& stroke) {
    colorAttribute(out, "stroke", stroke.color);
    numberAttribute(out, "stroke-width", stroke.width);
    if (stroke.dashed) {
        attribute(out, "stroke-dasharray", kDashes);
    }
}

void rectGeometry(std::string& out, const Rect& r) {
    numberAttribute(out, "x", r.minX());
    numberAttribute(out, "y", r.minY());
    numberAttribute(out, "width", std::abs(r.width));
    numberAttribute(out, "height", std::abs(r.height));
}

void writeShape(std::string& out, const RenderScene::Shape& shape) {
    std::visit(
        [&out](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, RenderScene::RoundedRect>) {
                out += "<rect";
                rectGeometry(out, p.rect);
                if (p.radius > 0) {
                    numberAttribute(out, "rx", p.radius);
                    numberAttribute(out, "ry", p.radius);
                }
            } else if constexpr (std::is_same_v<P, RenderScene::Ellipse>) {
                out += "<ellipse";
                numberAttribute(out, "cx", p.rect.midX());
                numberAttribute(out, "cy", p.rect.midY());
                numberAttribute(out, "rx", std::abs(p.rect.width) * 0.5);
                numberAttribute(out, "ry", std::abs(p.rect.height) * 0.5);
            } else if constexpr (std::is_same_v<P, RenderScene::Polygon>) {
                out += "<polygon";
                pointsAttribute(out, "points", p.points);
            } else {
                out += "<path";
                pathAttribute(out, p.verbs);
            }
        },
        shape.path);
    if (shape.fill)
        colorAttribute(out, "fill", *shape.fill);
    else
        attribute(out, "fill", "none");
    if (shape.stroke) {
        strokeAttributes(out, *shape.stroke);
    }
    out += "/>\n";
}

// A solid triangle on the tip, opening back along the direction of travel.
void writeArrowhead(std::string& out, Point tip, Point from, const DiagramColor& color) {
    const double a = std::atan2(tip.y - from.y, tip.x - from.x);
    const Point left{tip.x - kArrowLength * std::cos(a - kArrowHalfAngle),
                     tip.y - kArrowLength * std::sin(a - kArrowHalfAngle)};
    const Point right{tip.x - kArrowLength * std::cos(a + kArrowHalfAngle),
                      tip.y - kArrowLength * std::sin(a + kArrowHalfAngle)};
    out += "<polygon";
    pointsAttribute(out, "points", {tip, left, right});
    colorAttribute(out, "fill", color);
    out += "/>\n";
}

void writePolyline(std::string& out, const RenderScene::Polyline& line) {
    out += "<polyline";
    pointsAttribute(out, "points", line.points);
    attribute(out, "fill", "none");
    strokeAttributes(out, line.stroke);
    out += "/>\n";
    const auto& p = line.points;
    if (p.size() < 2) {
        return;
    }
    if (line.endArrow) {
        writeArrowhead(out, p[p.size() - 1], p[p.size() - 2], line.stroke.color);
    }
    if (line.startArrow) {
        writeArrowhead(out, p[0], p[1], line.stroke.color);
    }
}

// The attributes every text carries after its font size: its weight and its anchoring at
// its centre.
std::string_view weightAndAnchor(RenderScene::FontWeight weight) {
    switch (weight) {
        case RenderScene::FontWeight::medium:
            return R"( font-weight="500" text-anchor="middle" dominant-baseline="central")";
        case RenderScene::FontWeight::semibold:
            return R"( font-weight="600" text-anchor="middle" dominant-baseline="central")";
        case RenderScene::FontWeight::regular:
            break;
    }
    return R"( font-weight="400" text-anchor="middle" dominant-baseline="central")";
}

// A plain text's lines: its string split at line feeds.
std::vector<std::string_view> plainLines(const RenderScene::Text& text) {
    std::vector<std::string_view> lines;
    const std::string_view string = text.string;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = string.find('\n', start);
        lines.push_back(string.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::size_t characterCount(std::string_view line) {
    return base::text::graphemeCount(line);
}

std::size_t characterCount(const std::vector<DiagramLayoutEngine::EmphasisRun>& runs) {
    std::size_t count = 0;
    for (const auto& run : runs)
        count += base::text::graphemeCount(run.text);
    return count;
}

void writeRuns(std::string& out, std::string_view line) {
    appendEscaped(out, line);
}

void writeRuns(std::string& out, const std::vector<DiagramLayoutEngine::EmphasisRun>& runs) {
    for (const auto& run : runs) {
        if (!run.bold && !run.italic) {
            appendEscaped(out, run.text);
            continue;
        }
        out += "<tspan";
        if (run.bold)
            attribute(out, "font-weight", "700");
        if (run.italic)
            attribute(out, "font-style", "italic");
        out += '>';
        appendEscaped(out, run.text);
        out += "</tspan>";
    }
}

// The text's lines: the Markdown label's styled lines (runs), or each line of the plain
// string as one regular run.
template <typename Lines>
void writeTextLines(std::string& out, const RenderScene::Text& text, const Lines& lines) {
    const double lineHeight = text.fontSize * 1.2;
    if (text.backing) {
        // The plate's size is estimated from the character count: the writer has no fonts.
        std::size_t longest = 1;
        for (const auto& line : lines)
            longest = std::max(longest, characterCount(line));
        const double w = text.fontSize * static_cast<double>(longest) * 0.6 + 6;
        const double h = text.fontSize + 4 + 6 + lineHeight * static_cast<double>(lines.size() - 1);
        out += "<rect";
        numberAttribute(out, "x", text.center.x - w * 0.5);
        numberAttribute(out, "y", text.center.y - h * 0.5);
        numberAttribute(out, "width", w);
        numberAttribute(out, "height", h);
        colorAttribute(out, "fill", *text.backing);
        out += "/>\n";
    }
    out += "<text";
    numberAttribute(out, "x", text.center.x);
    numberAttribute(out, "y", text.center.y);
    numberAttribute(out, "font-size", text.fontSize);
    out += weightAndAnchor(text.weight);
    if (text.rotation != 0) {
        attribute(out, "transform",
                  "rotate(" + SVGRenderer::num(text.rotation * 180 / std::numbers::pi) + ' ' +
                      SVGRenderer::num(text.center.x) + ' ' + SVGRenderer::num(text.center.y) +
                      ')');
    }
    colorAttribute(out, "fill", text.color);
    out += '>';
    if (lines.size() == 1) {
        writeRuns(out, lines.front());
    } else {
        // Each line its own row, the rows centred as a block on the text's centre.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out += "<tspan";
            numberAttribute(out, "x", text.center.x);
            attribute(
                out, "dy",
                SVGRenderer::num(i == 0 ? -lineHeight * static_cast<double>(lines.size() - 1) / 2
                                        : lineHeight));
            out += '>';
            writeRuns(out, lines[i]);
            out += "</tspan>";
        }
    }
    out += "</text>\n";
}

void writeText(std::string& out, const RenderScene::Text& text) {
    if (!text.styled.empty())
        writeTextLines(out, text, text.styled);
    else if (text.string.find('\n') == std::string::npos)
        writeTextLines(out, text, std::array<std::string_view, 1>{text.string});
    else
        writeTextLines(out, text, plainLines(text));
}

}  // namespace

std::string SVGRenderer::num(double value) {
    std::string text;
    appendNum(text, value);
    return text;
}

std::string SVGRenderer::rgba(const DiagramColor& color) {
    std::string out;
    appendRgba(out, color);
    return out;
}

std::string SVGRenderer::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

std::string SVGRenderer::svg(const RenderScene& scene) {
    const std::string width = SVGRenderer::num(scene.size.width);
    const std::string height = SVGRenderer::num(scene.size.height);
    std::string out;
    out += "<svg";
    attribute(out, "xmlns", "http://www.w3.org/2000/svg");
    attribute(out, "width", width);
    attribute(out, "height", height);
    attribute(out, "viewBox", "0 0 " + width + ' ' + height);
    out += ">\n<rect";
    attribute(out, "x", "0");
    attribute(out, "y", "0");
    attribute(out, "width", width);
    attribute(out, "height", height);
    colorAttribute(out, "fill", scene.background);
    out += "/>\n";
    for (const auto& element : scene.elements) {
        std::visit(
            [&out](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, RenderScene::Shape>) {
                    writeShape(out, e);
                } else if constexpr (std::is_same_v<E, RenderScene::Polyline>) {
                    writePolyline(out, e);
                } else {
                    writeText(out, e);
                }
            },
            element);
    }
    out += "</svg>";
    return out;
}

}  // namespace coralith
