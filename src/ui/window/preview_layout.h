// What the preview column measures and writes: the stage's size in the space it is given,
// the pane caption and the slide counter.
#pragma once

#include "deck/editor_pane.h"

#include <QSizeF>
#include <QString>

#include <optional>

namespace lumora::PreviewLayout {

// The 16:9 stage inside a region: 48 points of width and 30 of height stay free, and the
// limiting side is never below 100 points.
QSizeF stageSize(QSizeF region);
// "SLIDE 03 / 12", shown whatever the pane; an empty deck reads "SLIDE 01 / 01".
QString slideCaption(int index, int slideCount);
// "4 PENDENTES"/"1 PENDENTE" for the assistant pane with pending items; none otherwise.
std::optional<QString> pendingCaption(EditorPane pane, int pending);
// "03 / 12"; an empty deck reads "01 / 01".
QString counter(int index, int slideCount);

}  // namespace lumora::PreviewLayout
