#include "ui/creation/material_step.h"

#include "ai/creation/ai_workspace.h"
#include "platform/qstring_text.h"
#include "ui/controls/control_style.h"
#include "ui/creation/creation_style.h"
#include "ui/creation/material_texts.h"
#include "ui/editor/form_widgets.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lumora::ui {

namespace {

QPushButton* makeLinkButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(creationFont(CreationText::callout));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, palette.color(QPalette::Link));
    button->setPalette(palette);
    return button;
}

}  // namespace

AIMaterialStep::AIMaterialStep(AIWorkspace& workspace, std::function<void()> chooseFiles,
                               QWidget* parent)
    : QWidget(parent), workspace_(workspace), chooseFiles_(std::move(chooseFiles)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    column->addWidget(makeText(QStringLiteral("O que você quer transformar em apresentação?"),
                               CreationText::title2, QFont::DemiBold, QColor(), this));
    column->addWidget(makeText(
        QStringLiteral("Cole um texto, importe TXT, Markdown, PDF, PPTX, ODP e páginas salvas em "
                       "HTML, ou traga uma página da web. A leitura acontece neste computador, "
                       "antes de qualquer envio."),
        CreationText::body, QFont::Normal, secondaryText(this), this));

    column->addWidget(
        makePanelEditor(150, 10, QStringLiteral("Texto para usar como material"), &paste_, this));
    connect(paste_, &QPlainTextEdit::textChanged, this,
            [this] { workspace_.pastedText.set(paste_->toPlainText()); });

    auto* buttons = new QHBoxLayout;
    addText_ = new QPushButton(QStringLiteral("Adicionar texto"), this);
    connect(addText_, &QPushButton::clicked, this, [this] { workspace_.addPasted(); });
    import_ = new QPushButton(SymbolIcons::icon(QStringLiteral("doc.badge.plus")),
                              QStringLiteral("Importar arquivos…"), this);
    connect(import_, &QPushButton::clicked, this, [this] {
        if (chooseFiles_) {
            chooseFiles_();
        }
    });
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(60, 8);
    cancelReading_ = new QPushButton(QStringLiteral("Cancelar leitura"), this);
    connect(cancelReading_, &QPushButton::clicked, this, [this] { cancelReading(); });
    buttons->addWidget(addText_);
    buttons->addWidget(import_);
    buttons->addWidget(progress_);
    buttons->addWidget(cancelReading_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto* pageRow = new QHBoxLayout;
    page_ = new QLineEdit(this);
    page_->setPlaceholderText(QStringLiteral("Endereço de uma página"));
    page_->setClearButtonEnabled(false);
    // Return here adds the page; the window's default button must not take it too.
    page_->setProperty("handlesReturn", true);
    connect(page_, &QLineEdit::textEdited, this,
            [this](const QString& text) { workspace_.pageAddress.set(text); });
    connect(page_, &QLineEdit::returnPressed, this, [this] { workspace_.addPage(); });
    addPage_ = new QPushButton(QStringLiteral("Adicionar página"), this);
    connect(addPage_, &QPushButton::clicked, this, [this] { workspace_.addPage(); });
    pageRow->addWidget(page_, 1);
    pageRow->addWidget(addPage_);
    column->addLayout(pageRow);

    column->addWidget(makeText(QStringLiteral("A página é lida neste computador, desconectada: "
                                              "seus cookies e logins não são usados. Só o texto "
                                              "é importado."),
                               CreationText::caption, QFont::Normal, secondaryText(this), this));

    list_ = new QWidget(this);
    auto* listColumn = new QVBoxLayout(list_);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(16);
    listColumn->addWidget(makeDivider(Qt::Horizontal, list_));
    auto* header = new QHBoxLayout;
    header->addWidget(makeText(QStringLiteral("Material incluído"), CreationText::headline,
                               QFont::DemiBold, QColor(), list_),
                      1);
    total_ = makeLine(QString(), CreationText::caption, QFont::Normal, secondaryText(this), list_);
    header->addWidget(total_);
    listColumn->addLayout(header);
    cardsLayout_ = new QVBoxLayout;
    cardsLayout_->setContentsMargins(0, 0, 0, 0);
    cardsLayout_->setSpacing(16);
    listColumn->addLayout(cardsLayout_);
    column->addWidget(list_);

    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

AIMaterialStep::~AIMaterialStep() = default;

void AIMaterialStep::refresh() {
    const bool locked = workspace_.locked();
    const bool importing = workspace_.importing.get();
    const QString pasted = workspace_.pastedText.get();
    const QString address = workspace_.pageAddress.get();

    showEditorText(paste_, pasted);
    showFieldText(page_, address);
    paste_->setReadOnly(locked);
    paste_->parentWidget()->setEnabled(!locked);
    page_->setEnabled(!locked);
    addText_->setEnabled(!trimmedWhitespaceAndNewlines(pasted).isEmpty() && !locked);
    addPage_->setEnabled(!trimmedWhitespaceAndNewlines(address).isEmpty() && !locked);
    import_->setEnabled(!locked);
    progress_->setVisible(importing);
    cancelReading_->setVisible(importing);

    const std::vector<AISource>& sources = workspace_.sources.get();
    list_->setVisible(!sources.empty());
    total_->setText(materialTotal(workspace_.characterCount()));
    if (sources != shownSources_ || expanded_ != shownExpanded_) {
        rebuildCards(sources);
    }
    for (const Card& card : cards_) {
        card.remove->setEnabled(!locked);
    }
}

void AIMaterialStep::rebuildCards(const std::vector<AISource>& sources) {
    clearLayout(cardsLayout_);
    cards_.clear();
    shownSources_ = sources;
    shownExpanded_ = expanded_;
    for (const AISource& source : sources) {
        cards_.push_back(makeCard(source));
        cardsLayout_->addWidget(cards_.back().frame);
    }
}

AIMaterialStep::Card AIMaterialStep::makeCard(const AISource& source) {
    Card card;
    card.id = source.id;
    card.frame = new RoundedPanel(0.22, false, this);
    auto* column = new QVBoxLayout(card.frame);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* row = new QHBoxLayout;
    card.symbolName = sourceSymbol(source.kind);
    card.symbol = SymbolIcons::label(card.symbolName, secondaryText(this), 16, card.frame);
    row->addWidget(card.symbol);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    card.title = makeText(source.title, CreationText::callout, QFont::Medium, QColor(), card.frame);
    card.summary = makeText(sourceSummary(source), CreationText::caption, QFont::Normal,
                            secondaryText(this), card.frame);
    texts->addWidget(card.title);
    texts->addWidget(card.summary);
    row->addLayout(texts, 1);

    const bool unfolded = expanded_.contains(source.id);
    card.toggle = makeLinkButton(card.frame);
    card.toggle->setText(unfolded ? QStringLiteral("Recolher") : QStringLiteral("Conferir"));
    const QString id = source.id;
    connect(card.toggle, &QPushButton::clicked, this, [this, id] {
        QMetaObject::invokeMethod(
            this, [this, id] { toggleExpanded(id); }, Qt::QueuedConnection);
    });
    row->addWidget(card.toggle);
    card.remove = new QPushButton(card.frame);
    card.remove->setFlat(true);
    card.remove->setIcon(SymbolIcons::icon(QStringLiteral("xmark.circle"), secondaryText(this)));
    card.remove->setToolTip(QStringLiteral("Remover material"));
    card.remove->setAccessibleName(QStringLiteral("Remover material"));
    connect(card.remove, &QPushButton::clicked, this, [this, id] {
        QMetaObject::invokeMethod(
            this, [this, id] { removeSource(id); }, Qt::QueuedConnection);
    });
    row->addWidget(card.remove);
    column->addLayout(row);

    if (unfolded) {
        for (const AISourcePart& part : source.parts) {
            auto* location = makeText(part.location, CreationText::caption, QFont::DemiBold,
                                      QColor(), card.frame);
            auto* text =
                makeText(part.text, CreationText::caption, QFont::Normal, QColor(), card.frame);
            text->setTextInteractionFlags(Qt::TextSelectableByMouse);
            column->addWidget(location);
            column->addWidget(text);
            card.details.push_back(location);
            card.details.push_back(text);
        }
        for (const QString& warning : source.warnings) {
            auto* label =
                makeText(warning, CreationText::caption, QFont::Normal, systemOrange(), card.frame);
            column->addWidget(label);
            card.details.push_back(label);
        }
    } else if (!source.warnings.isEmpty()) {
        card.warningCount = makeText(foldedWarnings(source.warnings.size()), CreationText::caption,
                                     QFont::Normal, secondaryText(this), card.frame);
        column->addWidget(card.warningCount);
    }
    return card;
}

void AIMaterialStep::toggleExpanded(const QString& id) {
    if (!expanded_.remove(id)) {
        expanded_.insert(id);
    }
    watcher_->refreshNow();
}

void AIMaterialStep::removeSource(const QString& id) {
    std::vector<AISource> sources = workspace_.sources.peek();
    std::erase_if(sources, [&id](const AISource& source) { return source.id == id; });
    workspace_.sources.set(std::move(sources));
}

void AIMaterialStep::cancelReading() {
    if (workspace_.task) {
        workspace_.task->cancel();
    }
    if (workspace_.importTask) {
        workspace_.importTask->cancel();
    }
}

}  // namespace lumora::ui
