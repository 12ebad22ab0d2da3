#include "deck/slide_template.h"

#include "deck/list_item.h"
#include "deck/model_id.h"
#include "deck/table_row.h"

namespace lumora {
namespace {

using namespace Qt::StringLiterals;

std::shared_ptr<Block> newBlock(BlockKind kind) {
    return std::make_shared<Block>(kind, newModelId());
}

std::shared_ptr<Block> textBlock(BlockKind kind, const QString& text, int level = 1) {
    auto block = newBlock(kind);
    block->text.set(text);
    block->level.set(level);
    return block;
}

std::shared_ptr<Block> heading(const QString& text) {
    return textBlock(BlockKind::heading, text, 3);
}

std::shared_ptr<Block> bullets(const QStringList& texts) {
    return Block::list(texts, /*numbered=*/false, /*checkable=*/false);
}

const QString quoteStarter = u"Uma frase que vale ser repetida."_s;

}  // namespace

QString label(SlideTemplate slideTemplate) {
    switch (slideTemplate) {
        case SlideTemplate::content:
            return u"Título e texto"_s;
        case SlideTemplate::statement:
            return u"Frase em destaque"_s;
        case SlideTemplate::section:
            return u"Divisor de seção"_s;
        case SlideTemplate::bullets:
            return u"Título e lista"_s;
        case SlideTemplate::numbered:
            return u"Passos numerados"_s;
        case SlideTemplate::quote:
            return u"Citação"_s;
        case SlideTemplate::image:
            return u"Imagem"_s;
        case SlideTemplate::columns:
            return u"Duas colunas"_s;
        case SlideTemplate::diagram:
            return u"Diagrama"_s;
        case SlideTemplate::table:
            return u"Tabela"_s;
        case SlideTemplate::blank:
            break;
    }
    return u"Em branco"_s;
}

QString symbol(SlideTemplate slideTemplate) {
    switch (slideTemplate) {
        case SlideTemplate::content:
            return u"text.alignleft"_s;
        case SlideTemplate::statement:
            return u"rectangle.center.inset.filled"_s;
        case SlideTemplate::section:
            return u"rectangle.split.1x2"_s;
        case SlideTemplate::bullets:
            return u"list.bullet"_s;
        case SlideTemplate::numbered:
            return u"list.number"_s;
        case SlideTemplate::quote:
            return u"quote.opening"_s;
        case SlideTemplate::image:
            return u"photo"_s;
        case SlideTemplate::columns:
            return u"rectangle.split.2x1"_s;
        case SlideTemplate::diagram:
            return u"point.topleft.down.to.point.bottomright.curvepath"_s;
        case SlideTemplate::table:
            return u"tablecells"_s;
        case SlideTemplate::blank:
            break;
    }
    return u"rectangle.dashed"_s;
}

std::shared_ptr<Slide> makeSlide(SlideTemplate slideTemplate) {
    auto slide = std::make_shared<Slide>();
    BlockList blocks;
    switch (slideTemplate) {
        case SlideTemplate::content:
            blocks = {Block::title(u"Uma ideia por slide"_s, 1),
                      textBlock(BlockKind::paragraph, u"Uma frase que sustenta o título."_s)};
            break;
        case SlideTemplate::statement:
            slide->layout.set(SlideLayout::center);
            blocks = {Block::title(u"A frase que fica."_s, 1)};
            break;
        case SlideTemplate::section:
            slide->layout.set(SlideLayout::section);
            blocks = {Block::title(u"Próxima parte"_s, 1)};
            break;
        case SlideTemplate::bullets:
            blocks = {Block::title(u"Três pontos"_s, 1),
                      bullets({u"Primeiro ponto"_s, u"Segundo ponto"_s, u"Terceiro ponto"_s})};
            break;
        case SlideTemplate::numbered:
            blocks = {Block::title(u"Como funciona"_s, 1),
                      Block::list({u"Primeiro passo"_s, u"Segundo passo"_s, u"Terceiro passo"_s},
                                  /*numbered=*/true, /*checkable=*/false)};
            break;
        case SlideTemplate::quote:
            slide->layout.set(SlideLayout::quote);
            blocks = {textBlock(BlockKind::quote, quoteStarter),
                      textBlock(BlockKind::paragraph, u"— Quem disse"_s)};
            break;
        case SlideTemplate::image:
            blocks = {Block::title(u"Mostre, não conte"_s, 1), newBlock(BlockKind::image)};
            break;
        case SlideTemplate::columns:
            // Two column markers and no column end: the group runs to the end of the slide.
            blocks = {Block::title(u"Lado a lado"_s, 1),
                      newBlock(BlockKind::column),
                      heading(u"Esquerda"_s),
                      bullets({u"Um ponto"_s, u"Outro ponto"_s}),
                      newBlock(BlockKind::column),
                      heading(u"Direita"_s),
                      bullets({u"Um ponto"_s, u"Outro ponto"_s})};
            break;
        case SlideTemplate::diagram:
            blocks = {Block::title(u"Ideias conectadas"_s, 1), starterBlock(BlockKind::mermaid)};
            break;
        case SlideTemplate::table:
            blocks = {Block::title(u"Em uma tabela"_s, 1), starterBlock(BlockKind::table)};
            break;
        case SlideTemplate::blank:
            blocks = {Block::title(QString(), 1)};
            break;
    }
    slide->blocks.set(std::move(blocks));
    return slide;
}

std::shared_ptr<Block> starterBlock(BlockKind kind) {
    auto block = newBlock(kind);
    switch (kind) {
        case BlockKind::title:
            block->text.set(u"Novo título"_s);
            break;
        case BlockKind::heading:
            block->text.set(u"Subtítulo"_s);
            block->level.set(3);
            break;
        case BlockKind::paragraph:
            block->text.set(u"Escreva aqui."_s);
            break;
        case BlockKind::bullets:
        case BlockKind::numbered:
            block->items.set({std::make_shared<ListItem>(u"Primeiro ponto"_s),
                              std::make_shared<ListItem>(u"Segundo ponto"_s)});
            break;
        case BlockKind::quote:
            block->text.set(quoteStarter);
            break;
        case BlockKind::code:
            block->language.set(u"swift"_s);
            block->text.set(u"let ideia = \"clara\""_s);
            break;
        case BlockKind::mermaid:
            block->text.set(u"flowchart LR\n  A[Uma ideia] --> B[No palco]"_s);
            break;
        case BlockKind::table:
            block->rows.set({std::make_shared<TableRow>(QStringList{u"Coluna"_s, u"Coluna"_s}),
                             std::make_shared<TableRow>(QStringList{QString(), QString()}),
                             std::make_shared<TableRow>(QStringList{QString(), QString()})});
            break;
        case BlockKind::image:
        case BlockKind::column:
        case BlockKind::columnEnd:
        case BlockKind::raw:
            break;
    }
    return block;
}

}  // namespace lumora
