// The thumbnail of an effect or a look in the appearance pane: its picture covering a
// rounded frame (a placeholder with the program's mark until it arrives), and the lit look
// when its effect or look is the one in use.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;
class QWidget;

namespace lumora::ui {

struct ThumbnailPicture {
    const QImage* image = nullptr;  // none: the placeholder
    double markSize = 12;
    bool lit = false;
    QColor accent;
};

// Draws into `frame` (corner radius 5); `widget` gives the foreground levels.
void paintThumbnail(QPainter& painter, const QRectF& frame, const ThumbnailPicture& picture,
                    const QWidget* widget);

}  // namespace lumora::ui
