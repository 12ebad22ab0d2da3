#include "deck/block_kind.h"

namespace lumora {

QString label(BlockKind kind) {
    switch (kind) {
        case BlockKind::title:
            return QStringLiteral("Título");
        case BlockKind::heading:
            return QStringLiteral("Subtítulo");
        case BlockKind::paragraph:
            return QStringLiteral("Texto");
        case BlockKind::bullets:
            return QStringLiteral("Lista");
        case BlockKind::numbered:
            return QStringLiteral("Lista numerada");
        case BlockKind::quote:
            return QStringLiteral("Citação");
        case BlockKind::image:
            return QStringLiteral("Imagem");
        case BlockKind::code:
            return QStringLiteral("Código");
        case BlockKind::mermaid:
            return QStringLiteral("Diagrama");
        case BlockKind::table:
            return QStringLiteral("Tabela");
        case BlockKind::column:
            return QStringLiteral("Coluna");
        case BlockKind::columnEnd:
            return QStringLiteral("Fim das colunas");
        case BlockKind::raw:
            return QStringLiteral("Bloco avançado");
    }
    return {};
}

QString symbol(BlockKind kind) {
    switch (kind) {
        case BlockKind::title:
            return QStringLiteral("textformat.size.larger");
        case BlockKind::heading:
            return QStringLiteral("textformat.size");
        case BlockKind::paragraph:
            return QStringLiteral("text.alignleft");
        case BlockKind::bullets:
            return QStringLiteral("list.bullet");
        case BlockKind::numbered:
            return QStringLiteral("list.number");
        case BlockKind::quote:
            return QStringLiteral("quote.opening");
        case BlockKind::image:
            return QStringLiteral("photo");
        case BlockKind::code:
            return QStringLiteral("chevron.left.forwardslash.chevron.right");
        case BlockKind::mermaid:
            return QStringLiteral("point.topleft.down.to.point.bottomright.curvepath");
        case BlockKind::table:
            return QStringLiteral("tablecells");
        case BlockKind::column:
            return QStringLiteral("rectangle.split.2x1");
        case BlockKind::columnEnd:
            return QStringLiteral("rectangle");
        case BlockKind::raw:
            return QStringLiteral("curlybraces");
    }
    return {};
}

}  // namespace lumora
