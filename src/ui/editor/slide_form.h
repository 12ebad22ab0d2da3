// What every section of the slide form shares: the slide being edited (a live reference to
// the model object), the session that commits it, the accent of lit controls, the slide's
// place in the deck, the AI connection and the hooks the sheets come from.
#pragma once

#include "ui/editor/editor_targets.h"

#include <QColor>
#include <QString>

#include <memory>

namespace lumora {

class AIConnection;
class DocumentSession;
class Slide;

namespace ui {

struct SlideForm {
    DocumentSession& session;
    std::shared_ptr<Slide> slide;
    QColor accent;
    // The slide's index at the inspector's latest look at the session.
    int position = 0;
    AIConnection* connection = nullptr;
    EditorSheetHooks hooks;

    // Commits the model now as one undo step named `action`.
    void commit(const QString& action) const;
};

}  // namespace ui
}  // namespace lumora
