// A date told relative to now, the way the interface names recent times in Portuguese:
// "agora", "há 5 minutos", "há 1 hora", "ontem", "há 3 dias", "semana passada",
// "há 2 meses", "ano passado", and the same ahead ("em 5 minutos", "amanhã").
#pragma once

#include <QDateTime>
#include <QString>

namespace lumora::ui {

QString relativeDateText(const QDateTime& date, const QDateTime& now);

}  // namespace lumora::ui
