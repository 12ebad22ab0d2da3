// The finished generation as a new document, for the review sheet and for "Abrir no editor".
#pragma once

#include <memory>

namespace lumora {

class AIWorkspace;
class DeckDocument;

// The document of the composed deck with its checklist (AIWorkspace::makeEditorialDocument);
// when it cannot be built, the error becomes the workspace's notice and the result is none.
std::shared_ptr<DeckDocument> editorialDocumentOrNotice(AIWorkspace& workspace);

}  // namespace lumora
