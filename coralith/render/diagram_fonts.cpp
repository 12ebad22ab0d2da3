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
const char* const kFaces[] = {"Inter-Regular.otf",        "Inter-Medium.otf",
                              "Inter-SemiBold.otf",       "Inter-Bold.otf",
                              "Inter-Italic.otf",         "Inter-MediumItalic.otf",
                              "Inter-SemiBoldItalic.otf", "Inter-BoldItalic.otf"};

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

QFont makeFont(QFont::Weight weight, bool italic) {
    registration();
    QFont result{QString::fromLatin1(kFamily)};
    result.setPixelSize(referenceSize);
    result.setWeight(weight);
    result.setItalic(italic);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(true);
    return result;
}

}  // namespace

QFont font(FontWeight weight) {
    // One per thread and weight: a font resolves its faces lazily, and fonts are not
    // shared between threads.
    thread_local const QFont fonts[] = {makeFont(QFont::Normal, false),
                                        makeFont(QFont::Medium, false),
                                        makeFont(QFont::DemiBold, false)};
    return fonts[static_cast<int>(weight)];
}

QFont emphasisFont(FontWeight weight, bool bold, bool italic) {
    thread_local const QFont fonts[] = {
        makeFont(QFont::Normal, true),   makeFont(QFont::Medium, true),
        makeFont(QFont::DemiBold, true), makeFont(QFont::Bold, false),
        makeFont(QFont::Bold, true),
    };
    if (bold) {
        return fonts[italic ? 4 : 3];
    }
    return italic ? fonts[static_cast<int>(weight)] : font(weight);
}

}  // namespace coralith::DiagramFonts
