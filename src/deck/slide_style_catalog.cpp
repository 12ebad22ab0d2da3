#include "deck/slide_style_catalog.h"

#include <algorithm>
#include <cmath>

#include <QSet>

#include "deck/slide.h"
#include "deck/slide_style_declaration.h"

namespace lumora::SlideStyleCatalog {

using namespace Qt::StringLiterals;
namespace {

Property alignment() {
    return {u"alignment"_s, u"Alinhamento"_s,
            ChoiceControl{{
                {u"left"_s, u"Esquerda"_s, u"sf:text.alignleft"_s},
                {u"center"_s, u"Centro"_s, u"sf:text.aligncenter"_s},
                {u"right"_s, u"Direita"_s, u"sf:text.alignright"_s},
            }}};
}

Property capitalization() {
    return {u"capitalization"_s, u"Caixa"_s,
            ChoiceControl{{
                {u"default"_s, u"Como escrito"_s, u"Aa"_s},
                {u"upper"_s, u"Maiúsculas"_s, u"AA"_s},
                {u"title"_s, u"Título"_s, u"Ab"_s},
            }}};
}

Property number(const QString& key, const QString& label, double lowerBound, double upperBound,
                double step, double neutral, bool removesAtNeutral, const QString& unit = {}) {
    return {key, label,
            NumberControl{lowerBound, upperBound, step, neutral, removesAtNeutral, unit}};
}

Property textScale() {
    return number(u"text-scale"_s, u"Tamanho"_s, 0.5, 2, 0.05, 1, true, u"×"_s);
}
Property lineHeight() {
    return number(u"line-height"_s, u"Entrelinha"_s, 0, 40, 1, 0, false);
}
// Only the header selector keeps a zero kern written: there it overrides a kern the theme
// gives titles, elsewhere zero is the plain text's own spacing.
Property kern(bool removesAtNeutral = true) {
    return number(u"kern"_s, u"Espaçamento"_s, -2, 6, 0.1, 0, removesAtNeutral);
}
Property bulletCharacter() {
    return {u"bullet-character"_s, u"Marcador"_s,
            CharacterControl{{u"•"_s, u"–"_s, u"▸"_s, u"›"_s, u"■"_s, u"✓"_s, u"→"_s}}};
}
Property bulletIndent() {
    return number(u"bullet-indent"_s, u"Recuo"_s, 12, 80, 1, 30, true);
}
Property orderedBulletIndent() {
    return number(u"ordered-bullet-indent"_s, u"Recuo numerado"_s, 20, 100, 1, 36, true);
}
Property margin() {
    return number(u"margin"_s, u"Respiro"_s, 0, 40, 1, 12, true);
}
Property strokeWidth() {
    return number(u"stroke-width"_s, u"Espessura"_s, 1, 10, 0.5, 1, true);
}
Property dimmedOpacity() {
    return number(u"dimmed-opacity"_s, u"Linhas apagadas"_s, 0.05, 0.8, 0.05, 0.25, true);
}

std::vector<Selector> makeCatalogue() {
    using K = BlockKind;
    return {
        {u"header"_s,
         u"Títulos"_s,
         u"Títulos e subtítulos deste slide."_s,
         u"textformat.size.larger"_s,
         {K::title, K::heading},
         {alignment(), capitalization(), textScale(), lineHeight(), kern(false)}},
        {u"header-strong"_s,
         u"Negrito nos títulos"_s,
         u"O trecho em **negrito** de um título."_s,
         u"bold"_s,
         {K::title, K::heading},
         {textScale(), kern()}},
        {u"header-emphasis"_s,
         u"Itálico nos títulos"_s,
         u"O trecho em *itálico* de um título."_s,
         u"italic"_s,
         {K::title, K::heading},
         {textScale(), kern()}},
        {u"text"_s,
         u"Texto"_s,
         u"Os parágrafos deste slide."_s,
         u"text.alignleft"_s,
         {K::paragraph},
         {alignment(), textScale(), lineHeight(), kern()}},
        {u"text-strong"_s,
         u"Negrito no texto"_s,
         u"O trecho em **negrito** do texto."_s,
         u"bold"_s,
         {K::paragraph, K::bullets, K::numbered},
         {textScale(), kern()}},
        {u"text-emphasis"_s,
         u"Itálico no texto"_s,
         u"O trecho em *itálico* do texto."_s,
         u"italic"_s,
         {K::paragraph, K::bullets, K::numbered},
         {textScale(), kern()}},
        {u"list"_s,
         u"Listas"_s,
         u"Listas com marcador e numeradas."_s,
         u"list.bullet"_s,
         {K::bullets, K::numbered},
         {alignment(), textScale(), lineHeight(), kern(), bulletCharacter(), bulletIndent(),
          orderedBulletIndent()}},
        {u"quote"_s,
         u"Citações"_s,
         u"As citações deste slide."_s,
         u"quote.opening"_s,
         {K::quote},
         {alignment(), textScale(), lineHeight(), kern()}},
        {u"table"_s,
         u"Tabelas"_s,
         u"Tamanho do texto e respiro das células."_s,
         u"tablecells"_s,
         {K::table},
         {textScale(), margin()}},
        {u"table-separator"_s,
         u"Linhas da tabela"_s,
         u"A espessura das linhas entre células."_s,
         u"squareshape.split.2x2"_s,
         {K::table},
         {strokeWidth()}},
        {u"code"_s,
         u"Código"_s,
         u"Os blocos de código deste slide."_s,
         u"chevron.left.forwardslash.chevron.right"_s,
         {K::code},
         {textScale(), lineHeight(), dimmedOpacity()}},
    };
}

}  // namespace

std::optional<QString> NumberControl::written(double chosen) const {
    const double value = std::clamp(chosen, lowerBound, upperBound);
    if (removesAtNeutral && std::fabs(value - neutral) < step / 2) {
        return std::nullopt;
    }
    return StyleDeclaration::format(std::round(value / step) * step);
}

const std::vector<Selector>& selectors() {
    // A function-local static is initialised once, thread-safely, on first use.
    static const std::vector<Selector> catalogue = makeCatalogue();
    return catalogue;
}

const Selector* selector(const QString& key) {
    for (const Selector& candidate : selectors()) {
        if (candidate.key == key) {
            return &candidate;
        }
    }
    return nullptr;
}

Available available(const Slide& slide) {
    QSet<QString> usedKeys;
    for (const auto& entry : slide.styles.get()) {
        usedKeys.insert(entry->key.get());
    }
    std::set<BlockKind> kinds;
    for (const auto& block : slide.blocks.get()) {
        kinds.insert(block->kind.get());
    }
    Available result;
    for (const Selector& candidate : selectors()) {
        if (usedKeys.contains(candidate.key)) {
            continue;
        }
        const bool stylesPresentBlock =
            std::any_of(candidate.affects.begin(), candidate.affects.end(),
                        [&](BlockKind kind) { return kinds.contains(kind); });
        (stylesPresentBlock ? result.present : result.others).push_back(candidate);
    }
    return result;
}

}  // namespace lumora::SlideStyleCatalog
