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
#include <memory>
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
        : read_(std::make_shared<Read>(std::move(reader))), colors_(std::move(colors)) {}

    Reading read(const QString& source) const;
    const NativeUnavailableBox::Colors& unavailableColors() const { return colors_; }

    // How far the pictures of running text give up their size so that the slide holds its
    // words at theirs: 1 at their own size, 0 at their line's height.
    double scale() const { return scale_; }
    // The same reader, and what it has read, with pictures at `scale`.
    std::shared_ptr<const NativeTextPictures> scaled(double scale) const;

    // A size shrunk towards the height `line` by a picture scale; one no taller than the
    // line keeps its size.
    static QSizeF shrunk(const QSizeF& size, double scale, double line);

    // A length written on an HTML picture: "200" or "200px" in points, "60%" of `whole`
    // (the slide's width or height); none for anything else.
    static std::optional<double> length(const QString& written, double whole);

    // The size a picture of `natural` size is drawn at in text. A width or a height written
    // on it is kept (the other side follows the picture's proportions); otherwise it fits,
    // never enlarged, in the box pictures get: 520 × 300 alone in its text, 480 × 270 among
    // words. A percentage written in its description ("20%") sizes it from there. Never
    // wider than `room` when given.
    static QSizeF drawnSize(const QSizeF& natural, std::optional<double> width,
                            std::optional<double> height, bool alone, std::optional<double> room,
                            double percent = 100);

  private:
    struct Read {
        explicit Read(Reader reader) : reader(std::move(reader)) {}
        Reader reader;
        std::mutex mutex;
        std::map<QString, Reading> pictures;
    };
    std::shared_ptr<Read> read_;
    NativeUnavailableBox::Colors colors_;
    double scale_ = 1;
};

}  // namespace lumora
