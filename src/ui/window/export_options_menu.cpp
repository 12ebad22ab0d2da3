#include "ui/window/export_options_menu.h"

#include "base/numbers.h"
#include "document/session/document_session.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace lumora::ExportOptionsMenu {

namespace {

const QString kSecondsTitle = QStringLiteral("Tempo de cada slide no vídeo");

}  // namespace

QAction* addEffectInPDF(QMenu& menu, DocumentSession& session) {
    QAction* action = menu.addAction(QStringLiteral("Incluir efeito de tela no PDF"));
    action->setCheckable(true);
    const auto read = [action, &session] { action->setChecked(session.includesEffectInPDF()); };
    read();
    QObject::connect(&menu, &QMenu::aboutToShow, action, read);
    QObject::connect(action, &QAction::triggered, action,
                     [&session](bool checked) { session.setIncludesEffectInPDF(checked); });
    return action;
}

QMenu* addSecondsPerSlide(QMenu& menu, DocumentSession& session) {
    QMenu* seconds = menu.addMenu(kSecondsTitle);
    const auto title = [seconds, &session] {
        seconds->setTitle(kSecondsTitle + QStringLiteral(": ") +
                          secondsText(session.videoSecondsPerSlide()));
    };
    auto* group = new QActionGroup(seconds);
    const auto fill = [seconds, group, &session] {
        // The menu deletes its own entries, which leave the group as they go.
        seconds->clear();
        const double current = session.videoSecondsPerSlide();
        for (const double choice : secondsChoices(current)) {
            QAction* action = seconds->addAction(secondsText(choice));
            action->setCheckable(true);
            action->setChecked(choice == current);
            group->addAction(action);
            QObject::connect(action, &QAction::triggered, seconds,
                             [&session, choice] { session.setVideoSecondsPerSlide(choice); });
        }
    };
    title();
    fill();
    QObject::connect(&menu, &QMenu::aboutToShow, seconds, title);
    QObject::connect(seconds, &QMenu::aboutToShow, seconds, fill);
    return seconds;
}

std::vector<double> secondsChoices(double current) {
    std::vector<double> choices{1, 2, 3, 5, 8, 10, 15, 20, 30};
    if (std::isfinite(current) &&
        std::find(choices.begin(), choices.end(), current) == choices.end()) {
        choices.insert(std::upper_bound(choices.begin(), choices.end(), current), current);
    }
    return choices;
}

QString secondsText(double seconds) {
    return QString::fromStdString(base::num::formatShortest(seconds)).replace(u'.', u',') +
           QStringLiteral(" s");
}

}  // namespace lumora::ExportOptionsMenu
