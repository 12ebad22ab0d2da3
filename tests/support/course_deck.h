// A lesson laid out as a course repository keeps it: "curso/slides/aula.md" beside
// "curso/img/", naming its pictures one folder up ("../img/…"), from its own folder written
// with dots ("./img/…", "img/./…"), two folders up ("../../…") and by an absolute path. Each
// picture is one flat colour on its own slide, so a drawing of the slide shows whether its
// picture was found.
#pragma once

#include "tests/support/thirteen_ways.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <vector>

namespace lumora::testing {

struct CourseDeck {
    struct Picture {
        QString file;     // where it lies, under the scratch root
        QString written;  // how the lesson names it (an absolute one is filled in by text())
        ThirteenWays::Picture colour;
    };

    // In slide order.
    static std::vector<Picture> pictures(const QString& root) {
        const auto colour = [](int i) {
            return ThirteenWays::Picture{QString(), QColor::fromHsv(20 + i * 60, 255, 255)};
        };
        return {
            {root + QStringLiteral("/curso/img/eniac.png"), QStringLiteral("../img/eniac.png"),
             colour(0)},
            {root + QStringLiteral("/curso/slides/img/placa.png"),
             QStringLiteral("./img/placa.png"), colour(1)},
            {root + QStringLiteral("/curso/slides/img/chip.png"), QStringLiteral("img/./chip.png"),
             colour(2)},
            {root + QStringLiteral("/acervo/fita.png"), QStringLiteral("../../acervo/fita.png"),
             colour(3)},
            {root + QStringLiteral("/fotos/válvula.png"),
             root + QStringLiteral("/fotos/válvula.png"), colour(4)},
        };
    }

    // The lesson's text: a picture block, a list entry, an HTML picture among words, a quote
    // and a picture block again.
    static QString text(const QString& root) {
        const std::vector<Picture> all = pictures(root);
        return QStringLiteral(
                   "# ENIAC\n\n![](%1)\n\n---\n\n# Placa\n\n- ![placa](%2) de circuito\n\n---\n\n"
                   "# Chip\n\nO chip <img src=\"%3\"> pequeno\n\n---\n\n# Fita\n\n> ![](%4)\n\n"
                   "---\n\n# Válvula\n\n![](%5)\n")
            .arg(all[0].written, all[1].written, all[2].written, all[3].written, all[4].written);
    }

    // Writes the pictures and the lesson; returns the lesson's path.
    static QString write(const QString& root) {
        for (const Picture& picture : pictures(root)) {
            QDir().mkpath(QFileInfo(picture.file).absolutePath());
            QFile file(picture.file);
            file.open(QIODevice::WriteOnly);
            file.write(ThirteenWays::bytes(picture.colour));
        }
        const QString lesson = root + QStringLiteral("/curso/slides/aula.md");
        QFile file(lesson);
        file.open(QIODevice::WriteOnly);
        file.write(text(root).toUtf8());
        return lesson;
    }

    // Moves every folder the lesson's pictures came from away from where it named them.
    static void moveAway(const QString& root) {
        const QString away = root + QStringLiteral("/mudou");
        QDir().mkpath(away);
        for (const char* folder : {"curso", "acervo", "fotos"}) {
            QDir().rename(root + u'/' + QLatin1String(folder), away + u'/' + QLatin1String(folder));
        }
    }
};

}  // namespace lumora::testing
