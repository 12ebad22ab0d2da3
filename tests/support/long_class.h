// The source of a long class, for tests of the slide footer at many slide counts.
#pragma once

#include <QString>

namespace lumora::testing {

// A class of `count` slides "## Aula N" with a long footer text; with `sectionSecond`, its
// second slide is a section.
inline QString longClassSource(int count, bool sectionSecond = false) {
    QString text = QStringLiteral(
        "---\nfooter: Física Básica · Turma B · Prof.ª Ana Souza · 2º semestre\n---\n");
    for (int i = 1; i <= count; ++i) {
        text += (i > 1 ? QStringLiteral("\n---\n\n") : QStringLiteral("\n")) +
                (sectionSecond && i == 2 ? QStringLiteral("@layout section\n\n") : QString()) +
                QStringLiteral("## Aula %1\n").arg(i);
    }
    return text;
}

}  // namespace lumora::testing
