// The kind-specific editors of a block card.
#include "deck/art_prompt_block.h"
#include "deck/slide.h"
#include "document/session/document_session.h"
#include "ui/controls/control_style.h"
#include "ui/controls/editor_field.h"
#include "ui/editor/block_card.h"
#include "ui/editor/form_widgets.h"
#include "ui/editor/slide_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace lumora::ui {

namespace {

constexpr int kIndentStep = 14;
constexpr int kMaxIndent = 6;

QFont monospaced() {
    QFont font = fixedWidthFont();
    font.setPointSizeF(11);
    return font;
}

QFont textFont(BlockKind kind) {
    QFont font;
    switch (kind) {
        case BlockKind::title:
            font.setPointSizeF(15), font.setWeight(QFont::DemiBold);
            break;
        case BlockKind::heading:
            font.setPointSizeF(13), font.setWeight(QFont::DemiBold);
            break;
        case BlockKind::quote:
            font.setPointSizeF(12), font.setItalic(true);
            break;
        default:
            font.setPointSizeF(12);
            break;
    }
    return font;
}

QString placeholder(BlockKind kind) {
    switch (kind) {
        case BlockKind::title:
            return QStringLiteral("Título do slide");
        case BlockKind::heading:
            return QStringLiteral("Subtítulo");
        case BlockKind::paragraph:
            return QStringLiteral("Escreva o texto do slide");
        case BlockKind::quote:
            return QStringLiteral("A citação");
        case BlockKind::code:
            return QStringLiteral("O código");
        case BlockKind::mermaid:
            return QStringLiteral("flowchart LR");
        case BlockKind::raw:
            return QStringLiteral("Markdown avançado");
        default:
            return QString();
    }
}

// Records which list entry had the focus last, for the indent keys.
class FocusSpy : public QObject {
  public:
    FocusSpy(QUuid id, QUuid& target, QObject* parent)
        : QObject(parent), id_(id), target_(target) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            target_ = id_;
        }
        return false;
    }

  private:
    QUuid id_;
    QUuid& target_;
};

}  // namespace

void BlockCard::buildBody() {
    const BlockKind kind = block_->kind.peek();
    switch (kind) {
        case BlockKind::title:
        case BlockKind::heading:
            buildTextEditor(true, true, false);
            break;
        case BlockKind::paragraph:
        case BlockKind::quote:
            buildTextEditor(false, true, false);
            break;
        case BlockKind::bullets:
        case BlockKind::numbered:
            buildList();
            break;
        case BlockKind::table:
            buildTable();
            break;
        case BlockKind::image:
            buildImage();
            break;
        case BlockKind::code: {
            auto* row = new QHBoxLayout;
            row->addWidget(makeCaption(QStringLiteral("Linguagem"), TextStyle::caption,
                                       secondaryText(this), this));
            language_ = new QLineEdit(this);
            language_->setFont(monospaced());
            language_->setPlaceholderText(QStringLiteral("ascii, python, swift…"));
            language_->setAccessibleName(QStringLiteral("Linguagem"));
            connect(language_, &QLineEdit::textEdited, this,
                    [this](const QString& text) { block_->language.set(text); });
            row->addWidget(language_, 1);
            layout_->addLayout(row);
            buildTextEditor(false, false, true);
            break;
        }
        case BlockKind::mermaid:
            buildTextEditor(false, false, true);
            break;
        case BlockKind::raw:
            if (builtSignature_.endsWith(QStringLiteral("+art"))) {
                buildArtPreview();
            } else {
                buildTextEditor(false, false, true);
            }
            break;
        case BlockKind::column:
            layout_->addWidget(makeCaption(
                QStringLiteral("Começa uma coluna: o conteúdo abaixo fica nela até a próxima."),
                TextStyle::caption, tertiaryText(this), this));
            break;
        case BlockKind::columnEnd:
            layout_->addWidget(makeCaption(QStringLiteral("Fecha as colunas."), TextStyle::caption,
                                           tertiaryText(this), this));
            break;
    }
}

void BlockCard::buildTextEditor(bool singleLine, bool styled, bool monospacedText) {
    const BlockKind kind = block_->kind.peek();
    EditorField::Options options;
    options.placeholder = placeholder(kind);
    options.font = monospacedText ? monospaced() : textFont(kind);
    options.color = primaryText(this);
    options.singleLine = singleLine;
    options.minHeight = singleLine ? 0 : 52;
    options.handle = styled ? &handle_ : nullptr;
    options.styled = styled;
    text_ = new EditorField(options, this);
    text_->setAccessibleName(label(kind));
    text_->setText(block_->text.peek());
    text_->onTextEdited = [this](const QString& text) { block_->text.set(text); };
    layout_->addWidget(text_);
}

void BlockCard::buildArtPreview() {
    artPreview_ = new QPushButton(this);
    artPreview_->setToolTip(QStringLiteral("Editar e gerar imagem sugerida"));
    artPreview_->setAccessibleName(QStringLiteral("Editar e gerar imagem sugerida"));
    const QImage placeholderImage(QUrl(artPlaceholderURL()).toLocalFile());
    if (!placeholderImage.isNull()) {
        artPreview_->setIcon(
            QPixmap::fromImage(placeholderImage.scaledToHeight(48, Qt::SmoothTransformation)));
        artPreview_->setIconSize(
            QSize(48 * placeholderImage.width() / std::max(1, placeholderImage.height()), 48));
    }
    artPreview_->setCursor(Qt::PointingHandCursor);
    connect(artPreview_, &QPushButton::clicked, this, [this] {
        if (onEditArt_) {
            onEditArt_();
        }
    });
    layout_->addWidget(artPreview_);
}

void BlockCard::buildImage() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    path_ = new QLineEdit(this);
    path_->setPlaceholderText(QStringLiteral("imagens/foto.png"));
    path_->setAccessibleName(QStringLiteral("Caminho da imagem"));
    alt_ = new QLineEdit(this);
    alt_->setPlaceholderText(QStringLiteral("Descrição da imagem"));
    alt_->setAccessibleName(QStringLiteral("Texto alternativo"));
    grid->addWidget(
        makeCaption(QStringLiteral("Arquivo"), TextStyle::caption, secondaryText(this), this), 0,
        0);
    grid->addWidget(path_, 0, 1);
    grid->addWidget(
        makeCaption(QStringLiteral("Descrição"), TextStyle::caption, secondaryText(this), this), 1,
        0);
    grid->addWidget(alt_, 1, 1);
    layout_->addLayout(grid);
    connect(path_, &QLineEdit::textEdited, this,
            [this](const QString& text) { block_->imagePath.set(text); });
    connect(alt_, &QLineEdit::textEdited, this,
            [this](const QString& text) { block_->imageAlt.set(text); });
    chooseImage_ = new QPushButton(QStringLiteral("Escolher imagem"), this);
    connect(chooseImage_, &QPushButton::clicked, this,
            [this] { form_.session.chooseImage(*block_); });
    layout_->addWidget(chooseImage_, 0, Qt::AlignLeft);
}

// ---- Lists ----

void BlockCard::buildList() {
    listArea_ = new QWidget(this);
    auto* column = new QVBoxLayout(listArea_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    layout_->addWidget(listArea_);
    auto* keys = new QHBoxLayout;
    keys->setSpacing(2);
    outdent_ = new QToolButton(this);
    outdent_->setText(QStringLiteral("⇤"));
    outdent_->setToolTip(QStringLiteral("Diminuir recuo"));
    indent_ = new QToolButton(this);
    indent_->setText(QStringLiteral("⇥"));
    indent_->setToolTip(QStringLiteral("Aumentar recuo"));
    for (QToolButton* key : {outdent_, indent_}) {
        key->setAutoRaise(true);
        key->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(key);
    }
    keys->addStretch(1);
    connect(outdent_, &QToolButton::clicked, this, [this] { indentItem(-1); });
    connect(indent_, &QToolButton::clicked, this, [this] { indentItem(1); });
    layout_->addLayout(keys);
}

EditorField* BlockCard::makeItemField(const std::shared_ptr<ListItem>& item, std::size_t index) {
    EditorField::Options options;
    options.placeholder = QStringLiteral("Item da lista");
    options.font = textFont(BlockKind::paragraph);
    options.color = primaryText(this);
    options.singleLine = true;
    options.handle = &handle_;
    options.styled = true;
    auto* field = new EditorField(options, listArea_);
    field->setAccessibleName(QStringLiteral("Item %1").arg(index + 1));
    field->setText(item->text.peek());
    field->onTextEdited = [item](const QString& text) { item->text.set(text); };
    field->onSubmit = [this, id = item->id] {
        const ListItemList& items = block_->items.peek();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->id == id) {
                addItem(i);
                return;
            }
        }
    };
    field->onDeleteEmpty = [this, id = item->id] {
        const ListItemList& items = block_->items.peek();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->id == id) {
                removeItem(i);
                return;
            }
        }
    };
    field->installEventFilter(new FocusSpy(item->id, focusedItem_, field));
    return field;
}

void BlockCard::refreshList() {
    const ListItemList& items = block_->items.get();
    QString structure;
    for (const auto& item : items) {
        structure += item->id.toString();
    }
    if (structure != builtStructure_) {
        builtStructure_ = structure;
        clearLayout(listArea_->layout());
        items_.clear();
        auto* column = static_cast<QVBoxLayout*>(listArea_->layout());
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Each entry sits in a row whose left margin shows its level.
            auto* row = new QWidget(listArea_);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            EditorField* field = makeItemField(items[i], i);
            field->setParent(row);
            line->addWidget(field);
            column->addWidget(row);
            row->show();
            items_.push_back(field);
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        items_[i]->setText(items[i]->text.get());
        const int indent = std::clamp(items[i]->indent.get(), 0, kMaxIndent);
        items_[i]->parentWidget()->layout()->setContentsMargins(indent * kIndentStep, 0, 0, 0);
    }
}

void BlockCard::addItem(std::size_t after) {
    ListItemList items = block_->items.peek();
    const auto& current = items.at(after);
    const std::optional<bool> done =
        current->done.peek() ? std::optional<bool>(false) : std::nullopt;
    auto item = std::make_shared<ListItem>(QString(), done, current->indent.peek());
    items.insert(items.begin() + std::ptrdiff_t(after) + 1, item);
    block_->items.set(std::move(items));
    form_.commit(QStringLiteral("Adicionar item"));
    refresh();
    if (after + 1 < items_.size()) {
        items_[after + 1]->requestFocus();
    }
}

void BlockCard::removeItem(std::size_t at) {
    ListItemList items = block_->items.peek();
    if (items.size() <= 1 || at >= items.size()) {
        return;
    }
    items.erase(items.begin() + std::ptrdiff_t(at));
    block_->items.set(std::move(items));
    form_.commit(QStringLiteral("Remover item"));
    refresh();
    items_[at == 0 ? 0 : at - 1]->requestFocus();
}

void BlockCard::indentItem(int by) {
    for (const auto& item : block_->items.peek()) {
        if (item->id == focusedItem_) {
            const int indent = std::clamp(item->indent.peek() + by, 0, kMaxIndent);
            if (indent != item->indent.peek()) {
                item->indent.set(indent);
                form_.commit(by > 0 ? QStringLiteral("Aumentar recuo")
                                    : QStringLiteral("Diminuir recuo"));
            }
            return;
        }
    }
}

// ---- Tables ----

void BlockCard::buildTable() {
    tableArea_ = new QWidget(this);
    auto* grid = new QGridLayout(tableArea_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    layout_->addWidget(tableArea_);
    auto* keys = new QHBoxLayout;
    keys->setSpacing(4);
    const std::array<QString, 4> names{QStringLiteral("+ Linha"), QStringLiteral("− Linha"),
                                       QStringLiteral("+ Coluna"), QStringLiteral("− Coluna")};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(names[std::size_t(i)], this);
        button->setFont(captionFont(TextStyle::caption));
        connect(button, &QPushButton::clicked, this, [this, i] { editTable(TableEdit(i)); });
        keys->addWidget(button);
        tableButtons_.push_back(button);
    }
    keys->addStretch(1);
    layout_->addLayout(keys);
}

void BlockCard::refreshTable() {
    const TableRowList& rows = block_->rows.get();
    int columns = 0;
    for (const auto& row : rows) {
        columns = std::max(columns, int(row->cells.get().size()));
    }
    QString structure = QString::number(columns);
    for (const auto& row : rows) {
        structure += row->id.toString();
    }
    if (structure != builtStructure_) {
        builtStructure_ = structure;
        for (const auto& line : cells_) {
            for (QLineEdit* cell : line) {
                cell->hide();
                cell->deleteLater();
            }
        }
        cells_.clear();
        auto* grid = static_cast<QGridLayout*>(tableArea_->layout());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::vector<QLineEdit*> line;
            for (int c = 0; c < columns; ++c) {
                auto* cell = new QLineEdit(tableArea_);
                cell->setAccessibleName(
                    QStringLiteral("Linha %1, coluna %2").arg(r + 1).arg(c + 1));
                if (r == 0) {
                    QFont bold = cell->font();
                    bold.setBold(true);
                    cell->setFont(bold);
                }
                connect(cell, &QLineEdit::textEdited, this,
                        [row = rows[r], c](const QString& text) {
                            QStringList cells = row->cells.peek();
                            while (cells.size() <= c) {
                                cells << QString();
                            }
                            cells[c] = text;
                            row->cells.set(cells);
                        });
                grid->addWidget(cell, int(r), c);
                cell->show();
                line.push_back(cell);
            }
            cells_.push_back(std::move(line));
        }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r]->cells.get();
        for (std::size_t c = 0; c < cells_[r].size(); ++c) {
            showModelText(cells_[r][c], int(c) < cells.size() ? cells[int(c)] : QString());
        }
    }
    tableButtons_[removeRow]->setEnabled(rows.size() > 1);
    tableButtons_[removeColumn]->setEnabled(columns > 1);
}

void BlockCard::editTable(TableEdit edit) {
    TableRowList rows = block_->rows.peek();
    int columns = 0;
    for (const auto& row : rows) {
        columns = std::max(columns, int(row->cells.peek().size()));
    }
    QStringList alignments = block_->tableAlignments.peek();
    switch (edit) {
        case addRow: {
            QStringList empty;
            for (int c = 0; c < std::max(columns, 1); ++c) {
                empty << QString();
            }
            rows.push_back(std::make_shared<TableRow>(empty));
            block_->rows.set(std::move(rows));
            form_.commit(QStringLiteral("Adicionar linha"));
            break;
        }
        case removeRow:
            if (rows.size() <= 1) {
                return;
            }
            rows.pop_back();
            block_->rows.set(std::move(rows));
            form_.commit(QStringLiteral("Remover linha"));
            break;
        case addColumn:
            for (const auto& row : rows) {
                QStringList cells = row->cells.peek();
                while (cells.size() < columns) {
                    cells << QString();
                }
                cells << (row == rows.front() ? QStringLiteral("Coluna") : QString());
                row->cells.set(cells);
            }
            if (!alignments.isEmpty()) {
                while (alignments.size() < columns) {
                    alignments << QStringLiteral("---");
                }
                alignments << QStringLiteral("---");
                block_->tableAlignments.set(alignments);
            }
            block_->rows.set(std::move(rows));
            form_.commit(QStringLiteral("Adicionar coluna"));
            break;
        case removeColumn:
            if (columns <= 1) {
                return;
            }
            for (const auto& row : rows) {
                QStringList cells = row->cells.peek();
                if (cells.size() >= columns) {
                    cells.removeLast();
                    row->cells.set(cells);
                }
            }
            if (alignments.size() >= columns) {
                alignments.removeLast();
                block_->tableAlignments.set(alignments);
            }
            block_->rows.set(std::move(rows));
            form_.commit(QStringLiteral("Remover coluna"));
            break;
    }
}

}  // namespace lumora::ui
