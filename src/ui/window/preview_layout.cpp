#include "ui/window/preview_layout.h"

#include <algorithm>

namespace lumora::PreviewLayout {

namespace {

QString twoDigits(int value) {
    return QString::asprintf("%02d", value);
}

}  // namespace

QSizeF stageSize(QSizeF region) {
    const double aw = std::max(region.width() - 48, 100.0);
    const double ah = std::max(region.height() - 30, 100.0);
    return {std::min(ah * 16 / 9, aw), std::min(ah, aw * 9 * 0.0625)};
}

QString slideCaption(int index, int slideCount) {
    return QStringLiteral("SLIDE ") + counter(index, slideCount);
}

std::optional<QString> pendingCaption(EditorPane pane, int pending) {
    if (pane != EditorPane::assistant || pending < 1) {
        return std::nullopt;
    }
    return QString::number(pending) + QStringLiteral(" PENDENTE") +
           (pending == 1 ? QString() : QStringLiteral("S"));
}

QString counter(int index, int slideCount) {
    return twoDigits(index + 1) + QStringLiteral(" / ") + twoDigits(std::max(slideCount, 1));
}

}  // namespace lumora::PreviewLayout
