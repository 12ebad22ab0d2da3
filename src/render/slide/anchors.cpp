#include "render/slide/anchors.h"

#include "deck/deck.h"
#include "deck/slide.h"

#include <QRegularExpression>

namespace lumora::NativeSlideAnchors {
namespace {

const QRegularExpression& pattern() {
    static const QRegularExpression expression(
        QStringLiteral("<a\\s+(?:name|id)\\s*=\\s*[\"']([\\w:.-]+)[\"']"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return expression;
}

void collect(const QString& text, QStringList& names) {
    // Every slide of the deck is searched at each draw: the expression runs only on text
    // that can hold a tag at all.
    if (!text.contains(QLatin1Char('<')) ||
        !text.contains(QLatin1String("<a"), Qt::CaseInsensitive)) {
        return;
    }
    auto matches = pattern().globalMatch(text);
    while (matches.hasNext()) {
        names.append(matches.next().captured(1));
    }
}

}  // namespace

QStringList names(const Slide& slide) {
    QStringList result;
    const BlockList& blocks = slide.blocks.get();
    for (const auto& block : blocks) {
        collect(block->text.get(), result);
    }
    for (const auto& block : blocks) {
        for (const auto& item : block->items.get()) {
            collect(item->text.get(), result);
        }
    }
    return result;
}

std::map<QString, int> index(const Deck& deck) {
    std::map<QString, int> result;
    const SlideList& slides = deck.slides.get();
    for (std::size_t i = 0; i < slides.size(); ++i) {
        for (const QString& name : names(*slides[i])) {
            result.emplace(name, static_cast<int>(i));
        }
    }
    return result;
}

}  // namespace lumora::NativeSlideAnchors
