// The deck the package and export benchmarks measure: a title, a paragraph and a list per
// slide, a picture on each of the first `images`, and the pictures themselves as noisy PNGs
// that do not compress away.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRandomGenerator>
#include <QString>

namespace lumora::bench {

// `look`, when given, is the header's stored screen look.
inline QString packageDeckText(int slides, int images, const QString& look = {}) {
    QString text = QStringLiteral("---\ntitle: Medida\nbackground: #101010\n") +
                   (look.isEmpty() ? QString() : QStringLiteral("lumora-visual: ") + look + u'\n') +
                   QStringLiteral("---\n");
    for (int i = 0; i < slides; ++i) {
        text += QStringLiteral(
                    "\n# Slide %1\n\nUm parágrafo com **ênfase** e `código`.\n\n- item um\n- item "
                    "dois\n")
                    .arg(i + 1);
        if (i < images) {
            text += QStringLiteral("\n![inline](imagens/foto-%1.png)\n").arg(i);
        }
        if (i + 1 < slides) {
            text += QStringLiteral("\n---\n");
        }
    }
    return text;
}

inline QByteArray noisyPng(int seed) {
    QImage image(320, 180, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = random.generate() | 0xff000000u;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace lumora::bench
