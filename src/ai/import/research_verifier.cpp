#include "ai/import/research_verifier.h"

#include "ai/import/host_policy.h"
#include "base/text.h"
#include "platform/ai_error.h"
#include "platform/qstring_text.h"

namespace lumora {

using Outcome = AIResearchCheck::Outcome;

QString AIResearchCheck::message() const {
    switch (outcome) {
        case Outcome::confirmed:
            return title + QStringLiteral(": ") +
                   countText(total, QStringLiteral("trecho conferido"),
                             QStringLiteral("trechos conferidos")) +
                   QStringLiteral(" na página.");
        case Outcome::partial:
            return title +
                   QStringLiteral(": %1 de %2 trechos encontrados na página; confira os demais.")
                       .arg(found)
                       .arg(total);
        case Outcome::missing:
            return title + QStringLiteral(
                               ": a página foi lida, mas os trechos citados não foram "
                               "encontrados nela.");
        case Outcome::unreachable:
            return title + QStringLiteral(": não foi possível abrir a página para conferir.");
        case Outcome::withoutAddress:
            return title + QStringLiteral(": sem endereço para conferir.");
    }
    return title;
}

namespace AIResearchVerifier {

namespace {

constexpr qsizetype kMinPageCharacters = 400;
constexpr std::size_t kExcerptCharacters = 60;
constexpr std::size_t kMinExcerptCharacters = 12;

struct Measure {
    Outcome outcome;
    int found;
    int total;
};

Measure measure(const AISource& source, const URLSourceImporter::Options& options) {
    const int parts = int(source.parts.size());
    if (!source.origin) {
        return {Outcome::withoutAddress, 0, parts};
    }
    QUrl url;
    try {
        url = URLSourceImporter::normalize(*source.origin);
    } catch (const AIError&) {
        return {Outcome::withoutAddress, 0, parts};
    }
    if (options.admits && !options.admits(url)) {
        return {Outcome::withoutAddress, 0, parts};
    }
    QString page;
    try {
        page = URLSourceImporter::fullText(url, options);
    } catch (const AIError&) {
        return {Outcome::unreachable, 0, parts};
    }
    if (characterCount(page) < kMinPageCharacters) {
        return {Outcome::unreachable, 0, parts};
    }
    if (parts == 0) {
        return {Outcome::withoutAddress, 0, 0};
    }
    const auto [found, examined] = match(flatten(page), source.parts);
    if (examined == 0) {
        return {Outcome::withoutAddress, 0, parts};
    }
    if (found == examined) {
        return {Outcome::confirmed, found, examined};
    }
    return {found == 0 ? Outcome::missing : Outcome::partial, found, examined};
}

}  // namespace

QString flatten(const QString& text) {
    std::string utf8 = text.toStdString();
    std::erase_if(utf8, [](char c) {
        return c == '#' || c == '*' || c == '_' || c == '`' || c == '~' || c == '>' || c == '[' ||
               c == ']' || c == '(' || c == ')';
    });
    const std::string folded = base::text::foldDiacritics(base::text::caseFold(utf8));
    return whitespaceWords(QString::fromStdString(folded)).join(u' ');
}

std::pair<int, int> match(const QString& flattenedPage, const std::vector<AISourcePart>& parts) {
    int found = 0;
    int examined = 0;
    for (const AISourcePart& part : parts) {
        const std::string flat = flatten(part.text).toStdString();
        const std::string_view excerpt = base::text::graphemePrefix(flat, kExcerptCharacters);
        if (base::text::graphemeCount(excerpt) < kMinExcerptCharacters) {
            continue;
        }
        ++examined;
        if (flattenedPage.contains(QString::fromUtf8(excerpt.data(), qsizetype(excerpt.size())))) {
            ++found;
        }
    }
    return {found, examined};
}

std::pair<std::vector<AISource>, std::vector<AIResearchCheck>> verify(
    const std::vector<AISource>& sources, URLSourceImporter::Options options) {
    if (!options.admits) {
        options.admits = HostPolicy::publicHostsOnly();
    }
    std::vector<AISource> checked;
    std::vector<AIResearchCheck> checks;
    for (const AISource& source : sources) {
        const Measure result = measure(source, options);
        checks.push_back(
            {source.id, source.title, source.origin, result.outcome, result.found, result.total});
        AISource copy = source;
        if (result.outcome != Outcome::confirmed) {
            copy.warnings << QStringLiteral("Trechos não conferidos na página de origem.");
        }
        checked.push_back(std::move(copy));
    }
    return {std::move(checked), std::move(checks)};
}

}  // namespace AIResearchVerifier

}  // namespace lumora
