// The stage: the preview engine's position and the deck title its report gives.
#include "document/session/document_session.h"

#include <QUrl>

namespace lumora {

void DocumentSession::moveStage(SlideFrame frame) {
    renderer_->move(frame);
}

void DocumentSession::updateStage() {
    const std::optional<QString> folder = directory();
    renderer_->update(deck_.peek(), document_ ? document_->text() : QString(),
                      folder ? std::optional(QUrl::fromLocalFile(*folder)) : std::nullopt);
}

SlideFrame DocumentSession::frame() const {
    return renderer_->frame();
}

QString DocumentSession::title() const {
    return renderer_->report().title;
}

}  // namespace lumora
