// A reply's change proposal: how each change is described to the presenter, and applying
// the proposal as one undo step that resolves the checklist remarks it fully answered.
#include "ai/assistant/ai_assistant.h"

#include "ai/assistant/ai_change_applier.h"
#include "deck/deck.h"
#include "deck/deck_revision.h"
#include "document/editorial/ai_editorial_checklist.h"
#include "document/session/document_session.h"

#include <QHash>

#include <algorithm>

namespace lumora {

namespace {

const QString bullet = QStringLiteral("\u2022 ");

QString bulleted(const QStringList& items) {
    QStringList lines;
    lines.reserve(items.size());
    for (const QString& item : items) {
        lines.push_back(bullet + item);
    }
    return lines.join(u'\n');
}

// The remark ids a change names; texts that are no UUID are dropped, repeats kept.
std::vector<QUuid> issueIDs(const AIAssistReply::Change& change) {
    std::vector<QUuid> ids;
    for (const QString& text : change.editorialIssueIds) {
        const QUuid id = QUuid::fromString(text);
        if (!id.isNull()) {
            ids.push_back(id);
        }
    }
    return ids;
}

QSet<QUuid> issueSet(const std::vector<AIAssistReply::Change>& changes) {
    QSet<QUuid> set;
    for (const AIAssistReply::Change& change : changes) {
        for (const QUuid& id : issueIDs(change)) {
            set.insert(id);
        }
    }
    return set;
}

QHash<QUuid, int> issueCounts(const std::vector<AIAssistReply::Change>& changes) {
    QHash<QUuid, int> counts;
    for (const AIAssistReply::Change& change : changes) {
        for (const QUuid& id : issueIDs(change)) {
            ++counts[id];
        }
    }
    return counts;
}

bool structural(const AIAssistReply::Change& change) {
    return change.kind == QLatin1String("slide") || change.kind == QLatin1String("remove");
}

// The objects a remark pointed at before the edits; they keep naming the same slide and
// block while the edits shift positions.
struct Target {
    std::shared_ptr<Slide> slide;
    std::shared_ptr<Block> block;
};

}  // namespace

QString AIAssistant::place(const Change& change) {
    const qint64 slide = change.address.slide + 1;
    if (change.kind == QLatin1String("slide")) {
        return QStringLiteral("Novo slide, depois do slide %1").arg(slide);
    }
    if (change.kind == QLatin1String("remove")) {
        return QStringLiteral("Remover o slide %1").arg(slide);
    }
    if (!change.address.block) {
        return QStringLiteral("Slide %1 \u00B7 notas").arg(slide);
    }
    return QStringLiteral("Slide %1 \u00B7 bloco %2").arg(slide).arg(*change.address.block + 1);
}

QString AIAssistant::preview(const Change& change, const Deck* deck) {
    if (change.kind == QLatin1String("remove")) {
        if (deck) {
            if (const std::optional<DeckPosition> found =
                    DeckRevision::locate(change.address, *deck)) {
                return deck->slides.peek()[std::size_t(found->slide)]->displayTitle();
            }
        }
        return QStringLiteral("Slide %1").arg(change.address.slide + 1);
    }
    if (change.kind == QLatin1String("items")) {
        return bulleted(change.items);
    }
    if (change.kind == QLatin1String("notes")) {
        return change.notes;
    }
    if (change.kind == QLatin1String("slide")) {
        return change.slide ? outline(*change.slide) : QString();
    }
    return change.text;
}

QString AIAssistant::outline(const AIAssistReply::NewSlide& slide) {
    QStringList lines{slide.title};
    for (const AIDraft::ContentBlock& block : slide.blocks) {
        lines.push_back(block.items.isEmpty() ? block.text : bulleted(block.items));
    }
    lines.removeIf([](const QString& line) { return line.isEmpty(); });
    return lines.join(u'\n');
}

void AIAssistant::apply(DocumentSession& session) {
    if (running_.peek() || proposal_.peek().empty()) {
        return;
    }
    Deck& deck = session.deck();
    AIEditorialChecklist& checklist = session.editorial();
    const QSet<QUuid> asked = editorialProposalIssueIDs_.peek();
    const QHash<QUuid, DeckAddress> askedAt = editorialAddresses_.peek();

    QHash<QUuid, Target> targets;
    if (!asked.isEmpty()) {
        const SlideList& slides = deck.slides.peek();
        for (const AIEditorialItem& item : checklist.state().items) {
            const auto address = askedAt.constFind(item.id);
            if (!asked.contains(item.id) || item.status != AIEditorialItem::Status::pending ||
                address == askedAt.constEnd() || *address != item.address) {
                continue;
            }
            const std::optional<DeckPosition> found = DeckRevision::locate(item.address, deck);
            if (!found || found->slide >= qsizetype(slides.size())) {
                continue;
            }
            Target target{slides[std::size_t(found->slide)], nullptr};
            const auto& blocks = target.slide->blocks.peek();
            if (found->block && *found->block < qsizetype(blocks.size())) {
                target.block = blocks[std::size_t(*found->block)];
            }
            targets.insert(item.id, std::move(target));
        }
    }

    const std::vector<Change> proposed = proposal_.peek();
    const AIChangeApplier::Outcome outcome = AIChangeApplier::apply(proposed, deck);
    // A proposal of which nothing could be carried out did not happen: it is not recorded
    // as applied and leaves no undo step.
    if (outcome.applied.empty()) {
        settle(Outcome::superseded, session);
    } else {
        session.commit(QStringLiteral("Aplicar alterações do assistente"));
        settle(Outcome::applied, session);
    }

    const QHash<QUuid, int> proposedCounts = issueCounts(proposed);
    const QHash<QUuid, int> appliedCounts = issueCounts(outcome.applied);
    const QSet<QUuid> appliedIDs = issueSet(outcome.applied);
    const QSet<QUuid> blocked = issueSet(stale_.peek()).unite(issueSet(outcome.stale));
    QSet<QUuid> structuralIDs;
    for (const Change& change : proposed) {
        if (structural(change)) {
            for (const QUuid& id : issueIDs(change)) {
                structuralIDs.insert(id);
            }
        }
    }
    const QSet<QUuid> candidates = QSet<QUuid>(asked).intersect(issueSet(proposed));

    QSet<QUuid> resolved;
    QHash<QUuid, DeckAddress> addresses;
    const SlideList& slides = deck.slides.peek();
    for (const QUuid& id : candidates) {
        if (!appliedIDs.contains(id) || blocked.contains(id) || structuralIDs.contains(id) ||
            proposedCounts.value(id) != appliedCounts.value(id)) {
            continue;
        }
        const auto target = targets.constFind(id);
        if (target == targets.constEnd()) {
            continue;
        }
        const auto slide = std::find(slides.begin(), slides.end(), target->slide);
        if (slide == slides.end()) {
            continue;
        }
        const qint64 slideIndex = qint64(slide - slides.begin());
        std::optional<DeckAddress> address;
        if (target->block) {
            const auto& blocks = target->slide->blocks.peek();
            const auto block = std::find(blocks.begin(), blocks.end(), target->block);
            if (block != blocks.end()) {
                address =
                    DeckRevision::addressOfBlock(qint64(block - blocks.begin()), slideIndex, deck);
            }
        }
        if (!address) {
            address = DeckRevision::addressOfSlide(slideIndex, deck);
        }
        if (address) {
            resolved.insert(id);
            addresses.insert(id, *address);
        }
    }
    if (!resolved.isEmpty()) {
        checklist.markApplied(resolved, addresses);
    }

    std::optional<QString> notice;
    if (!outcome.stale.empty()) {
        notice = QStringLiteral("%1 alteração(ões) foram descartadas porque o trecho mudou.")
                     .arg(outcome.stale.size());
    }
    if (!structuralIDs.isEmpty()) {
        notice = QStringLiteral(
            "Confira os novos slides e marque os apontamentos correspondentes como resolvidos "
            "quando estiver satisfeito com o resultado.");
    }
    notice_.set(std::move(notice));
    clearProposal();
}

}  // namespace lumora
