#include "export/html/native_export_layout.h"

#include "base/printf_fixed.h"

#include <cmath>

namespace lumora {
namespace {

constexpr double canvasHeight = 720;

// Rounded to one decimal half away from zero first, then written as "%.1f" writes it.
QString rounded(double value) {
    return QString::fromStdString(base::num::printfFixed(std::round(value * 10) / 10, 1));
}

// A font size to a thousandth of a pixel, with at least one decimal ("44.0", "44.08"): a
// size rounded to a tenth sets a line that fills its width a few pixels wider or narrower than
// the renderer's, and the browser breaks it elsewhere.
QString fontSize(double value) {
    std::string text = base::num::printfFixed(value, 3);
    while (text.ends_with('0') && text[text.size() - 2] != '.') {
        text.pop_back();
    }
    return QString::fromStdString(text);
}

}  // namespace

NativeExportLayout::NativeExportLayout(const std::vector<NativeSlideElement>& elements) {
    for (const NativeSlideElement& element : elements) {
        const Frame frame{element.frame.left(),  canvasHeight - element.frame.bottom(),
                          element.frame.width(), element.frame.height(),
                          element.fontSize,      element.scale};
        switch (element.role) {
            case NativeSlideElement::Role::block:
                blocks.insert_or_assign(element.id, frame);
                break;
            case NativeSlideElement::Role::kicker:
                kicker = frame;
                break;
            case NativeSlideElement::Role::footnotes:
                footnotes = frame;
                break;
            case NativeSlideElement::Role::picture:
                pictures[element.id].push_back({element.source, frame});
                break;
            case NativeSlideElement::Role::unavailableMedium:
                unavailableMedia[element.id].push_back({element.source, frame});
                break;
        }
    }
}

std::optional<NativeExportLayout::Frame> NativeExportLayout::frame(const QUuid& block) const {
    if (blocks.empty()) {
        return std::nullopt;
    }
    const auto found = blocks.find(block);
    return found != blocks.end() ? std::optional(found->second) : std::nullopt;
}

QString NativeExportLayout::style(const std::optional<Frame>& frame, const QString& extra) {
    if (!frame) {
        return extra.isEmpty() ? QString() : QStringLiteral(" style=\"") + extra + u'"';
    }
    const double scale = frame->shrink();
    QString text = QStringLiteral("position:absolute;left:") + rounded(frame->x) +
                   QStringLiteral("px;top:") + rounded(frame->y) + QStringLiteral("px;width:") +
                   rounded(frame->width / scale) + QStringLiteral("px;margin:0");
    if (frame->fontSize) {
        text += QStringLiteral(";font-size:") + fontSize(*frame->fontSize / scale) +
                QStringLiteral("px");
    }
    if (scale != 1) {
        text += QStringLiteral(";transform-origin:0 0;transform:scale(") +
                QString::fromStdString(base::num::printfFixed(scale, 5)) + u')';
    }
    if (!extra.isEmpty()) {
        text += u';' + extra;
    }
    return QStringLiteral(" style=\"") + text + u'"';
}

QString NativeExportLayout::pixels(double value) {
    return rounded(value) + QStringLiteral("px");
}

QString NativeExportLayout::merging(const QString& attribute, const QString& extra) {
    if (extra.isEmpty()) {
        return attribute;
    }
    if (attribute.isEmpty()) {
        return QStringLiteral(" style=\"") + extra + u'"';
    }
    return attribute.left(attribute.size() - 1) + u';' + extra + u'"';
}

}  // namespace lumora
