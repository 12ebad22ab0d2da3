#include "coralith/render/diagram_fonts.h"

#include <algorithm>

#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include "platform/resources.h"

namespace coralith::DiagramFonts {
namespace {

// Inter as the setup derives it: without the substitutions that would draw "3x4" as "3×4"
// or "->" as an arrow, so a label shows the characters its author wrote.
const char* const kFamily = "Inter Literal";
const char* const kFolder = "Web/fonts/";
const char* const kFaces[] = {"InterLiteral-Regular.otf",        "InterLiteral-Medium.otf",
                              "InterLiteral-SemiBold.otf",       "InterLiteral-Bold.otf",
                              "InterLiteral-Italic.otf",         "InterLiteral-MediumItalic.otf",
                              "InterLiteral-SemiBoldItalic.otf", "InterLiteral-BoldItalic.otf"};

struct Registration {
    int registered = 0;
};

const Registration& registration() {
    static const Registration result = [] {
        Registration done;
        for (const QString& file : fontFiles()) {
            const QString path = lumora::Resources::path(file);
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
