// The pictures running text names (a Markdown picture in a paragraph, a list entry, a quote
// or a table cell, an HTML <img> with an address), each read once per render, and the size
// the stage draws them at in a line of text.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace lumora {

class NativeTextPictures {
  public:
    struct Picture {
        QImage image;
        QSizeF size;  // in points
    };
    // Reads the picture of an address the way the render reads its media; none when it
    // cannot be read.
    using Reader = std::function<std::optional<Picture>(const QString& source)>;

    explicit NativeTextPictures(Reader reader) : reader_(std::move(reader)) {}

    std::optional<Picture> picture(const QString& source) const;

    // A length written on an HTML picture: "200" or "200px" in points, "60%" of `whole`
    // (the slide's width or height); none for anything else.
    static std::optional<double> length(const QString& written, double whole);

    // The size a picture of `natural` size is drawn at in text. A width or a height written
    // on it is kept (the other side follows the picture's proportions); otherwise it fits,
    // never enlarged, in the box pictures get: 520 × 300 alone in its text, 480 × 270 among
    // words. Never wider than `room` when given.
    static QSizeF drawnSize(const QSizeF& natural, std::optional<double> width,
                            std::optional<double> height, bool alone, std::optional<double> room);

  private:
    Reader reader_;
    mutable std::mutex mutex_;
    mutable std::map<QString, std::optional<Picture>> read_;
};

}  // namespace lumora
