#include "ui/panes/appearance/thumbnail_picture.h"

#include "ui/controls/control_style.h"
#include "ui/controls/lit_selection.h"
#include "ui/controls/theme_swatch.h"

#include <QPainter>
#include <QPainterPath>

namespace lumora::ui {

void paintThumbnail(QPainter& painter, const QRectF& frame, const ThumbnailPicture& picture,
                    const QWidget* widget) {
    QPainterPath clip;
    clip.addRoundedRect(frame, 5, 5);
    painter.save();
    painter.setClipPath(clip);
    if (picture.image != nullptr && !picture.image->isNull()) {
        // Scaled to cover the frame; what sticks out is cut off.
        const QSizeF covered =
            QSizeF(picture.image->size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(
            QRectF(frame.center().x() - covered.width() / 2,
                   frame.center().y() - covered.height() / 2, covered.width(), covered.height()),
            *picture.image);
    } else {
        painter.fillRect(frame, quaternaryText(widget));
        paintMark(painter, frame, picture.markSize, tertiaryText(widget));
    }
    painter.restore();
    LitSelection::over(widget, picture.accent, 5, picture.lit).paintDecoration(painter, frame);
}

}  // namespace lumora::ui
