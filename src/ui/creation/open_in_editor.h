// The finished generation as a document: for the review sheet and for "Abrir no editor",
// which opens it as a new untitled document window.
#pragma once

#include <functional>
#include <memory>

namespace lumora {

class AIWorkspace;
class DeckDocument;

// Opens a window for a new untitled document (DocumentController::create).
using NewDocumentAction = std::function<void(std::shared_ptr<DeckDocument>)>;

// The document of the composed deck with its checklist; when it cannot be built, the error
// becomes the workspace's notice and the result is none.
std::shared_ptr<DeckDocument> editorialDocumentOrNotice(AIWorkspace& workspace);

// "Abrir no editor": hands that document to `newDocument`; nothing opens when it cannot be
// built. The creation window stays as it was.
void openInEditor(AIWorkspace& workspace, const NewDocumentAction& newDocument);

}  // namespace lumora
