// Where pictures are written in a line of deck text, so that a reference can be rewritten in
// place: Markdown pictures ("![alt](path)", the path in angle brackets or followed by a
// title) and the address of an HTML <img>. Which of them a slide really shows is the media
// plan's answer (slide_plan.h); this only finds where they are written.
#pragma once

#include <QString>

#include <vector>

namespace lumora::NativePictureSpots {

struct Spot {
    qsizetype start = 0;  // the whole Markdown picture, or the value of the <img> address
    qsizetype length = 0;
    qsizetype pathStart = 0;  // the path as written, without blanks around it
    qsizetype pathLength = 0;
    QString alt;    // a Markdown picture's alternative text
    QString title;  // a Markdown picture's title as written, quotes included; "" for none
    bool html = false;

    QString path(const QString& line) const { return line.mid(pathStart, pathLength); }
};

// The pictures written in `line`, in text order.
std::vector<Spot> find(const QString& line);

}  // namespace lumora::NativePictureSpots
