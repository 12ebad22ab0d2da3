#include "ui/creation/open_in_editor.h"

#include "ai/creation/ai_workspace.h"
#include "document/file/deck_document.h"

namespace lumora {

std::shared_ptr<DeckDocument> editorialDocumentOrNotice(AIWorkspace& workspace) {
    try {
        return workspace.makeEditorialDocument();
    } catch (const std::exception& error) {
        workspace.notice.set(QString::fromUtf8(error.what()));
        return nullptr;
    }
}

void openInEditor(AIWorkspace& workspace, const NewDocumentAction& newDocument) {
    if (std::shared_ptr<DeckDocument> document = editorialDocumentOrNotice(workspace);
        document && newDocument) {
        newDocument(std::move(document));
    }
}

}  // namespace lumora
