#include "ui/creation/editorial_document.h"

#include "ai/creation/ai_workspace.h"
#include "document/file/deck_document.h"
#include "ui/image/pool_job.h"

namespace lumora {

std::shared_ptr<DeckDocument> editorialDocumentOrNotice(AIWorkspace& workspace) {
    try {
        return workspace.makeEditorialDocument();
    } catch (...) {
        workspace.notice.set(ui::failureMessage(std::current_exception()));
        return nullptr;
    }
}

}  // namespace lumora
