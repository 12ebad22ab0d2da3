// The starter diagrams a Mermaid card offers in its "Modelos" menu: a Portuguese name and
// a complete Mermaid text that replaces the block's text.
#pragma once

#include <QString>
#include <QUuid>

#include <vector>

namespace lumora::ui {

struct DiagramTemplate {
    // A new random id per entry and run, for list views; never stored.
    QUuid id;
    QString name;
    // Lines joined by single line feeds, indented two spaces after the header line, no
    // line feed at the end.
    QString source;

    // The four entries, built once: horizontal flow, vertical flow with a decision,
    // sequence, time line.
    static const std::vector<DiagramTemplate>& all();
};

}  // namespace lumora::ui
