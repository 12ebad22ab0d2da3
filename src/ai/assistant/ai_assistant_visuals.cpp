// The assistant's proposed visuals: accepting a reply's visuals (the images cached outside
// the document), inserting one into its slide as one undo step, discarding one, and the
// one write that changes a stored proposal.
#include "ai/assistant/ai_assistant.h"

#include "ai/ai_generated_visual_store.h"
#include "deck/deck_revision.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "document/session/document_session.h"
#include "platform/error_text.h"

#include <QDir>
#include <QUrl>

#include <algorithm>

namespace lumora {

namespace {

// "Inserir diagrama ascii do assistente", "… diagrama mermaid …", "Inserir imagem …".
QString insertionAction(AIGeneratedVisual::Format format) {
    return QStringLiteral("Inserir ") + AIGeneratedVisual::label(format).toLower() +
           QStringLiteral(" do assistente");
}

const AIVisualProposal* findVisual(const AIConversation& conversation, const QUuid& turn,
                                   const QString& id) {
    const auto stored = std::find_if(conversation.turns.begin(), conversation.turns.end(),
                                     [&](const AIConversationTurn& t) { return t.id == turn; });
    if (stored == conversation.turns.end()) {
        return nullptr;
    }
    const auto visual = std::find_if(stored->visuals.begin(), stored->visuals.end(),
                                     [&](const AIVisualProposal& v) { return v.id() == id; });
    return visual == stored->visuals.end() ? nullptr : &*visual;
}

}  // namespace

std::vector<AIVisualProposal> AIAssistant::visualProposals(
    const std::vector<AIGeneratedVisual>& visuals, const AIAssistRequest& request) {
    std::vector<AIVisualProposal> accepted;
    for (const AIGeneratedVisual& visual : visuals) {
        const auto slide = std::find_if(
            request.slides.begin(), request.slides.end(),
            [&](const AIAssistRequest::Slide& s) { return s.index == visual.slideIndex; });
        const bool outsideFocus = request.scope == Scope::slide &&
                                  (!request.focus || *request.focus != visual.slideIndex);
        if (slide == request.slides.end() || outsideFocus) {
            setNotice(QStringLiteral(
                "Um recurso visual apontava para um slide fora do pedido e foi descartado."));
            continue;
        }
        AIVisualProposal proposal;
        try {
            visual.validate();
            proposal.visual = visual;
            proposal.address = DeckAddress{visual.slideIndex, std::nullopt, slide->anchor};
            if (visual.format == AIGeneratedVisual::Format::image) {
                const QString path =
                    AIGeneratedVisualStore::imagePath(visual, visualCacheDirectory_);
                proposal.cachedImageURL =
                    QUrl::fromLocalFile(QDir(visualCacheDirectory_).filePath(path));
                proposal.visual.imageBase64.reset();
            }
        } catch (const std::exception& error) {
            setNotice(errorText(error));
            continue;
        }
        accepted.push_back(std::move(proposal));
    }
    return accepted;
}

bool AIAssistant::insertVisual(const QString& id, const QUuid& turn, DocumentSession& session,
                               const std::optional<QByteArray>& bitmapData) {
    if (running()) {
        return false;
    }
    const std::optional<AIConversation> shown = conversation(session);
    const AIVisualProposal* found = shown ? findVisual(*shown, turn, id) : nullptr;
    if (found == nullptr || found->outcome != Outcome::pending) {
        return false;
    }
    const AIVisualProposal proposal = *found;
    Deck& deck = session.deck();
    const std::optional<DeckPosition> position = DeckRevision::locate(proposal.address, deck);
    if (!position) {
        setNotice(QStringLiteral(
            "O slide mudou desde a geração. Peça uma nova prévia para inserir neste conteúdo."));
        return false;
    }
    const std::optional<QString> directory = session.directory();
    std::shared_ptr<Block> block;
    try {
        // A stored record names its preview file itself: only a file in our cache is read.
        AIGeneratedVisual visual = proposal.resolvedVisual(visualCacheDirectory_);
        if (bitmapData) {
            visual.format = AIGeneratedVisual::Format::image;
            visual.source.reset();
            visual.imageBase64 = QString::fromLatin1(bitmapData->toBase64());
            visual.mimeType = QStringLiteral("image/png");
        }
        block = AIGeneratedVisualStore::block(visual, directory);
    } catch (const std::exception& error) {
        setNotice(errorText(error));
        return false;
    }
    const std::shared_ptr<Slide>& slide = deck.slides.get().at(std::size_t(position->slide));
    BlockList blocks = slide->blocks.get();
    blocks.push_back(std::move(block));
    slide->blocks.set(std::move(blocks));
    session.commit(insertionAction(proposal.visual.format));
    changeVisual(id, turn, session,
                 [](AIVisualProposal& stored) { stored.outcome = Outcome::applied; });

    // The new block changed the slide's anchor: the turn's other pending visuals for that
    // slide follow it, or they would no longer locate.
    if (const std::optional<DeckAddress> moved =
            DeckRevision::addressOfSlide(qint64(position->slide), deck)) {
        std::vector<QString> followers;
        if (const std::optional<AIConversation> again = conversation(session)) {
            for (const AIConversationTurn& stored : again->turns) {
                if (stored.id != turn) {
                    continue;
                }
                for (const AIVisualProposal& other : stored.visuals) {
                    if (other.outcome == Outcome::pending && other.address == proposal.address) {
                        followers.push_back(other.id());
                    }
                }
                break;
            }
        }
        for (const QString& follower : followers) {
            changeVisual(follower, turn, session,
                         [&](AIVisualProposal& stored) { stored.address = *moved; });
        }
    }
    setNotice(std::nullopt);
    return true;
}

void AIAssistant::discardVisual(const QString& id, const QUuid& turn, DocumentSession& session) {
    // An outcome leaves pending once: an inserted visual is not marked "not inserted" later.
    const std::optional<AIConversation> shown = conversation(session);
    const AIVisualProposal* found = shown ? findVisual(*shown, turn, id) : nullptr;
    if (found == nullptr || found->outcome != Outcome::pending) {
        return;
    }
    changeVisual(id, turn, session,
                 [](AIVisualProposal& stored) { stored.outcome = Outcome::discarded; });
}

void AIAssistant::changeVisual(const QString& id, const QUuid& turn, DocumentSession& session,
                               const std::function<void(AIVisualProposal&)>& change) {
    const std::optional<AIConversation> shown = conversation(session);
    if (!shown) {
        return;
    }
    AIEditorialChecklist& checklist = session.editorial();
    const std::vector<AIConversation>& stored = checklist.state().conversations;
    const auto conversation = std::find_if(
        stored.begin(), stored.end(), [&](const AIConversation& c) { return c.id == shown->id; });
    if (conversation == stored.end() || findVisual(*conversation, turn, id) == nullptr) {
        return;
    }
    const auto index = std::size_t(conversation - stored.begin());
    checklist.modify([&](AIEditorialState& state) {
        AIConversation& target = state.conversations[index];
        for (AIConversationTurn& t : target.turns) {
            if (t.id != turn) {
                continue;
            }
            for (AIVisualProposal& visual : t.visuals) {
                if (visual.id() == id) {
                    change(visual);
                    return;
                }
            }
            return;
        }
    });
}

}  // namespace lumora
