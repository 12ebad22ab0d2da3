#include "ui/creation/briefing_fields.h"

#include "platform/qstring_text.h"

#include <QRegularExpression>

namespace lumora::ui {

QString requiredPointsText(const QStringList& points) {
    return points.join(QLatin1Char('\n'));
}

QStringList requiredPointsFrom(const QString& text) {
    static const QRegularExpression newline(
        QStringLiteral("[\\n\\r\\x{000B}\\x{000C}\\x{0085}\\x{2028}\\x{2029}]"));
    QStringList points;
    for (const QString& piece : text.split(newline)) {
        const QString point = trimmedWhitespaceAndNewlines(piece);
        if (!point.isEmpty()) {
            points << point;
        }
    }
    return points;
}

BriefGuidance briefGuidance(const AIBrief& brief, bool hasSources) {
    if (brief.research) {
        return {QStringLiteral("O serviço vai procurar páginas na web e usar o que ler como "
                               "material, junto com o que você incluiu. As páginas usadas "
                               "aparecem nas notas de cada slide."),
                QStringLiteral("globe"), false};
    }
    if (hasSources) {
        return {QStringLiteral("A geração usa somente o material incluído."),
                QStringLiteral("books.vertical"), false};
    }
    return {QStringLiteral("Sem material incluído, a apresentação é desenvolvida a partir deste "
                           "briefing. Nada nela poderá ser conferido contra uma fonte, e as "
                           "notas vão avisar isso em cada slide."),
            QStringLiteral("exclamationmark.triangle"), true};
}

QString durationLabel(std::int64_t minutes) {
    return QStringLiteral("Duração: ") + QString::number(minutes) + QStringLiteral(" minutos");
}

QString slideCountLabel(std::int64_t slides) {
    return QStringLiteral("Slides: ") + QString::number(slides);
}

QString outlineReviewExplanation(bool wantsOutlineReview) {
    return wantsOutlineReview ? QStringLiteral(
                                    "A geração vai parar depois do roteiro e esperar por você. Sem "
                                    "essa parada, ela segue direto até a primeira versão.")
                              : QStringLiteral(
                                    "Sem essa parada, a geração segue direto do roteiro à primeira "
                                    "versão. Você continua podendo editar tudo no editor.");
}

}  // namespace lumora::ui
