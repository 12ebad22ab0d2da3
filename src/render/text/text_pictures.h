// The pictures running text names (a Markdown picture in a paragraph, a list entry, a quote
// or a table cell, an HTML <img> with an address), each read once per render, and the size
// the stage draws them at in a line of text.
#pragma once

#include "render/media/unavailable_box.h"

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
    struct Reading {
        std::optional<Picture> picture;
        // No picture, and its address could not be fetched: the box that says so stands in
        // its place. (A file that cannot be read leaves the picture's description there.)
        bool unavailable = false;
    };
    // Reads the picture of an address the way the render reads its media.
    using Reader = std::function<Reading(const QString& source)>;

    // `colors` are those of the unavailable pictures' boxes.
    NativeTextPictures(Reader reader, NativeUnavailableBox::Colors colors)
        : reader_(std::move(reader)), colors_(std::move(colors)) {}

    Reading read(const QString& source) const;
    const NativeUnavailableBox::Colors& unavailableColors() const { return colors_; }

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
    NativeUnavailableBox::Colors colors_;
    mutable std::mutex mutex_;
    mutable std::map<QString, Reading> read_;
};

}  // namespace lumora
