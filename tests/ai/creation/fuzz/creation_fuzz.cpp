// Fuzzes what assisted creation reads and gates. First byte even: the rest is a work file,
// then a draft file; what decodes must encode and decode to the same record. First byte
// odd: the rest builds a draft (slide count, then per slide a layout byte, a block count,
// kind bytes), its texts cut from the text after the first NUL at each "|". A converted
// draft must read back with exactly its slides, each a title and its own blocks and
// nothing the generated text could have made (no image, heading or directive); a refused
// one must fail with AIError only.
#include "ai/creation/ai_draft_converter.h"
#include "ai/creation/ai_work.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"
#include "platform/ai_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace lumora;
using Kind = AIDraft::ContentBlock::Kind;

template <typename T>
void roundTrips(const QByteArray& bytes) {
    try {
        const T record = T::decode(bytes);
        const std::optional<QByteArray> again = AIJSON::encode(record.json());
        if (again && !(T::decode(*again) == record)) {
            std::abort();
        }
    } catch (const AIRecordDecodingError&) {
    }
}

BlockKind deckKind(Kind kind) {
    switch (kind) {
        case Kind::paragraph:
            return BlockKind::paragraph;
        case Kind::bullets:
            return BlockKind::bullets;
        case Kind::numbered:
            return BlockKind::numbered;
        case Kind::quote:
            return BlockKind::quote;
        case Kind::code:
            return BlockKind::code;
    }
    std::abort();
}

void converts(const QByteArray& plan, const QStringList& texts) {
    qsizetype at = 0;
    const auto next = [&]() -> std::uint8_t { return at < plan.size() ? plan[at++] : 0; };
    qsizetype textAt = 0;
    const auto text = [&]() {
        return texts.isEmpty() ? QString() : texts[textAt++ % texts.size()];
    };
    const char* layouts[] = {"cover", "section", "content", "center", "quote", "Quote"};

    AIGenerationRequest request;
    request.brief.topic = QStringLiteral("Tema");
    request.brief.audience = QStringLiteral("Público");
    request.brief.objective = QStringLiteral("Objetivo");
    request.brief.slideCount = 3 + next() % 4;
    AIDraft draft;
    draft.title = text();
    for (std::int64_t s = 0; s < request.brief.slideCount; ++s) {
        AIDraft::ContentSlide slide;
        slide.title = text();
        slide.layout = QString::fromLatin1(layouts[next() % 6]);
        const int blocks = next() % 5;
        for (int b = 0; b < blocks; ++b) {
            const Kind kind = Kind(next() % 5);
            AIDraft::ContentBlock block{kind, {}, {}, {}};
            if (kind == Kind::bullets || kind == Kind::numbered) {
                block.items = text().split(u'~');
            } else {
                block.text = text();
            }
            slide.blocks.push_back(block);
        }
        slide.notes = text();
        draft.slides.push_back(slide);
    }

    QString markdown;
    try {
        markdown = AIDraftConverter::markdown(draft, request, {}, std::nullopt);
    } catch (const AIError&) {
        return;
    }
    const auto deck = DeckParser::parse(markdown);
    const SlideList& slides = deck->slides.get();
    if (slides.size() != draft.slides.size()) {
        std::abort();
    }
    for (std::size_t s = 0; s < slides.size(); ++s) {
        const BlockList& blocks = slides[s]->blocks.get();
        const auto& expected = draft.slides[s].blocks;
        if (blocks.size() != expected.size() + 1 ||
            blocks.front()->kind.get() != BlockKind::title) {
            std::abort();
        }
        for (std::size_t b = 0; b < expected.size(); ++b) {
            if (blocks[b + 1]->kind.get() != deckKind(expected[b].kind)) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray input(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        roundTrips<AIWork>(input);
        roundTrips<AIWorkDraft>(input);
        return 0;
    }
    const qsizetype split = input.indexOf('\0');
    const QByteArray plan = split < 0 ? input : input.left(split);
    const QStringList texts =
        split < 0 ? QStringList() : QString::fromUtf8(input.mid(split + 1)).split(u'|');
    converts(plan, texts);
    return 0;
}
