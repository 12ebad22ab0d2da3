// The stage: which slide the window shows, and the deck title the exports propose.
#include "document/session/document_session.h"
#include "engine/native_slide_timeline.h"

namespace lumora {

void DocumentSession::moveStage(SlideFrame frame) {
    const int count = int(deck_.peek()->slides.peek().size());
    frame_ = SlideFrame{count == 0 ? 0 : std::clamp<std::int64_t>(frame.index, 0, count - 1), 0};
}

QString DocumentSession::title() const {
    return deck_.peek()->firstValue(QStringLiteral("title")).value_or(QStringLiteral("Lumora"));
}

}  // namespace lumora
