#include "ui/editor/styles_section.h"

#include "deck/slide.h"
#include "deck/slide_style_catalog.h"
#include "document/session/document_session.h"
#include "ui/controls/control_style.h"
#include "ui/editor/form_widgets.h"
#include "ui/editor/slide_form.h"
#include "ui/editor/slide_style_card.h"
#include "ui/panes/model_watcher.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <map>

namespace lumora::ui {

StylesSection::StylesSection(const SlideForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(9);
    column->addWidget(makeHeading(QStringLiteral("ESTILO DO TEXTO"), this));
    list_ = new QVBoxLayout;
    list_->setSpacing(9);
    column->addLayout(list_);
    add_ = new FormMenuButton(QStringLiteral("Ajustar estilo"), form_.accent, false, this);
    // The menu is filled when opened, from the slide as it is then.
    connect(add_, &QPushButton::clicked, this, [this] {
        add_->setMenu(addMenu());
        add_->showMenu();
    });
    column->addWidget(add_);
    watcher_ = std::make_unique<ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

StylesSection::~StylesSection() = default;

QMenu* StylesSection::addMenu() {
    if (menu_ == nullptr) {
        menu_ = new QMenu(add_);
    }
    const SlideStyleCatalog::Available available = SlideStyleCatalog::available(*form_.slide);
    menu_->clear();
    const auto addSection = [this](const QString& title,
                                   const std::vector<SlideStyleCatalog::Selector>& selectors) {
        if (selectors.empty()) {
            return;
        }
        menu_->addSection(title);
        for (const auto& selector : selectors) {
            QAction* action = menu_->addAction(selector.label, this, [this, selector] {
                MetaList entries = form_.slide->styles.peek();
                entries.push_back(std::make_shared<MetaEntry>(selector.key, QString()));
                form_.slide->styles.set(std::move(entries));
                form_.commit(QStringLiteral("Ajustar estilo: ") + selector.label.toLower());
            });
            action->setToolTip(selector.summary);
        }
    };
    addSection(QStringLiteral("Neste slide"), available.present);
    addSection(QStringLiteral("Outros conteúdos"), available.others);
    menu_->setToolTipsVisible(true);
    return menu_;
}

void StylesSection::refresh() {
    const MetaList& styles = form_.slide->styles.get();
    for (const auto& style : styles) {
        (void)style->key.get();
    }
    for (const auto& block : form_.slide->blocks.get()) {
        (void)block->kind.get();
    }
    const SlideStyleCatalog::Available available = SlideStyleCatalog::available(*form_.slide);
    std::vector<SlideStyleCatalog::Selector> alternatives = available.present;
    alternatives.insert(alternatives.end(), available.others.begin(), available.others.end());

    // Cards follow the entries by id.
    bool same = styles.size() == cards_.size();
    for (std::size_t i = 0; same && i < styles.size(); ++i) {
        same = cards_[i]->style() == styles[i];
    }
    if (!same) {
        std::map<const MetaEntry*, SlideStyleCard*> kept;
        for (SlideStyleCard* card : cards_) {
            list_->removeWidget(card);
            kept.emplace(card->style().get(), card);
        }
        cards_.clear();
        for (const auto& style : styles) {
            SlideStyleCard* card = nullptr;
            if (auto found = kept.find(style.get()); found != kept.end()) {
                card = found->second;
                kept.erase(found);
            } else {
                SlideStyleCard::Options options;
                options.style = style;
                options.accent = form_.accent;
                options.alternatives = alternatives;
                options.session = &form_.session;
                options.onCommit = [this](const QString& action) { form_.commit(action); };
                options.onRemove = [this, id = style->id] {
                    MetaList entries = form_.slide->styles.peek();
                    std::erase_if(entries, [&](const auto& e) { return e->id == id; });
                    form_.slide->styles.set(std::move(entries));
                    form_.commit(QStringLiteral("Remover estilo"));
                };
                card = new SlideStyleCard(std::move(options), this);
            }
            list_->addWidget(card);
            cards_.push_back(card);
        }
        for (auto& [entry, card] : kept) {
            card->hide();
            card->deleteLater();
        }
    }
    for (SlideStyleCard* card : cards_) {
        card->setAlternatives(alternatives);
    }

    add_->setVisible(!alternatives.empty());
}

}  // namespace lumora::ui
