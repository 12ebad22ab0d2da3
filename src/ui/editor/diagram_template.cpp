#include "ui/editor/diagram_template.h"

namespace lumora::ui {

const std::vector<DiagramTemplate>& DiagramTemplate::all() {
    static const std::vector<DiagramTemplate> entries{
        {QUuid::createUuid(), QStringLiteral("Fluxo horizontal"),
         QStringLiteral("flowchart LR\n"
                        "  A[Ideia] --> B[Rascunho]\n"
                        "  B --> C[No palco]")},
        {QUuid::createUuid(), QStringLiteral("Fluxo vertical"),
         QStringLiteral("flowchart TD\n"
                        "  A[Começo] --> B{Decisão}\n"
                        "  B -->|sim| C[Caminho A]\n"
                        "  B -->|não| D[Caminho B]")},
        {QUuid::createUuid(), QStringLiteral("Sequência"),
         QStringLiteral("sequenceDiagram\n"
                        "  Produto->>Engenharia: Proposta\n"
                        "  Engenharia-->>Produto: Estimativa")},
        {QUuid::createUuid(), QStringLiteral("Linha do tempo"),
         QStringLiteral("gantt\n"
                        "  dateFormat YYYY-MM-DD\n"
                        "  title Entregas\n"
                        "  Descoberta :a1, 2026-01-05, 12d\n"
                        "  Construção :after a1, 20d")},
    };
    return entries;
}

}  // namespace lumora::ui
