#include "ai/creation/ai_fit_inspector.h"

#include "base/numbers.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "deck/slide.h"

#include <QUuid>

#include <algorithm>

namespace lumora {

namespace {

// The percentage shown for a ratio. The ratio is read as the decimal it was written as:
// 0.575 is stored a hair below, and rounding its product directly would give 57, not 58.
long long percentage(double ratio) {
    return static_cast<long long>(base::num::roundedTo(base::num::roundedTo(ratio * 100, 6), 0));
}

}  // namespace

QString AIFitFinding::message() const {
    QString text = QStringLiteral("Slide %1").arg(slideIndex + 1);
    if (ratio >= 1.0) {
        return text + QStringLiteral(": título longo, reduzido para caber na linha.");
    }
    const QString detail =
        isCrowded() ? QStringLiteral("muito conteúdo, ") : QStringLiteral("conteúdo denso, ");
    text += QStringLiteral(": ") + detail +
            QStringLiteral("reduzido a %1% para caber").arg(percentage(ratio));
    return text +
           (shrunkTitle ? QStringLiteral("; o título também foi reduzido.") : QStringLiteral("."));
}

namespace AIFitInspector {

Inspection::Inspection(const QString& markdown, QString directory)
    : deck_(DeckParser::parse(markdown)), directory_(std::move(directory)) {}

Inspection::~Inspection() = default;

int Inspection::slideCount() const {
    return int(deck_->slides.peek().size());
}

void Inspection::measureNext() {
    if (finished()) {
        return;
    }
    const int index = next_++;
    const NativeSlideRenderResult result =
        renderer_.render(*deck_, index, directory_, {}, nullptr, nullptr, kMeasuringWidth,
                         NativeSlideRenderer::Layer::composite, NativeSlideRenderer::Screen{});
    if (result.fit < kReportThreshold || result.titleShrunk) {
        findings_.push_back({index, deck_->slides.peek()[std::size_t(index)]->displayTitle(),
                             result.fit, result.titleShrunk});
    }
}

std::vector<AIFitFinding> inspect(const QString& markdown, const QString& directory,
                                  const CancellationToken& cancel) {
    Inspection inspection(markdown, directory);
    while (!inspection.finished()) {
        cancel.check();
        inspection.measureNext();
    }
    return inspection.findings();
}

std::set<int> crowdedIndices(const std::vector<AIFitFinding>& findings) {
    std::set<int> indices;
    for (const AIFitFinding& finding : findings) {
        if (finding.isCrowded()) {
            indices.insert(finding.slideIndex);
        }
    }
    return indices;
}

QString relieve(const QString& markdown, const std::set<int>& indices) {
    const std::shared_ptr<Deck> deck = DeckParser::parse(markdown);
    SlideList slides = deck->slides.peek();
    qsizetype inserted = 0;
    for (const int index : indices) {
        const qsizetype position = index + inserted;
        if (index < 0 || position >= qsizetype(slides.size())) {
            continue;
        }
        Slide& slide = *slides[std::size_t(position)];
        const BlockList& blocks = slide.blocks.peek();
        BlockList content;
        std::copy_if(blocks.begin(), blocks.end(), std::back_inserter(content),
                     [](const auto& block) { return block->kind.peek() != BlockKind::title; });
        const std::size_t staying = (content.size() + 1) / 2;
        if (content.size() < 2 || staying == content.size()) {
            continue;
        }
        const BlockList moving(content.begin() + qsizetype(staying), content.end());

        const auto firstTitle = std::find_if(blocks.begin(), blocks.end(), [](const auto& block) {
            return block->kind.peek() == BlockKind::title;
        });
        const QString title =
            (firstTitle != blocks.end() ? (*firstTitle)->text.peek() : slide.displayTitle()) +
            QString::fromUtf16(kContinuationSuffix);
        const int level = firstTitle != blocks.end() ? (*firstTitle)->level.peek() : 1;

        BlockList kept;
        std::copy_if(blocks.begin(), blocks.end(), std::back_inserter(kept),
                     [&moving](const auto& block) {
                         return std::none_of(moving.begin(), moving.end(),
                                             [&](const auto& m) { return m->id == block->id; });
                     });
        slide.blocks.set(std::move(kept));

        auto continuation = std::make_shared<Slide>();
        continuation->layout.set(slide.layout.peek());
        continuation->prefix = QStringList{QStringLiteral("---")};
        continuation->notes.set(slide.notes.peek());
        BlockList continued{Block::title(title, level)};
        continued.insert(continued.end(), moving.begin(), moving.end());
        continuation->blocks.set(std::move(continued));

        slides.insert(slides.begin() + position + 1, std::move(continuation));
        ++inserted;
    }
    deck->slides.set(std::move(slides));
    return DeckWriter::lines(*deck).join(u'\n');
}

}  // namespace AIFitInspector

}  // namespace lumora
