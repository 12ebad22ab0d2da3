#include "ui/editor/blocks_section.h"

#include "deck/art_prompt_block.h"
#include "deck/block_kind.h"
#include "deck/deck_parser.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "ui/controls/control_style.h"
#include "ui/editor/block_card.h"
#include "ui/editor/form_widgets.h"
#include "ui/editor/slide_editor.h"
#include "ui/editor/slide_form.h"
#include "ui/panes/model_watcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace lumora::ui {

namespace {

std::optional<ArtPromptBlock> pendingPrompt(const Block& block,
                                            const std::vector<ArtPromptBlock>& prompts) {
    for (const ArtPromptBlock& prompt : prompts) {
        if (prompt.id == block.id && !prompt.generatedPath) {
            return prompt;
        }
    }
    return std::nullopt;
}

bool isDiagram(const Block& block) {
    const BlockKind kind = block.kind.peek();
    return kind == BlockKind::mermaid ||
           (kind == BlockKind::code &&
            DeckParser::fenceLanguage(block.language.peek()).toLower() == QStringLiteral("ascii"));
}

}  // namespace

BlocksSection::BlocksSection(const SlideForm& form, SlideEditor& editor, QWidget* parent)
    : QWidget(parent), form_(form), editor_(editor) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    column->addWidget(makeHeading(QStringLiteral("CONTEÚDO"), this));
    empty_ =
        makeCaption(QStringLiteral("Este slide está vazio. Adicione um título ou um texto abaixo."),
                    TextStyle::caption, secondaryText(this), this);
    empty_->setContentsMargins(0, 14, 0, 14);
    column->addWidget(empty_);
    list_ = new QVBoxLayout;
    list_->setSpacing(9);
    column->addLayout(list_);
    notice_ = makeCaption(QString(), TextStyle::caption, secondaryText(this), this);
    notice_->hide();
    column->addWidget(notice_);
    artPrompts_ = makeCaptionButton(QString(), this);
    artPrompts_->setToolTip(
        QStringLiteral("Revisar os comentários ART deste slide e gerar suas imagens."));
    connect(artPrompts_, &QPushButton::clicked, this, [this] { editor_.showArtSheet(); });
    column->addWidget(artPrompts_, 0, Qt::AlignLeft);

    add_ = new FormMenuButton(QStringLiteral("Adicionar conteúdo"), form_.accent, true, this);
    // The menu is made when first opened.
    connect(add_, &QPushButton::clicked, this, [this] {
        add_->setMenu(addMenu());
        add_->showMenu();
    });
    column->addWidget(add_);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

BlocksSection::~BlocksSection() = default;

QMenu* BlocksSection::addMenu() {
    if (menu_ != nullptr) {
        return menu_;
    }
    menu_ = new QMenu(add_);
    menu_->addAction(QStringLiteral("Diagrama ASCII…"), this,
                     [this] { editor_.showDiagramSheet(AIDiagramRequest::Format::ascii); });
    menu_->addAction(QStringLiteral("Diagrama Mermaid / IA…"), this,
                     [this] { editor_.showDiagramSheet(AIDiagramRequest::Format::mermaid); });
    menu_->addAction(QStringLiteral("Imagem 8-bit / ART…"), this,
                     [this] { editor_.showArtSheet(); });
    menu_->addSeparator();
    for (BlockKind kind : kInsertableBlockKinds) {
        menu_->addAction(label(kind), this,
                         [this, kind] { form_.session.addBlock(kind, *form_.slide, nullptr); });
    }
    return menu_;
}

void BlocksSection::showNotice(const std::optional<QString>& notice) {
    notice_->setText(notice.value_or(QString()));
    notice_->setVisible(notice.has_value());
}

void BlocksSection::refresh() {
    const BlockList& blocks = form_.slide->blocks.get();
    const std::vector<ArtPromptBlock> prompts = form_.slide->artPrompts();
    empty_->setVisible(blocks.empty());
    artPrompts_->setVisible(!prompts.empty());
    artPrompts_->setText(QStringLiteral("✦ Image Prompt Blocks (%1)").arg(prompts.size()));

    // Cards are kept by block id: a card's own state lives while its block stays.
    bool sameOrder = blocks.size() == entries_.size();
    for (std::size_t i = 0; sameOrder && i < blocks.size(); ++i) {
        sameOrder = entries_[i].card->block() == blocks[i];
    }
    if (!sameOrder) {
        std::map<const Block*, Entry> kept;
        for (Entry& entry : entries_) {
            list_->removeWidget(entry.widget);
            kept.emplace(entry.card->block().get(), entry);
        }
        entries_.clear();
        for (const auto& block : blocks) {
            if (auto found = kept.find(block.get()); found != kept.end()) {
                entries_.push_back(found->second);
                kept.erase(found);
            } else {
                Entry entry;
                entry.widget = new QWidget(this);
                auto* stack = new QVBoxLayout(entry.widget);
                stack->setContentsMargins(0, 0, 0, 0);
                stack->setSpacing(5);
                entry.card = new BlockCard(block, form_, {}, entry.widget);
                stack->addWidget(entry.card);
                entries_.push_back(entry);
            }
            list_->addWidget(entries_.back().widget);
        }
        for (auto& [block, entry] : kept) {
            entry.widget->hide();
            entry.widget->deleteLater();
        }
    }
    for (Entry& entry : entries_) {
        const auto prompt = pendingPrompt(*entry.card->block(), prompts);
        std::function<void()> onEditArt;
        if (prompt) {
            onEditArt = [this, block = entry.card->block(), entry = *prompt] {
                editor_.editArt(block, entry);
            };
        }
        entry.card->setOnEditArt(onEditArt);
        updateActions(entry, prompts);
    }
}

void BlocksSection::updateActions(Entry& entry, const std::vector<ArtPromptBlock>& prompts) {
    const std::shared_ptr<Block>& block = entry.card->block();
    const auto prompt = pendingPrompt(*block, prompts);
    QString key;
    if (prompt) {
        key = QStringLiteral("art:") + prompt->fingerprint;
    } else if (block->kind.get() == BlockKind::image) {
        key = QStringLiteral("image");
    } else if ((void)block->language.get(), isDiagram(*block)) {
        key = QStringLiteral("diagram");
    }
    if (key == entry.actionsKey) {
        return;
    }
    entry.actionsKey = key;
    if (entry.actionRow != nullptr) {
        entry.actionRow->hide();
        entry.actionRow->deleteLater();
        entry.actionRow = nullptr;
    }
    entry.actions.clear();
    if (key.isEmpty()) {
        return;
    }
    auto* row = new QWidget(entry.widget);
    entry.actionRow = row;
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    const auto add = [&](const QString& text, std::function<void()> action) {
        QPushButton* button = makeCaptionButton(text, row);
        connect(button, &QPushButton::clicked, this, std::move(action));
        buttons->addWidget(button);
        entry.actions.push_back(button);
    };
    if (prompt) {
        add(QStringLiteral("Editar prompt e gerar imagem…"),
            [this, block, entry = *prompt] { editor_.editArt(block, entry); });
    } else if (key == QStringLiteral("image")) {
        add(QStringLiteral("Editar imagem / transformar em 8-bit…"),
            [this, block] { editor_.editImage(block); });
    } else {
        add(QStringLiteral("Editar diagrama / IA…"), [this, block] { editor_.editDiagram(block); });
        add(QStringLiteral("Converter em imagem…"),
            [this, block] { editor_.convertDiagram(block); });
    }
    buttons->addStretch(1);
    static_cast<QVBoxLayout*>(entry.widget->layout())->addWidget(row);
}

}  // namespace lumora::ui
