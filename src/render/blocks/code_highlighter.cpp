#include "render/blocks/code_highlighter.h"

#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>

namespace lumora::NativeCodeHighlighter {
namespace {

struct Language {
    QSet<QString> keywords;
    QString commentMarker;
};

QSet<QString> words(std::initializer_list<const char*> list) {
    QSet<QString> set;
    for (const char* word : list) {
        set.insert(QString::fromUtf8(word));
    }
    return set;
}

QHash<QString, Language> buildTable() {
    const QSet<QString> base =
        words({"if",      "else",  "for",      "while",  "do",     "switch", "case",
               "default", "break", "continue", "return", "struct", "enum",   "union",
               "typedef", "const", "static",   "void",   "sizeof", "goto"});
    const QSet<QString> script =
        words({"function", "var",   "let",    "const",   "class",     "extends", "new",
               "this",     "super", "import", "export",  "from",      "async",   "await",
               "yield",    "try",   "catch",  "finally", "throw",     "typeof",  "instanceof",
               "delete",   "in",    "of",     "null",    "undefined", "true",    "false"});
    const QSet<QString> typedScript =
        words({"interface", "type", "implements", "public", "private", "protected", "readonly",
               "namespace", "declare", "as", "satisfies"});
    const QSet<QString> classLanguage =
        words({"class",     "interface",    "extends",    "implements", "public",  "private",
               "protected", "new",          "this",       "super",      "package", "import",
               "try",       "catch",        "finally",    "throw",      "throws",  "final",
               "abstract",  "synchronized", "instanceof", "null",       "true",    "false"});
    const QSet<QString> go =
        words({"func", "package", "import", "go", "defer", "chan", "select", "map", "range", "type",
               "interface", "nil", "true", "false", "var"});
    const QSet<QString> swift = words({"func",     "let",       "var",
                                       "if",       "else",      "guard",
                                       "for",      "in",        "while",
                                       "repeat",   "switch",    "case",
                                       "default",  "break",     "continue",
                                       "return",   "struct",    "class",
                                       "enum",     "protocol",  "extension",
                                       "init",     "deinit",    "self",
                                       "Self",     "super",     "import",
                                       "throws",   "throw",     "try",
                                       "catch",    "do",        "defer",
                                       "async",    "await",     "where",
                                       "as",       "is",        "nil",
                                       "true",     "false",     "public",
                                       "private",  "internal",  "fileprivate",
                                       "open",     "static",    "final",
                                       "lazy",     "weak",      "unowned",
                                       "mutating", "some",      "any",
                                       "actor",    "typealias", "associatedtype",
                                       "inout",    "subscript", "operator"});
    const QSet<QString> rust =
        words({"fn",     "let",   "mut",  "const", "static", "struct", "enum", "trait", "impl",
               "for",    "in",    "if",   "else",  "match",  "while",  "loop", "break", "continue",
               "return", "use",   "mod",  "pub",   "crate",  "self",   "Self", "super", "where",
               "async",  "await", "move", "ref",   "dyn",    "unsafe", "true", "false"});
    const QSet<QString> style = words(
        {"import", "media", "supports", "keyframes", "charset", "include", "mixin", "extend"});
    const QSet<QString> json = words({"true", "false", "null"});
    const QSet<QString> python =
        words({"def",   "class",    "if",     "elif",     "else",    "for",   "while",  "in",
               "is",    "not",      "and",    "or",       "return",  "yield", "import", "from",
               "as",    "with",     "try",    "except",   "finally", "raise", "lambda", "pass",
               "break", "continue", "global", "nonlocal", "assert",  "del",   "async",  "await",
               "None",  "True",     "False",  "self"});
    const QSet<QString> ruby = words(
        {"def",     "class",         "module",      "if",          "elsif", "else",   "unless",
         "case",    "when",          "while",       "until",       "for",   "in",     "do",
         "end",     "begin",         "rescue",      "ensure",      "raise", "return", "yield",
         "require", "attr_accessor", "attr_reader", "attr_writer", "self",  "nil",    "true",
         "false",   "puts",          "lambda",      "proc"});
    const QSet<QString> shell =
        words({"if",    "then",   "else", "elif", "fi",       "for",    "while",
               "do",    "done",   "case", "esac", "function", "return", "export",
               "local", "source", "echo", "cd",   "set",      "unset",  "in"});
    const QSet<QString> yaml = words({"true", "false", "null", "yes", "no"});
    const QSet<QString> sql =
        words({"select", "from",   "where",  "join",  "left",   "right",  "inner",  "outer",
               "on",     "group",  "by",     "order", "having", "limit",  "offset", "insert",
               "into",   "values", "update", "set",   "delete", "create", "table",  "drop",
               "alter",  "index",  "as",     "and",   "or",     "not",    "null",   "distinct"});

    QHash<QString, Language> table;
    const auto add = [&table](std::initializer_list<const char*> names, const QSet<QString>& set,
                              const char* marker) {
        for (const char* name : names) {
            table.insert(QString::fromUtf8(name), Language{set, QString::fromUtf8(marker)});
        }
    };
    add({"c", "cpp", "c++", "objectivec", "objc", "m"}, base, "//");
    add({"javascript", "js", "jsx", "node"}, base + script, "//");
    add({"typescript", "ts", "tsx"}, base + script + typedScript, "//");
    add({"java", "kotlin", "kt", "csharp", "cs", "c#"}, base + classLanguage, "//");
    add({"go", "golang"}, base + go, "//");
    add({"swift"}, swift, "//");
    add({"rust", "rs"}, rust, "//");
    add({"css", "scss", "sass", "less"}, style, "//");
    add({"json", "jsonc"}, json, "//");
    add({"python", "py"}, python, "#");
    add({"ruby", "rb"}, ruby, "#");
    add({"bash", "sh", "shell", "zsh", "console"}, shell, "#");
    add({"yaml", "yml", "toml"}, yaml, "#");
    add({"sql"}, sql, "--");
    return table;
}

const QHash<QString, Language>& languages() {
    static const QHash<QString, Language> table = buildTable();
    return table;
}

// The line's characters (grapheme clusters), as sub-strings.
std::vector<QString> characters(const QString& text) {
    std::vector<QString> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start) {
            result.push_back(text.mid(start, end - start));
        }
        start = end;
    }
    return result;
}

char32_t firstScalar(const QString& character) {
    if (character.isEmpty()) {
        return 0;
    }
    const QChar first = character.at(0);
    if (first.isHighSurrogate() && character.size() > 1) {
        return QChar::surrogateToUcs4(first, character.at(1));
    }
    return first.unicode();
}

bool isNumeric(const QString& character) {
    return QChar::isNumber(firstScalar(character));
}

bool isLetter(const QString& character) {
    return QChar::isLetter(firstScalar(character));
}

}  // namespace

std::vector<Piece> tokens(const QString& text, const QString& language) {
    const auto found = languages().constFind(language.trimmed().toLower());
    if (found == languages().constEnd()) {
        return {Piece{text, Token::plain}};
    }
    const Language& lang = *found;
    const std::vector<QString> chars = characters(text);
    std::vector<Piece> result;
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty()) {
            result.push_back({pending, Token::plain});
            pending.clear();
        }
    };
    const auto join = [&chars](std::size_t from, std::size_t to) {
        QString joined;
        for (std::size_t k = from; k < to; ++k) {
            joined += chars[k];
        }
        return joined;
    };

    std::size_t i = 0;
    qsizetype offset = 0;  // UTF-16 position of chars[i] in text
    while (i < chars.size()) {
        const QString& c = chars[i];
        // A view, not a copy: copying the rest of the line at every character would make a
        // long line cost its length squared.
        if (QStringView(text).mid(offset).startsWith(lang.commentMarker)) {
            flush();
            result.push_back({text.mid(offset), Token::comment});
            return result;
        }
        std::size_t end = i + 1;
        Token token = Token::plain;
        if (c == u"\"" || c == u"'" || c == u"`") {
            while (end < chars.size()) {
                if (chars[end] == c && chars[end - 1] != u"\\") {
                    ++end;
                    break;
                }
                ++end;
            }
            token = Token::literal;
        } else if (isNumeric(c)) {
            while (end < chars.size() &&
                   (isNumeric(chars[end]) || chars[end] == u"." || chars[end] == u"_")) {
                ++end;
            }
            token = Token::number;
        } else if (isLetter(c) || c == u"_" || c == u"@" || c == u"$" || c == u"#") {
            while (end < chars.size() &&
                   (isLetter(chars[end]) || isNumeric(chars[end]) || chars[end] == u"_")) {
                ++end;
            }
            QString word = join(i, end);
            const QString lookup =
                (c == u"@" || c == u"$" || c == u"#") ? word.mid(c.size()) : word;
            if (lang.keywords.contains(lookup)) {
                token = Token::keyword;
            } else if (end < chars.size() && chars[end] == u"(") {
                token = Token::name;
            } else {
                token = Token::plain;
            }
        } else {
            pending += c;
            offset += c.size();
            ++i;
            continue;
        }
        flush();
        const QString piece = join(i, end);
        result.push_back({piece, token});
        offset += piece.size();
        i = end;
    }
    flush();
    return result;
}

}  // namespace lumora::NativeCodeHighlighter
