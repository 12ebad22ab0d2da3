// What the creation window hands the views of its steps: the one workspace and connection
// it owns, what a review of the generated deck needs to build its own document session, and
// the two actions that leave the window (opening a document, asking for the connection).
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace lumora {

class AIConnection;
class AIWorkspace;
class DeckDocument;
class Defaults;
class FileChooser;
class SecretStore;

struct AICreationContext {
    AIWorkspace& workspace;
    AIConnection& connection;
    // The settings and keyring a review session and its assistant work from.
    Defaults& defaults;
    std::shared_ptr<SecretStore> secrets;
    // Answers a review session's file questions; may be null (tests).
    FileChooser* chooser = nullptr;
    // Where review sessions keep their editorial archive; empty for the default folder.
    QString editorialFolder;
    // Opens a new untitled document window holding the document.
    std::function<void(std::shared_ptr<DeckDocument>)> openDocument;
    // True when the connection is configured; otherwise opens the connection sheet and
    // returns false, so the caller sends nothing.
    std::function<bool()> connectionGate;
};

}  // namespace lumora
