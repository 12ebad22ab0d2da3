// A deck that shows thirteen pictures, each its own file and one per slide, in every way the
// stage draws one: a picture block, with a comment or an attribute list after it, in a list
// entry, a numbered entry, a link, a quote and a table cell, with a title, as an HTML <img>
// alone, in a <div> and among words, and a file name with accents. Each picture is one
// flat colour, so a drawing of the slide shows whether its picture was found.
#pragma once

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

#include <vector>

namespace lumora::testing {

struct ThirteenWays {
    struct Picture {
        QString path;  // relative to the deck's folder
        QColor colour;
    };

    static QString text() {
        QFile file(QStringLiteral(LUMORA_SHARED_FIXTURES "/thirteen-ways.md"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // In slide order.
    static const std::vector<Picture>& pictures() {
        static const std::vector<Picture> all = [] {
            const QStringList paths{
                QStringLiteral("img/bloco.png"),      QStringLiteral("img/comentario.png"),
                QStringLiteral("img/largura.png"),    QStringLiteral("img/lista.png"),
                QStringLiteral("img/numerada.png"),   QStringLiteral("img/link.png"),
                QStringLiteral("img/citacao.png"),    QStringLiteral("img/tabela.png"),
                QStringLiteral("fotos/mapa.png"),     QStringLiteral("img/sozinha.png"),
                QStringLiteral("img/div.png"),        QStringLiteral("img/palavras.png"),
                QStringLiteral("img/exportação.png"),
            };
            std::vector<Picture> pictures;
            for (int i = 0; i < int(paths.size()); ++i) {
                // Saturated hues far from one another and from the slides' accent (164°).
                pictures.push_back({paths[i], QColor::fromHsv(10 + i * 360 / 13, 255, 255)});
            }
            return pictures;
        }();
        return all;
    }

    // A file's bytes, empty when it cannot be read.
    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The picture's bytes: a PNG of its colour.
    static QByteArray bytes(const Picture& picture) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(picture.colour);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data;
    }

    // How many pixels of `image` show the picture's hue, however darkened (a picture behind
    // the slide's text lies under a shading that darkens it towards the left edge).
    static int pixelsShowing(const QImage& image, const Picture& picture) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const int distance = std::abs(pixel.hsvHue() - picture.colour.hsvHue());
                if (pixel.hsvSaturation() > 150 && pixel.value() > 40 &&
                    std::min(distance, 360 - distance) <= 5) {
                    ++count;
                }
            }
        }
        return count;
    }

    // Writes every picture under `folder`.
    static void writePictures(const QString& folder) {
        for (const Picture& picture : pictures()) {
            const QString path = folder + u'/' + picture.path;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes(picture));
        }
    }
};

}  // namespace lumora::testing
