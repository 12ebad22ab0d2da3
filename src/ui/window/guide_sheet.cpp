#include "ui/window/guide_sheet.h"

#include "document/session/document_session.h"
#include "look/theme.h"
#include "ui/panes/deck_look.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lumora {

const std::vector<GuideEntry>& GuideSheet::entries() {
    static const std::vector<GuideEntry> list{
        {QStringLiteral("square.stack"), QStringLiteral("Slides no roteiro"),
         QStringLiteral("A coluna da esquerda é a ordem da sua fala. ↑ e ↓ selecionam o slide "
                        "anterior ou seguinte, mesmo com o roteiro recolhido; dentro de um campo "
                        "de texto, movem o cursor. Arraste para reordenar, use o botão Novo slide "
                        "para escolher um ponto de partida e o menu do botão direito para "
                        "duplicar ou remover.")},
        {QStringLiteral("plus.circle"), QStringLiteral("Conteúdo em blocos"),
         QStringLiteral("Cada slide é feito de blocos: título, texto, lista, citação, imagem, "
                        "tabela e diagrama. Adicione pelo botão Adicionar conteúdo e edite direto "
                        "no painel. Enter em uma lista cria o próximo item.")},
        {QStringLiteral("wand.and.stars"), QStringLiteral("Aparência sem ajustes"),
         QStringLiteral("Escolha entre Abertura, Divisor, Conteúdo, Destaque e Citação — ou deixe "
                        "em Automático e o Lumora decide pelo conteúdo do slide.")},
        {QStringLiteral("paintpalette"), QStringLiteral("Uma cor. Todo o tema."),
         QStringLiteral("O botão Tema muda títulos, brilho, cards, pontos e diagramas de uma vez. "
                        "Em Detalhes, um slide pode ter a sua própria cor.")},
        {QStringLiteral("bold"), QStringLiteral("Destaques no texto"),
         QStringLiteral("Selecione uma palavra e use Ctrl+B para negrito ou Ctrl+I para itálico. "
                        "Os mesmos botões aparecem no canto de cada bloco de texto.")},
        {QStringLiteral("text.bubble"), QStringLiteral("Notas só suas"),
         QStringLiteral("Cada slide tem um campo de notas no fim do painel. Elas aparecem na sua "
                        "tela durante a apresentação e nunca nas exportações.")},
        {QStringLiteral("play.rectangle"), QStringLiteral("No palco"),
         QStringLiteral("Ctrl+↩ apresenta e encerra. Setas ou clique avançam; Esc encerra; X "
                        "troca a tela da apresentação com a sua. O ícone de monitor escolhe a "
                        "tela de saída.")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("Levar embora"),
         QStringLiteral("PDF preserva a aparência exata, página por página. O HTML portátil é um "
                        "arquivo único, com fontes e imagens dentro, que abre offline em qualquer "
                        "navegador. O vídeo MP4 é a única saída que leva os efeitos de tela.")},
        {QStringLiteral("chevron.left.forwardslash.chevron.right"),
         QStringLiteral("Markdown, se você quiser"),
         QStringLiteral("O arquivo continua sendo Markdown, compatível com o Tablio. A aba "
                        "Markdown mostra a fonte para quem quiser mexer — e nada do que veio de "
                        "outro programa é reescrito sem a sua ordem.")},
    };
    return list;
}

GuideSheet::GuideSheet(DocumentSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setWindowTitle(QStringLiteral("Guia"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(620, 650);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(20);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(5);
    auto* title = new QLabel(QStringLiteral("Você escreve. O tema cuida do resto."));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() + 6);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto* subtitle = new QLabel(QStringLiteral("Um guia rápido do editor."));
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles);
    header->addStretch(1);
    done_ = new QPushButton(QStringLiteral("Concluir"));
    done_->setDefault(true);
    done_->setAutoDefault(true);
    connect(done_, &QPushButton::clicked, this, &QDialog::accept);
    header->addWidget(done_);
    layout->addLayout(header);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 8, 0);
    rows->setSpacing(18);
    for (const GuideEntry& entry : entries()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        auto* tile = new QLabel;
        tile->setFixedSize(30, 30);
        tile->setAlignment(Qt::AlignCenter);
        tile->setProperty("symbol", entry.symbol);
        tiles_.push_back(tile);
        row->addWidget(tile, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto* heading = new QLabel(entry.title);
        heading->setTextFormat(Qt::PlainText);
        QFont headingFont = heading->font();
        headingFont.setWeight(QFont::DemiBold);
        heading->setFont(headingFont);
        auto* text = new QLabel(entry.text);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setForegroundRole(QPalette::PlaceholderText);
        texts->addWidget(heading);
        texts->addWidget(text);
        row->addLayout(texts, 1);
        rows->addLayout(row);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { recolor(); });
    watcher_->refreshNow();
}

GuideSheet::~GuideSheet() = default;

void GuideSheet::recolor() {
    accent_ = ui::deckControlAccent(session_.deck());
    QColor fill = accent_;
    fill.setAlphaF(0.5 * 0.18);
    for (QLabel* tile : tiles_) {
        tile->setPixmap(
            SymbolIcons::icon(tile->property("symbol").toString(), accent_).pixmap(18, 18));
        tile->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,%4); border-radius: 8px;")
                                .arg(fill.red())
                                .arg(fill.green())
                                .arg(fill.blue())
                                .arg(fill.alpha()));
    }
}

}  // namespace lumora
