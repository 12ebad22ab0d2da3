#include "render/text/text_pictures.h"

#include "base/numbers.h"

#include <algorithm>
#include <cmath>

namespace lumora {

NativeTextPictures::Reading NativeTextPictures::read(const QString& source) const {
    const std::lock_guard lock(read_->mutex);
    const auto found = read_->pictures.find(source);
    if (found != read_->pictures.end()) {
        return found->second;
    }
    Reading reading = read_->reader ? read_->reader(source) : Reading{};
    auto& picture = reading.picture;
    if (picture && (picture->image.isNull() || !(picture->size.width() >= 1) ||
                    !(picture->size.height() >= 1))) {
        picture.reset();
    }
    read_->pictures.emplace(source, reading);
    return reading;
}

std::shared_ptr<const NativeTextPictures> NativeTextPictures::scaled(double scale) const {
    auto copy = std::make_shared<NativeTextPictures>(*this);
    copy->scale_ = std::clamp(scale, 0.0, 1.0);
    return copy;
}

QSizeF NativeTextPictures::shrunk(const QSizeF& size, double scale, double line) {
    if (scale >= 1 || !(size.height() > line) || !(size.width() > 0)) {
        return size;
    }
    const double height = std::max(size.height() * std::max(scale, 0.0), line);
    return {size.width() * height / size.height(), height};
}

std::optional<double> NativeTextPictures::length(const QString& written, double whole) {
    QString text = written.trimmed().toLower();
    double unit = 1;
    if (text.endsWith(u'%')) {
        text.chop(1);
        unit = whole / 100;
    } else if (text.endsWith(QStringLiteral("px"))) {
        text.chop(2);
    }
    const auto number = base::num::parseDouble(text.trimmed().toStdString());
    if (!number || !std::isfinite(*number) || *number <= 0) {
        return std::nullopt;
    }
    return *number * unit;
}

QSizeF NativeTextPictures::drawnSize(const QSizeF& natural, std::optional<double> width,
                                     std::optional<double> height, bool alone,
                                     std::optional<double> room, double percent) {
    const double iw = std::max(natural.width(), 1.0);
    const double ih = std::max(natural.height(), 1.0);
    QSizeF size;
    if (width && height) {
        size = QSizeF(*width, *height);
    } else if (width) {
        size = QSizeF(*width, *width * ih / iw);
    } else if (height) {
        size = QSizeF(*height * iw / ih, *height);
    } else {
        const double k =
            std::min({(alone ? 520.0 : 480.0) / iw, (alone ? 300.0 : 270.0) / ih, 1.0});
        size = QSizeF(iw * k, ih * k);
    }
    size *= std::max(percent, 0.0) / 100;
    if (room && *room > 0 && size.width() > *room) {
        size = QSizeF(*room, size.height() * *room / size.width());
    }
    return size;
}

}  // namespace lumora
