#include "render/slide/section_numbering.h"

#include "base/regex.h"
#include "base/text.h"
#include "deck/deck.h"
#include "deck/slide.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace lumora {
namespace {

// A title that opens with its own section number: "3 — Resultados".
std::optional<std::int64_t> declaredNumber(const QString& title) {
    static const base::Regex pattern(R"(^(\d+)\s*[—–-]\s*)");
    const std::string text = title.toStdString();
    const std::optional<base::Regex::Match> match = pattern.firstMatch(text);
    if (!match) {
        return std::nullopt;
    }
    const std::string_view digits = match->str(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // \d also matches digits of other scripts, which are no decimal number here.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

QString twoDigits(std::int64_t number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString NativeSlideSections::slug(const QString& title) {
    static const base::Regex leadingNumber(R"(^\d+\s*[—–-]?\s*)");
    const std::string rest = leadingNumber.replaceAll(title.toStdString(), "");
    const QString folded =
        QString::fromStdString(base::text::lowercased(base::text::foldDiacritics(rest)));
    QStringList words;
    QString word;
    for (const char32_t c : folded.toUcs4()) {
        const bool asciiLetter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        if (asciiLetter || QChar::isNumber(c)) {
            word += QString::fromUcs4(&c, 1);
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words.join(u'-');
}

NativeSlideSections::NativeSlideSections(const Deck& deck) {
    std::int64_t number = 0;
    QString name = QStringLiteral("abertura");
    const SlideList& slides = deck.slides.get();
    positions_.reserve(slides.size());
    for (std::size_t i = 0; i < slides.size(); ++i) {
        const Slide& slide = *slides[i];
        if (slide.effectiveLayout(static_cast<qsizetype>(i)) == SlideLayout::section) {
            const QString title = slide.displayTitle();
            // The running count stops at the largest number rather than wrapping around.
            const std::int64_t next =
                number == std::numeric_limits<std::int64_t>::max() ? number : number + 1;
            number = declaredNumber(title).value_or(next);
            name = slug(title);
        }
        positions_.push_back(Position{number, name});
    }
}

const NativeSlideSections::Position* NativeSlideSections::at(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= positions_.size()) {
        return nullptr;
    }
    const Position& position = positions_[static_cast<std::size_t>(index)];
    return position.number >= 1 ? &position : nullptr;
}

QString NativeSlideSections::crumb(int index) const {
    const Position* position = at(index);
    if (position == nullptr) {
        return QStringLiteral("deck/overview");
    }
    return QStringLiteral("part-") + twoDigits(position->number) + u'/' + position->name;
}

QString NativeSlideSections::badge(int index, SlideLayout layout) const {
    const Position* position = at(index);
    if (position == nullptr) {
        return {};
    }
    if (layout == SlideLayout::section) {
        return QStringLiteral("PART ") + twoDigits(position->number);
    }
    return QString::number(position->number) + u'.' + QString::number(index + 1);
}

}  // namespace lumora
