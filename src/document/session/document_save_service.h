// Binding a window's platform document to its session. A Markdown or plain-text file is
// turned into an unsaved project as soon as its window binds, so saving writes a ".lumora"
// package and never overwrites the text file.
#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace lumora {

class DocumentSession;
class PlatformDocument;

namespace DocumentSaveService {

// A known content type that is plain text, or a path ending in md, markdown or txt.
bool isTextImport(const std::optional<QString>& typeName, const QString& path);
// Converts a text import, binds the platform document and synchronizes the session.
void attach(PlatformDocument& document, DocumentSession& session);

}  // namespace DocumentSaveService

// The window's binder: a QObject the window owns; it finds the window's platform document once
// the window has one and binds it to the session; many requests in one turn of the event
// loop make one pass. Must not outlive the session or the platform document it was given.
class DocumentSaveBridge final : public QObject {
  public:
    using DocumentLookup = std::function<PlatformDocument*()>;

    DocumentSaveBridge(DocumentSession* session, DocumentLookup lookup);
    ~DocumentSaveBridge();
    DocumentSaveBridge(const DocumentSaveBridge&) = delete;
    DocumentSaveBridge& operator=(const DocumentSaveBridge&) = delete;

    // The window's view tree updated: a new session detaches first, then a pass is queued.
    void update(DocumentSession* session);
    void requestBinding();
    void detach();

    const QUuid& bindingID() const { return bindingID_; }
    bool bindingScheduled() const { return bindingScheduled_; }

  private:
    void bind();

    DocumentSession* session_;
    DocumentLookup lookup_;
    PlatformDocument* boundDocument_ = nullptr;
    DocumentSession* boundSession_ = nullptr;
    const void* boundDeckDocument_ = nullptr;
    const QUuid bindingID_ = QUuid::createUuid();
    bool bindingScheduled_ = false;
};

}  // namespace lumora
