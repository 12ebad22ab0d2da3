#include "coralith/render/diagram_fonts.h"

#include <algorithm>

#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

namespace coralith::DiagramFonts {
namespace {

const char* const kFamily = "Inter";
const char* const kFolder = "/usr/share/fonts/opentype/inter/";
const char* const kFaces[] = {"Inter-Regular.otf", "Inter-Medium.otf", "Inter-SemiBold.otf"};

struct Registration {
    int registered = 0;
};

const Registration& registration() {
    static const Registration result = [] {
        Registration done;
        for (const QString& path : fontFiles()) {
            if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) {
                ++done.registered;
            }
        }
        // Qt builds its text gamma table lazily and without a lock on the first text drawn
        // into an image; drawing once here, inside this once-only initialisation, builds it
        // before threads draw at the same time.
        QImage warmUp(4, 4, QImage::Format_ARGB32_Premultiplied);
        warmUp.fill(Qt::transparent);
        QPainter painter(&warmUp);
        painter.setFont(QFont(QString::fromLatin1(kFamily)));
        painter.drawText(QPointF(0, 3), QStringLiteral("A"));
        return done;
    }();
    return result;
}

QFont::Weight qtWeight(FontWeight weight) {
    switch (weight) {
        case FontWeight::regular:
            return QFont::Normal;
        case FontWeight::medium:
            return QFont::Medium;
        case FontWeight::semibold:
            return QFont::DemiBold;
    }
    return QFont::Normal;
}

}  // namespace

QStringList fontFiles() {
    QStringList files;
    for (const char* face : kFaces) {
        files.push_back(QLatin1String(kFolder) + QLatin1String(face));
    }
    return files;
}

bool allFacesRegistered() {
    return registration().registered == static_cast<int>(std::size(kFaces));
}

namespace {

QFont makeFont(FontWeight weight) {
    registration();
    QFont result{QString::fromLatin1(kFamily)};
    result.setPixelSize(referenceSize);
    result.setWeight(qtWeight(weight));
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(true);
    return result;
}

}  // namespace

QFont font(FontWeight weight) {
    // One per thread and weight: a font resolves its faces lazily, and fonts are not
    // shared between threads.
    thread_local const QFont fonts[] = {makeFont(FontWeight::regular), makeFont(FontWeight::medium),
                                        makeFont(FontWeight::semibold)};
    return fonts[static_cast<int>(weight)];
}

}  // namespace coralith::DiagramFonts
