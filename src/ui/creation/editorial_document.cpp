#include "ui/creation/editorial_document.h"

#include "ai/creation/ai_workspace.h"
#include "document/file/deck_document.h"
#include "platform/error_text.h"

namespace lumora {

std::shared_ptr<DeckDocument> editorialDocumentOrNotice(AIWorkspace& workspace) {
    try {
        return workspace.makeEditorialDocument();
    } catch (...) {
        workspace.notice.set(errorText(std::current_exception()));
        return nullptr;
    }
}

}  // namespace lumora
