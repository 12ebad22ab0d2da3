#include "ui/assistant/relative_date_text.h"

#include <algorithm>
#include <cstdlib>

namespace lumora::ui {

namespace {

// "há 1 hora" / "há 3 horas" / "em 3 horas"; `named` replaces the text for a count of one
// when given ("ontem", "semana passada").
QString counted(long long count, bool past, const QString& singular, const QString& plural,
                const QString& namedPast = {}, const QString& namedFuture = {}) {
    if (count == 1 && !(past ? namedPast : namedFuture).isEmpty()) {
        return past ? namedPast : namedFuture;
    }
    const QString amount =
        QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
    return past ? QStringLiteral("há ") + amount : QStringLiteral("em ") + amount;
}

}  // namespace

QString relativeDateText(const QDateTime& date, const QDateTime& now) {
    const qint64 seconds = date.secsTo(now);
    const bool past = seconds >= 0;
    const qint64 span = std::llabs(seconds);
    if (span < 60) {
        return QStringLiteral("agora");
    }
    if (span < 3600) {
        return counted(span / 60, past, QStringLiteral("minuto"), QStringLiteral("minutos"));
    }
    if (span < 86400) {
        return counted(span / 3600, past, QStringLiteral("hora"), QStringLiteral("horas"));
    }
    const QDate day = date.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    const qint64 days = std::llabs(day.daysTo(today));
    if (days < 7) {
        return counted(std::max<qint64>(days, 1), past, QStringLiteral("dia"),
                       QStringLiteral("dias"), QStringLiteral("ontem"), QStringLiteral("amanhã"));
    }
    const QDate earlier = past ? day : today;
    const QDate later = past ? today : day;
    int months = (later.year() - earlier.year()) * 12 + later.month() - earlier.month();
    if (later.day() < earlier.day()) {
        --months;
    }
    if (months < 1) {
        return counted(days / 7, past, QStringLiteral("semana"), QStringLiteral("semanas"),
                       QStringLiteral("semana passada"), QStringLiteral("próxima semana"));
    }
    if (months < 12) {
        return counted(months, past, QStringLiteral("mês"), QStringLiteral("meses"),
                       QStringLiteral("mês passado"), QStringLiteral("próximo mês"));
    }
    return counted(months / 12, past, QStringLiteral("ano"), QStringLiteral("anos"),
                   QStringLiteral("ano passado"), QStringLiteral("próximo ano"));
}

}  // namespace lumora::ui
