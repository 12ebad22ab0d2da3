#include "coralith/import/import_text.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <memory>

#include "base/code_points.h"

namespace coralith::import_text {

std::optional<std::vector<std::string_view>> charactersWithinLimit(std::string_view text) {
    std::vector<std::string_view> characters;
    if (text.empty())
        return characters;
    UErrorCode status = U_ZERO_ERROR;
    // Costly to make; one per thread is reused.
    thread_local std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (!iterator)
        return std::nullopt;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    iterator->setText(utext, status);
    bool tooLong = false;
    std::size_t start = 0;
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next()) {
        if (characters.size() == kMaxCharacters) {
            tooLong = true;
            break;
        }
        characters.push_back(text.substr(start, static_cast<std::size_t>(end) - start));
        start = static_cast<std::size_t>(end);
    }
    // Detach the iterator from the text before the text goes away.
    UText* empty = utext_openUTF8(nullptr, "", 0, &status);
    iterator->setText(empty, status);
    utext_close(utext);
    utext_close(empty);
    if (tooLong || U_FAILURE(status))
        return std::nullopt;
    return characters;
}

char32_t firstCodePoint(std::string_view character) {
    const auto c = base::text::codePointAt(character, 0);
    return c ? c->value : 0;
}

bool isLetter(std::string_view character) {
    return !character.empty() &&
           u_hasBinaryProperty(static_cast<UChar32>(firstCodePoint(character)), UCHAR_ALPHABETIC);
}

bool isNumber(std::string_view character) {
    return !character.empty() &&
           u_getIntPropertyValue(static_cast<UChar32>(firstCodePoint(character)),
                                 UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isLineFeed(std::string_view character) {
    return character == "\n" || character == "\r\n";
}

}  // namespace coralith::import_text
