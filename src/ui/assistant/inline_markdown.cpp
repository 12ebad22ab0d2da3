#include "ui/assistant/inline_markdown.h"

#include "ui/controls/control_style.h"

#include <array>
#include <iterator>
#include <list>
#include <map>
#include <optional>

namespace lumora::ui {

namespace {

// The inline pieces of the text before they become runs: literal text, code spans and the
// markers that open and close a style. Emphasis and links wrap stretches of pieces, so the
// pieces sit in a list where markers can be put between any two of them.
struct Piece {
    enum class Kind {
        text,
        code,
        openStrong,
        closeStrong,
        openEmphasis,
        closeEmphasis,
        openLink,
        closeLink
    };
    Kind kind = Kind::text;
    QString text;
    // Of an opening link marker: the address when it may be opened.
    QUrl link;
};
using Pieces = std::list<Piece>;

// A run of "*" or "_" that may open or close emphasis; its characters stay in `piece` until
// they are used.
struct Delimiter {
    Pieces::iterator piece;
    QChar character;
    int length = 0;
    int originalLength = 0;
    bool canOpen = false;
    bool canClose = false;
    // Reading order, never reused.
    int serial = 0;
};
using Delimiters = std::list<Delimiter>;

// A "[" or "![" waiting for its "]".
struct Bracket {
    Pieces::iterator piece;
    bool image = false;
    bool active = true;
    // The serial of the first delimiter read after it: emphasis inside the link text pairs
    // only from there on.
    int firstInside = 0;
};

// The longest link address or title read. Real addresses are far shorter, and the bound keeps
// text full of unclosed "(" or "<" from being searched to its end at every "]" or "<".
constexpr qsizetype kLongestLinkPart = 2048;
// Parentheses nest this deep at most inside an address.
constexpr int kDeepestParentheses = 32;

bool isAsciiPunctuation(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '!' && u <= '/') || (u >= ':' && u <= '@') || (u >= '[' && u <= '`') ||
           (u >= '{' && u <= '~');
}

bool isPunctuation(QChar c) {
    return isAsciiPunctuation(c) || c.isPunct() || c.isSymbol();
}

// The beginning and the end of the text count as white space.
bool isSpace(std::optional<QChar> c) {
    return !c || c->isSpace();
}

bool isPunctuation(std::optional<QChar> c) {
    return c && isPunctuation(*c);
}

class Parser {
  public:
    explicit Parser(const QString& text) : text_(text) {}

    Pieces run() {
        while (position_ < text_.size()) {
            const QChar c = text_.at(position_);
            if (c == u'\\') {
                readEscape();
            } else if (c == u'`') {
                readCodeSpan();
            } else if (c == u'*' || c == u'_') {
                readDelimiterRun(c);
            } else if (c == u'[') {
                openBracket(false, 1);
            } else if (c == u'!' && peek(1) == u'[') {
                openBracket(true, 2);
            } else if (c == u']') {
                closeBracket();
            } else if (c == u'<') {
                readAutolink();
            } else {
                readText();
            }
        }
        processEmphasis(0);
        return std::move(pieces_);
    }

  private:
    std::optional<QChar> peek(qsizetype offset) const {
        const qsizetype at = position_ + offset;
        if (at < 0 || at >= text_.size()) {
            return std::nullopt;
        }
        return text_.at(at);
    }

    static bool isSpecial(QChar c) {
        return c == u'\\' || c == u'`' || c == u'*' || c == u'_' || c == u'[' || c == u']' ||
               c == u'!' || c == u'<';
    }

    Pieces::iterator addText(const QString& text) {
        pieces_.push_back({Piece::Kind::text, text, {}});
        return std::prev(pieces_.end());
    }

    void readText() {
        const qsizetype start = position_;
        ++position_;  // a lone "!" is plain text too
        while (position_ < text_.size() && !isSpecial(text_.at(position_))) {
            ++position_;
        }
        addText(text_.mid(start, position_ - start));
    }

    void readEscape() {
        const std::optional<QChar> next = peek(1);
        if (next && isAsciiPunctuation(*next)) {
            addText(QString(*next));
            position_ += 2;
        } else {
            addText(QStringLiteral("\\"));
            ++position_;
        }
    }

    qsizetype runLength(qsizetype from, QChar c) const {
        qsizetype end = from;
        while (end < text_.size() && text_.at(end) == c) {
            ++end;
        }
        return end - from;
    }

    // A code span closes at the next run of exactly as many backticks; without one the
    // backticks are literal. One space is taken from each end when both ends have one.
    void readCodeSpan() {
        const qsizetype length = runLength(position_, u'`');
        const qsizetype contentStart = position_ + length;
        if (const std::optional<qsizetype> closing = nextBacktickRun(length, contentStart)) {
            QString content = text_.mid(contentStart, *closing - contentStart);
            const bool allSpaces = content.trimmed().isEmpty();
            if (!allSpaces && content.size() >= 2 && content.front() == u' ' &&
                content.back() == u' ') {
                content = content.mid(1, content.size() - 2);
            }
            pieces_.push_back({Piece::Kind::code, content, {}});
            position_ = *closing + length;
            return;
        }
        addText(text_.mid(position_, length));
        position_ += length;
    }

    // The first run of exactly `length` backticks starting at `from` or later. The runs are
    // listed once, so unclosed spans never make the text be searched again and again.
    std::optional<qsizetype> nextBacktickRun(qsizetype length, qsizetype from) {
        if (!backticksListed_) {
            backticksListed_ = true;
            for (qsizetype at = 0; at < text_.size();) {
                if (text_.at(at) != u'`') {
                    ++at;
                    continue;
                }
                const qsizetype run = runLength(at, u'`');
                backtickRuns_[run].starts.push_back(at);
                at += run;
            }
        }
        const auto found = backtickRuns_.find(length);
        if (found == backtickRuns_.end()) {
            return std::nullopt;
        }
        BacktickRuns& runs = found->second;
        while (runs.next < runs.starts.size() && runs.starts[runs.next] < from) {
            ++runs.next;
        }
        if (runs.next == runs.starts.size()) {
            return std::nullopt;
        }
        return runs.starts[runs.next];
    }

    // Whether a run of "*" or "_" may open and close, by what stands on either side of it.
    void readDelimiterRun(QChar c) {
        const qsizetype length = runLength(position_, c);
        const std::optional<QChar> before = peek(-1);
        const std::optional<QChar> after = peek(length);
        const bool leftFlanking =
            !isSpace(after) && (!isPunctuation(after) || isSpace(before) || isPunctuation(before));
        const bool rightFlanking =
            !isSpace(before) && (!isPunctuation(before) || isSpace(after) || isPunctuation(after));
        bool canOpen = leftFlanking;
        bool canClose = rightFlanking;
        if (c == u'_') {
            // Underscores inside a word ("snake_case") never emphasise.
            canOpen = leftFlanking && (!rightFlanking || isPunctuation(before));
            canClose = rightFlanking && (!leftFlanking || isPunctuation(after));
        }
        const auto piece = addText(text_.mid(position_, length));
        position_ += length;
        if (canOpen || canClose) {
            delimiters_.push_back(
                {piece, c, int(length), int(length), canOpen, canClose, nextSerial_++});
        }
    }

    void openBracket(bool image, int length) {
        const auto piece = addText(text_.mid(position_, length));
        position_ += length;
        brackets_.push_back({piece, image, true, nextSerial_});
    }

    void closeBracket() {
        ++position_;
        if (brackets_.empty()) {
            addText(QStringLiteral("]"));
            return;
        }
        const Bracket opener = brackets_.back();
        brackets_.pop_back();
        if (!opener.active) {
            addText(QStringLiteral("]"));
            return;
        }
        const std::optional<QString> destination = readLinkTail();
        if (!destination) {
            addText(QStringLiteral("]"));
            return;
        }
        processEmphasis(opener.firstInside);
        opener.piece->text.clear();
        Piece open{Piece::Kind::openLink, {}, {}};
        if (!opener.image) {
            const QUrl url(*destination, QUrl::TolerantMode);
            if (InlineMarkdown::isOpenable(url)) {
                open.link = url;
            }
            // Links never nest: an earlier "[" can no longer make one.
            for (Bracket& earlier : brackets_) {
                if (!earlier.image) {
                    earlier.active = false;
                }
            }
        }
        pieces_.insert(std::next(opener.piece), open);
        pieces_.push_back({Piece::Kind::closeLink, {}, {}});
    }

    void skipSpaces(qsizetype& at) const {
        while (at < text_.size() && text_.at(at).isSpace()) {
            ++at;
        }
    }

    // "(destination "title")" right after a "]": the destination without its escapes, and
    // the position moved past ")"; nothing (and the position kept) when there is none.
    std::optional<QString> readLinkTail() {
        qsizetype at = position_;
        if (at >= text_.size() || text_.at(at) != u'(') {
            return std::nullopt;
        }
        ++at;
        skipSpaces(at);
        QString destination;
        if (at < text_.size() && text_.at(at) == u'<') {
            ++at;
            while (true) {
                if (at >= text_.size() || destination.size() > kLongestLinkPart) {
                    return std::nullopt;
                }
                const QChar c = text_.at(at);
                if (c == u'>') {
                    ++at;
                    break;
                }
                if (c == u'<' || c == u'\n' || c == u'\r') {
                    return std::nullopt;
                }
                if (c == u'\\' && at + 1 < text_.size() && isAsciiPunctuation(text_.at(at + 1))) {
                    ++at;
                }
                destination += text_.at(at);
                ++at;
            }
        } else {
            int depth = 0;
            while (at < text_.size()) {
                const QChar c = text_.at(at);
                if (c.isSpace() || c.category() == QChar::Other_Control) {
                    break;
                }
                if (destination.size() > kLongestLinkPart) {
                    return std::nullopt;
                }
                if (c == u'(') {
                    if (++depth > kDeepestParentheses) {
                        return std::nullopt;
                    }
                } else if (c == u')') {
                    if (depth == 0) {
                        break;
                    }
                    --depth;
                }
                if (c == u'\\' && at + 1 < text_.size() && isAsciiPunctuation(text_.at(at + 1))) {
                    ++at;
                }
                destination += text_.at(at);
                ++at;
            }
            if (depth != 0) {
                return std::nullopt;
            }
        }
        const qsizetype afterDestination = at;
        skipSpaces(at);
        if (at < text_.size() && at > afterDestination) {
            const QChar open = text_.at(at);
            const QChar close = open == u'(' ? QChar(u')') : open;
            if (open == u'"' || open == u'\'' || open == u'(') {
                qsizetype end = at + 1;
                while (end < text_.size() && text_.at(end) != close) {
                    if (end - at > kLongestLinkPart) {
                        return std::nullopt;
                    }
                    if (text_.at(end) == u'\\') {
                        ++end;
                    }
                    ++end;
                }
                if (end >= text_.size()) {
                    return std::nullopt;
                }
                at = end + 1;
                skipSpaces(at);
            }
        }
        if (at >= text_.size() || text_.at(at) != u')') {
            return std::nullopt;
        }
        position_ = at + 1;
        return destination;
    }

    // "<scheme:address>": a link shown as its address; any other "<" is literal.
    void readAutolink() {
        qsizetype at = position_ + 1;
        const qsizetype schemeStart = at;
        while (at < text_.size() && at - schemeStart <= 32) {
            const QChar c = text_.at(at);
            const bool first = at == schemeStart;
            if (c.isLetter() && c.unicode() < 128) {
                ++at;
            } else if (!first && c.unicode() < 128 &&
                       (c.isDigit() || c == u'+' || c == u'.' || c == u'-')) {
                ++at;
            } else {
                break;
            }
        }
        const qsizetype schemeLength = at - schemeStart;
        if (schemeLength >= 2 && schemeLength <= 32 && at < text_.size() && text_.at(at) == u':') {
            qsizetype end = at + 1;
            while (end < text_.size() && end - at <= kLongestLinkPart) {
                const QChar c = text_.at(end);
                if (c == u'>' || c == u'<' || c.isSpace() || c.category() == QChar::Other_Control) {
                    break;
                }
                ++end;
            }
            if (end < text_.size() && text_.at(end) == u'>') {
                const QString address = text_.mid(schemeStart, end - schemeStart);
                const QUrl url(address, QUrl::TolerantMode);
                Piece open{Piece::Kind::openLink, {}, {}};
                if (InlineMarkdown::isOpenable(url)) {
                    open.link = url;
                }
                pieces_.push_back(open);
                addText(address);
                pieces_.push_back({Piece::Kind::closeLink, {}, {}});
                position_ = end + 1;
                return;
            }
        }
        addText(QStringLiteral("<"));
        ++position_;
    }

    // Pairs the delimiter runs read from serial `bottom` on into emphasis, the common way:
    // each closer takes the nearest fitting opener; strong when both sides have two left.
    // A closer that found no opener raises the floor of its kind, so no later closer of
    // that kind searches the same stretch again and the pairing stays linear.
    void processEmphasis(int bottom) {
        auto first = delimiters_.end();
        while (first != delimiters_.begin() && std::prev(first)->serial >= bottom) {
            --first;
        }
        // Floors by character ("*", "_"), closer length modulo 3 and whether it can open.
        std::array<int, 12> floors;
        floors.fill(bottom);
        auto kind = [](const Delimiter& d) {
            return std::size_t((d.character == u'*' ? 0 : 6) + (d.originalLength % 3) * 2 +
                               (d.canOpen ? 1 : 0));
        };
        auto closer = first;
        while (closer != delimiters_.end()) {
            if (!closer->canClose) {
                ++closer;
                continue;
            }
            const int floor = floors[kind(*closer)];
            auto opener = closer;
            bool found = false;
            while (opener != delimiters_.begin() && std::prev(opener)->serial >= floor) {
                --opener;
                if (opener->canOpen && opener->character == closer->character) {
                    const bool oddMatch =
                        (closer->canOpen || opener->canClose) && closer->originalLength % 3 != 0 &&
                        (opener->originalLength + closer->originalLength) % 3 == 0;
                    if (!oddMatch) {
                        found = true;
                        break;
                    }
                }
            }
            if (found) {
                closer = insertEmphasis(opener, closer);
                continue;
            }
            floors[kind(*closer)] = closer->serial;
            closer = closer->canOpen ? std::next(closer) : delimiters_.erase(closer);
        }
        while (!delimiters_.empty() && delimiters_.back().serial >= bottom) {
            delimiters_.pop_back();
        }
    }

    Delimiters::iterator insertEmphasis(Delimiters::iterator opener, Delimiters::iterator closer) {
        const int used = opener->length >= 2 && closer->length >= 2 ? 2 : 1;
        opener->length -= used;
        closer->length -= used;
        opener->piece->text.chop(used);
        closer->piece->text.chop(used);
        const bool strong = used == 2;
        pieces_.insert(std::next(opener->piece),
                       {strong ? Piece::Kind::openStrong : Piece::Kind::openEmphasis, {}, {}});
        pieces_.insert(closer->piece,
                       {strong ? Piece::Kind::closeStrong : Piece::Kind::closeEmphasis, {}, {}});
        // Runs between the pair can no longer pair across it.
        delimiters_.erase(std::next(opener), closer);
        if (opener->length == 0) {
            delimiters_.erase(opener);
        }
        if (closer->length == 0) {
            return delimiters_.erase(closer);
        }
        return closer;
    }

    const QString& text_;
    qsizetype position_ = 0;
    Pieces pieces_;
    Delimiters delimiters_;
    std::vector<Bracket> brackets_;
    int nextSerial_ = 0;
    // Start positions of the backtick runs by length; `next` only moves forward, as reading
    // does.
    struct BacktickRuns {
        std::vector<qsizetype> starts;
        std::size_t next = 0;
    };
    std::map<qsizetype, BacktickRuns> backtickRuns_;
    bool backticksListed_ = false;
};

}  // namespace

namespace InlineMarkdown {

bool isOpenable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

std::vector<InlineRun> parse(const QString& text) {
    const Pieces pieces = Parser(text).run();
    std::vector<InlineRun> runs;
    int strong = 0;
    int emphasis = 0;
    std::vector<QUrl> links;
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
            case Piece::Kind::openStrong:
                ++strong;
                continue;
            case Piece::Kind::closeStrong:
                --strong;
                continue;
            case Piece::Kind::openEmphasis:
                ++emphasis;
                continue;
            case Piece::Kind::closeEmphasis:
                --emphasis;
                continue;
            case Piece::Kind::openLink:
                links.push_back(piece.link);
                continue;
            case Piece::Kind::closeLink:
                links.pop_back();
                continue;
            case Piece::Kind::text:
            case Piece::Kind::code:
                break;
        }
        if (piece.text.isEmpty()) {
            continue;
        }
        InlineRun run{piece.text, strong > 0, emphasis > 0, piece.kind == Piece::Kind::code,
                      links.empty() ? QUrl() : links.back()};
        if (!runs.empty()) {
            InlineRun& last = runs.back();
            if (last.strong == run.strong && last.emphasis == run.emphasis &&
                last.code == run.code && last.link == run.link) {
                last.text += run.text;
                continue;
            }
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

QString richText(const std::vector<InlineRun>& runs, const QColor& linkColor,
                 const QColor& codeFill) {
    const QString mono = fixedWidthFont().family();
    const QString fill = QStringLiteral("rgba(%1, %2, %3, %4)")
                             .arg(codeFill.red())
                             .arg(codeFill.green())
                             .arg(codeFill.blue())
                             .arg(codeFill.alpha());
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap;\">");
    for (const InlineRun& run : runs) {
        QString piece = run.text.toHtmlEscaped();
        if (run.code) {
            piece = QStringLiteral(
                        "<span style=\"font-family: '%1'; background-color: %2;\">%3"
                        "</span>")
                        .arg(mono.toHtmlEscaped(), fill, piece);
        }
        if (run.emphasis) {
            piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        }
        if (run.strong) {
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        }
        if (!run.link.isEmpty()) {
            piece = QStringLiteral("<a href=\"%1\" style=\"color: %2;\">%3</a>")
                        .arg(run.link.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                             linkColor.name(QColor::HexRgb), piece);
        }
        html += piece;
    }
    html += QStringLiteral("</span>");
    return html;
}

QString plainText(const std::vector<InlineRun>& runs) {
    QString text;
    for (const InlineRun& run : runs) {
        text += run.text;
    }
    return text;
}

}  // namespace InlineMarkdown

}  // namespace lumora::ui
