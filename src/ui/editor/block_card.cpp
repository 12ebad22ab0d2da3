#include "ui/editor/block_card.h"

#include "deck/art_prompt_block.h"
#include "deck/block_kind.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "ui/controls/control_style.h"
#include "ui/controls/editor_field.h"
#include "ui/editor/diagram_template.h"
#include "ui/editor/form_widgets.h"
#include "ui/editor/slide_form.h"
#include "ui/panes/model_watcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

QToolButton* makeKey(const QString& text, const QString& help, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(help);
    button->setAccessibleName(help);
    button->setAutoRaise(true);
    button->setFont(captionFont(TextStyle::caption, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

bool isTextKind(BlockKind kind) {
    switch (kind) {
        case BlockKind::title:
        case BlockKind::heading:
        case BlockKind::paragraph:
        case BlockKind::quote:
        case BlockKind::bullets:
        case BlockKind::numbered:
            return true;
        default:
            return false;
    }
}

}  // namespace

BlockCard::BlockCard(std::shared_ptr<Block> block, const SlideForm& form,
                     std::function<void()> onEditArt, QWidget* parent)
    : QFrame(parent), block_(std::move(block)), form_(form), onEditArt_(std::move(onEditArt)) {
    setObjectName(QStringLiteral("BlockCard"));
    setFrameShape(QFrame::StyledPanel);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(10, 8, 10, 10);
    layout_->setSpacing(6);
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

BlockCard::~BlockCard() = default;

void BlockCard::setOnEditArt(std::function<void()> onEditArt) {
    const bool had = bool(onEditArt_);
    onEditArt_ = std::move(onEditArt);
    if (had != bool(onEditArt_)) {
        refresh();
    }
}

void BlockCard::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    QFrame::enterEvent(event);
}

void BlockCard::leaveEvent(QEvent* event) {
    hovered_ = false;
    QFrame::leaveEvent(event);
}

QString BlockCard::bodySignature() const {
    const BlockKind kind = block_->kind.get();
    QString signature = QString::fromLatin1(RawEnum<BlockKind>::raws[std::size_t(kind)]);
    if (kind == BlockKind::raw && onEditArt_ &&
        ArtPromptBlock::promptIn(block_->text.get()).has_value()) {
        signature += QStringLiteral("+art");
    }
    return signature;
}

void BlockCard::refresh() {
    const QString signature = bodySignature();
    if (signature != builtSignature_) {
        builtSignature_ = signature;
        builtStructure_.clear();
        clearLayout(layout_);
        text_ = nullptr;
        items_.clear();
        cells_.clear();
        language_ = path_ = alt_ = nullptr;
        chooseImage_ = artPreview_ = nullptr;
        bold_ = italic_ = indent_ = outdent_ = nullptr;
        transform_ = templates_ = nullptr;
        transformButton_ = templatesButton_ = nullptr;
        listArea_ = tableArea_ = nullptr;
        tableButtons_.clear();
        buildHeader();
        buildBody();
    }
    const BlockList& blocks = form_.slide->blocks.get();
    const auto at = std::find(blocks.begin(), blocks.end(), block_);
    moveUp_->setEnabled(at != blocks.end() && at != blocks.begin());
    moveDown_->setEnabled(at != blocks.end() && at + 1 != blocks.end());
    if (text_ != nullptr) {
        text_->setText(block_->text.get());
    }
    showModelText(language_, block_->language.get());
    showModelText(path_, block_->imagePath.get());
    showModelText(alt_, block_->imageAlt.get());
    if (artPreview_ != nullptr) {
        artPreview_->setText(ArtPromptBlock::promptIn(block_->text.get()).value_or(QString()));
    }
    if (listArea_ != nullptr) {
        refreshList();
    }
    if (tableArea_ != nullptr) {
        refreshTable();
    }
}

QMenu* BlockCard::templatesMenu() {
    if (templates_ == nullptr && templatesButton_ != nullptr) {
        templates_ = new QMenu(templatesButton_);
        for (const DiagramTemplate& entry : DiagramTemplate::all()) {
            templates_->addAction(entry.name, this, [this, source = entry.source] {
                block_->text.set(source);
                form_.commit(QStringLiteral("Trocar diagrama"));
            });
        }
    }
    return templates_;
}

QMenu* BlockCard::transformMenu() {
    if (transform_ == nullptr && transformButton_ != nullptr) {
        transform_ = new QMenu(transformButton_);
        const BlockKind kind = block_->kind.peek();
        for (BlockKind target : kConvertibleBlockKinds) {
            if (target == kind) {
                continue;
            }
            transform_->addAction(label(target), this, [this, target] {
                block_->convert(target);
                form_.commit(QStringLiteral("Transformar em ") + label(target).toLower());
            });
        }
    }
    return transform_;
}

void BlockCard::buildHeader() {
    const BlockKind kind = block_->kind.peek();
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    kindLabel_ = new QLabel(label(kind).toUpper(), this);
    kindLabel_->setFont(headingFont());
    QPalette palette = kindLabel_->palette();
    palette.setColor(QPalette::WindowText, form_.accent);
    kindLabel_->setPalette(palette);
    row->addWidget(kindLabel_);
    row->addStretch(1);
    if (isTextKind(kind)) {
        bold_ = makeKey(QStringLiteral("B"), QStringLiteral("Negrito"), this);
        italic_ = makeKey(QStringLiteral("I"), QStringLiteral("Itálico"), this);
        QFont italicFont = italic_->font();
        italicFont.setItalic(true);
        italic_->setFont(italicFont);
        // The keys must not take the focus, so the text view keeps its selection.
        bold_->setFocusPolicy(Qt::NoFocus);
        italic_->setFocusPolicy(Qt::NoFocus);
        connect(bold_, &QToolButton::clicked, this, [this] { handle_.wrap(QStringLiteral("**")); });
        connect(italic_, &QToolButton::clicked, this,
                [this] { handle_.wrap(QStringLiteral("*")); });
        row->addWidget(bold_);
        row->addWidget(italic_);
    }
    // The menus are made when first opened: most cards are never transformed.
    if (kind == BlockKind::mermaid) {
        templatesButton_ = makeKey(QStringLiteral("Modelos"), QStringLiteral("Modelos"), this);
        connect(templatesButton_, &QToolButton::clicked, this, [this] {
            templatesButton_->setMenu(templatesMenu());
            templatesButton_->showMenu();
        });
        row->addWidget(templatesButton_);
    }
    const auto& convertible = kConvertibleBlockKinds;
    if (std::find(convertible.begin(), convertible.end(), kind) != convertible.end()) {
        transformButton_ = makeKey(QStringLiteral("⇄"), QStringLiteral("Transformar em"), this);
        connect(transformButton_, &QToolButton::clicked, this, [this] {
            transformButton_->setMenu(transformMenu());
            transformButton_->showMenu();
        });
        row->addWidget(transformButton_);
    }
    moveUp_ = makeKey(QStringLiteral("↑"), QStringLiteral("Mover para cima"), this);
    moveDown_ = makeKey(QStringLiteral("↓"), QStringLiteral("Mover para baixo"), this);
    duplicate_ = makeKey(QStringLiteral("❐"), QStringLiteral("Duplicar"), this);
    remove_ = makeKey(QStringLiteral("✕"), QStringLiteral("Remover"), this);
    connect(moveUp_, &QToolButton::clicked, this,
            [this] { form_.session.moveBlock(*block_, *form_.slide, -1); });
    connect(moveDown_, &QToolButton::clicked, this,
            [this] { form_.session.moveBlock(*block_, *form_.slide, 1); });
    connect(duplicate_, &QToolButton::clicked, this,
            [this] { form_.session.duplicateBlock(*block_, *form_.slide); });
    connect(remove_, &QToolButton::clicked, this, [this] {
        // The card goes with its block: keep both alive until the click returns.
        const auto keep = block_;
        form_.session.removeBlock(*keep, *form_.slide);
    });
    for (QToolButton* button : {moveUp_, moveDown_, duplicate_, remove_}) {
        row->addWidget(button);
    }
    layout_->addLayout(row);
}

}  // namespace lumora::ui
