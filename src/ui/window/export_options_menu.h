// The deck's own export settings where the export menu offers them: whether the PDF is drawn
// through the screen effect, and how long each slide stays in the video. Both belong to the
// deck's look and change through the session, each change one undo step "Ajustar aparência";
// the entries read the session again whenever their menu opens, so an undo shows at once.
#pragma once

#include <QString>

#include <vector>

class QAction;
class QMenu;

namespace lumora {

class DocumentSession;

namespace ExportOptionsMenu {

// The checkable "Incluir efeito de tela no PDF", added to `menu`. The session must outlive it.
QAction* addEffectInPDF(QMenu& menu, DocumentSession& session);
// The submenu of seconds per slide of the video, added to `menu`, titled with the current
// value. The session must outlive it.
QMenu* addSecondsPerSlide(QMenu& menu, DocumentSession& session);

// The seconds offered: a fixed list, with `current` in its place when it is none of them.
std::vector<double> secondsChoices(double current);
// "3 s", "4,5 s": the shortest decimal form, with a decimal comma.
QString secondsText(double seconds);

}  // namespace ExportOptionsMenu
}  // namespace lumora
