// Separator lines between slides after the slide list changed.
#include "deck/deck.h"
#include "deck/deck_parser.h"

#include <QRegularExpression>

namespace lumora {

namespace {

bool holdsSeparator(const QStringList& prefix) {
    static const QRegularExpression separator(QStringLiteral("^\\s*---+\\s*$"));
    const QStringList visible = DeckParser::visibleLines(prefix);
    return std::any_of(visible.begin(), visible.end(),
                       [](const QString& line) { return separator.match(line).hasMatch(); });
}

}  // namespace

void Deck::normalizeSeparators() {
    const SlideList& list = slides.peek();
    for (size_t i = 0; i < list.size(); ++i) {
        Slide& slide = *list[i];
        const bool separated = holdsSeparator(slide.prefix);
        if (i == 0 && separated) {
            slide.prefix.clear();
        } else if (i > 0 && !separated) {
            slide.prefix = QStringList{QStringLiteral("---")};
        }
    }
}

}  // namespace lumora
