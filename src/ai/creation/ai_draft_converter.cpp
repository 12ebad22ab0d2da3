#include "ai/creation/ai_draft_converter.h"

#include "ai/ai_generated_visual_store.h"
#include "base/text.h"
#include "deck/block.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "deck/list_item.h"
#include "deck/raw_enum.h"
#include "deck/slide.h"
#include "deck/slide_layout.h"
#include "platform/ai_error.h"

#include <QSet>
#include <QUuid>

#include <map>
#include <string>

namespace lumora::AIDraftConverter {

namespace {

constexpr std::int64_t kSchemaVersion = 1;
constexpr std::size_t kMostTitleCharacters = 240;
constexpr std::size_t kMostTextCharacters = 500;
constexpr std::size_t kMostItemCharacters = 240;
constexpr std::size_t kMostNotesCharacters = 3000;
constexpr std::size_t kMostCodeCharacters = 2000;
constexpr std::size_t kMostCodeLineBreaks = 39;
constexpr std::size_t kMostLanguageCharacters = 20;
constexpr std::size_t kMostBlocks = 3;
constexpr qsizetype kMostItems = 5;
constexpr std::size_t kMostVisuals = 3;

const QString kUncheckedWarning = QStringLiteral("Trechos não conferidos na página de origem.");

[[noreturn]] void formatError() {
    throw AIError(
        QStringLiteral("A resposta do serviço não corresponde ao formato desta versão do Lumora."));
}

[[noreturn]] void contentError(std::size_t number) {
    throw AIError(
        QStringLiteral("O slide %1 contém conteúdo ou referências incompatíveis.").arg(number));
}

[[noreturn]] void limitsError(std::size_t number) {
    throw AIError(QStringLiteral("O slide %1 ultrapassa os limites de composição.").arg(number));
}

bool isLineBreak(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x2028 || c == 0x2029 || c == 0x85;
}

std::size_t characters(const QString& text) {
    return base::text::graphemeCount(text.toStdString());
}

// Not blank, at most `most` characters, one line, no NUL.
bool validLine(const QString& text, std::size_t most) {
    const std::string utf8 = text.toStdString();
    if (base::text::trimWhitespaceAndNewlines(utf8).empty() ||
        base::text::graphemeCount(utf8) > most) {
        return false;
    }
    for (const char32_t c : base::text::toUtf32(utf8)) {
        if (c == 0 || isLineBreak(c)) {
            return false;
        }
    }
    return true;
}

// Characters that begin with a line break; CR LF is one character.
std::size_t lineBreaks(const QString& text) {
    const std::string utf8 = text.toStdString();
    std::size_t count = 0;
    for (const std::string_view character : base::text::graphemes(utf8)) {
        const std::u32string points = base::text::toUtf32(character);
        if (!points.empty() && isLineBreak(points.front())) {
            ++count;
        }
    }
    return count;
}

bool validCodeLanguage(const QString& language) {
    if (characters(language) > kMostLanguageCharacters) {
        return false;
    }
    for (const char32_t c : base::text::toUtf32(language.toStdString())) {
        const bool allowed = QChar::isLetterOrNumber(c) || c == U'_' || c == U'+' || c == U'#' ||
                             c == U'.' || c == U'-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// Whether the text opens a footnote definition: "[^", a name, "]:".
bool opensFootnote(QStringView text) {
    if (!text.startsWith(u"[^")) {
        return false;
    }
    const qsizetype close = text.indexOf(u']', 2);
    return close > 2 && close + 1 < text.size() && text[close + 1] == u':';
}

// Whether "-", "+" or "*" followed by `after` would open a list or draw a rule.
bool opensList(QChar marker, QStringView after) {
    if (after.isEmpty() || after.front() == u' ') {
        return true;
    }
    for (const QChar c : after) {
        if (c != marker) {
            return false;
        }
    }
    return true;
}

// The code point at `index` and its length in UTF-16 units.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype index) {
    const QChar first = text[index];
    if (first.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
        return {QChar::surrogateToUcs4(first, text[index + 1]), 2};
    }
    return {first.unicode(), 1};
}

// "![", "[." and a comment's "<!--" lose their meaning wherever they stand. One pass, so
// the "[" of a disarmed "![." is not escaped a second time (which would leave an escaped
// backslash in front of a live "[."). A backslash in front of "<!--" would not do: a comment
// hides text whatever stands before it, so the "!" is escaped instead.
QString disarmed(const QString& line) {
    QString out;
    out.reserve(line.size() + 8);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const QChar next = i + 1 < line.size() ? line[i + 1] : QChar();
        if (c == u'!' && next == u'[') {
            out += QStringLiteral("\\!\\[");
            ++i;
        } else if (c == u'[' && next == u'.') {
            out += QStringLiteral("\\[");
        } else if (c == u'<' && QStringView(line).mid(i).startsWith(u"<!--")) {
            // The second hyphen escaped too, or the pair would be drawn as a dash.
            out += QStringLiteral("<\\!-\\-");
            i += 3;
        } else {
            out += c;
        }
    }
    return out;
}

std::shared_ptr<ListItem> item(const QString& text) {
    return std::make_shared<ListItem>(escaped(text));
}

std::shared_ptr<Block> newBlock(BlockKind kind) {
    return std::make_shared<Block>(kind, QUuid::createUuid());
}

void checkDraft(const AIDraft& draft, const AIGenerationRequest& request) {
    if (draft.schemaVersion != kSchemaVersion || !validLine(draft.title, kMostTitleCharacters) ||
        static_cast<std::int64_t>(draft.slides.size()) != request.brief.slideCount ||
        draft.visuals.size() > kMostVisuals) {
        formatError();
    }
    QSet<QString> ids;
    for (const AIGeneratedVisual& visual : draft.visuals) {
        if (ids.contains(visual.id) || visual.slideIndex < 0 ||
            visual.slideIndex >= static_cast<std::int64_t>(draft.slides.size())) {
            formatError();
        }
        ids.insert(visual.id);
    }
}

std::shared_ptr<Block> contentBlock(const AIDraft::ContentBlock& content, std::size_t number) {
    using Kind = AIDraft::ContentBlock::Kind;
    switch (content.kind) {
        case Kind::paragraph:
        case Kind::quote: {
            if (!validLine(content.text, kMostTextCharacters) || !content.items.isEmpty() ||
                !content.language.isEmpty()) {
                limitsError(number);
            }
            auto block =
                newBlock(content.kind == Kind::paragraph ? BlockKind::paragraph : BlockKind::quote);
            block->text.set(escaped(content.text));
            return block;
        }
        case Kind::bullets:
        case Kind::numbered: {
            if (!content.text.isEmpty() || !content.language.isEmpty() || content.items.isEmpty() ||
                content.items.size() > kMostItems) {
                limitsError(number);
            }
            ListItemList items;
            for (const QString& text : content.items) {
                if (!validLine(text, kMostItemCharacters)) {
                    limitsError(number);
                }
                items.push_back(item(text));
            }
            auto block =
                newBlock(content.kind == Kind::bullets ? BlockKind::bullets : BlockKind::numbered);
            block->items.set(std::move(items));
            return block;
        }
        case Kind::code: {
            if (!content.items.isEmpty() || content.text.trimmed().isEmpty() ||
                characters(content.text) > kMostCodeCharacters ||
                lineBreaks(content.text) > kMostCodeLineBreaks ||
                !validCodeLanguage(content.language)) {
                limitsError(number);
            }
            auto block = newBlock(BlockKind::code);
            block->language.set(content.language);
            block->text.set(content.text);
            return block;
        }
    }
    limitsError(number);
}

}  // namespace

QString escaped(const QString& line) {
    const QString text = disarmed(line);
    // The deck writer drops a line's leading blanks, tabs included, so a mark behind them
    // would start the line.
    qsizetype indent = 0;
    while (indent < text.size() && (text[indent] == u' ' || text[indent] == u'\t')) {
        ++indent;
    }
    const QStringView rest = QStringView(text).mid(indent);
    if (rest.isEmpty()) {
        return text;
    }
    const QChar first = rest.front();
    const bool marksLine =
        first == u'#' || first == u'>' || first == u'`' || first == u'@' || first == u'^' ||
        (first == u'~' && rest.startsWith(u"~~~")) || (first == u'$' && rest.startsWith(u"$$")) ||
        opensFootnote(rest) ||
        ((first == u'-' || first == u'+' || first == u'*') && opensList(first, rest.mid(1)));
    if (marksLine) {
        return text.left(indent) + u'\\' + rest.toString();
    }
    qsizetype digits = 0;
    while (digits < rest.size()) {
        const auto [point, length] = codePointAt(rest, digits);
        if (!QChar::isNumber(point)) {
            break;
        }
        digits += length;
    }
    if (digits > 0 && digits < rest.size() && rest[digits] == u'.') {
        return text.left(indent) + rest.left(digits).toString() + u'\\' +
               rest.mid(digits).toString();
    }
    return text;
}

QString markdown(const AIDraft& draft, const AIGenerationRequest& request,
                 const std::vector<AISource>& researched,
                 const std::optional<QString>& visualDirectory) {
    request.validate();

    std::vector<const AISource*> sources;
    QSet<QString> sourceIds;
    for (const AISource& source : request.sources) {
        sources.push_back(&source);
        sourceIds.insert(source.id);
    }
    for (const AISource& source : researched) {
        if (!sourceIds.contains(source.id)) {
            sources.push_back(&source);
        }
    }
    std::map<QString, QString> citations;
    for (const AISource* source : sources) {
        const bool unchecked = source->warnings.contains(kUncheckedWarning);
        for (const AISourcePart& part : source->parts) {
            QString citation = source->title + QStringLiteral(" — ") + part.location;
            if (unchecked) {
                citation += QStringLiteral(" (não conferido)");
            }
            citations.try_emplace(part.id, std::move(citation));
        }
    }

    checkDraft(draft, request);

    Deck deck;
    deck.setValue(QStringLiteral("title"), draft.title);
    deck.setValue(QStringLiteral("accent"), request.brief.accent);

    SlideList slides;
    for (std::size_t index = 0; index < draft.slides.size(); ++index) {
        const AIDraft::ContentSlide& content = draft.slides[index];
        const std::size_t number = index + 1;
        const std::optional<SlideLayout> layout = fromRaw<SlideLayout>(content.layout);
        if (!validLine(content.title, kMostTitleCharacters) || !layout ||
            content.blocks.size() > kMostBlocks ||
            characters(content.notes) > kMostNotesCharacters ||
            (sources.empty() ? !content.sourceIds.isEmpty() : content.sourceIds.isEmpty())) {
            contentError(number);
        }
        QStringList cited;
        for (const QString& id : content.sourceIds) {
            const auto citation = citations.find(id);
            if (citation == citations.end()) {
                contentError(number);
            }
            if (!cited.contains(citation->second)) {
                cited.append(citation->second);
            }
        }

        auto slide = std::make_shared<Slide>();
        slide->layout.set(layout);
        if (index > 0) {
            slide->prefix = QStringList{QStringLiteral("---")};
        }
        BlockList blocks{Block::title(escaped(content.title), 1)};
        for (const AIDraft::ContentBlock& block : content.blocks) {
            blocks.push_back(contentBlock(block, number));
        }
        slide->blocks.set(std::move(blocks));

        const QString sourceLine =
            sources.empty() ? QStringLiteral(
                                  "Sem material de origem: gerado a partir do briefing. Confira "
                                  "os fatos antes de apresentar.")
                            : QStringLiteral("Fontes: ") + cited.join(QStringLiteral("; "));
        const QString notes = QString::fromStdString(
            std::string(base::text::trimWhitespaceAndNewlines(content.notes.toStdString())));
        slide->notes.set(notes.isEmpty() ? sourceLine : notes + u'\n' + sourceLine);
        slides.push_back(std::move(slide));
    }

    for (const AIGeneratedVisual& visual : draft.visuals) {
        std::shared_ptr<Block> block = AIGeneratedVisualStore::block(visual, visualDirectory);
        Slide& slide = *slides[static_cast<std::size_t>(visual.slideIndex)];
        BlockList blocks = slide.blocks.get();
        blocks.push_back(std::move(block));
        slide.blocks.set(std::move(blocks));
    }
    deck.slides.set(std::move(slides));

    const QString text = DeckWriter::lines(deck).join(u'\n');
    if (DeckParser::parse(text)->slides.get().size() != draft.slides.size()) {
        throw AIError(QStringLiteral("A apresentação não passou pela validação de abertura."));
    }
    return text;
}

}  // namespace lumora::AIDraftConverter
