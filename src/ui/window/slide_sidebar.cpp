#include "ui/window/slide_sidebar.h"

#include "deck/deck.h"
#include "deck/slide.h"
#include "deck/slide_template.h"
#include "document/session/document_session.h"
#include "look/theme.h"
#include "ui/panes/deck_look.h"
#include "ui/panes/model_watcher.h"
#include "ui/window/symbol_icons.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <set>

namespace lumora {

SlideSidebar::SlideSidebar(DocumentSession& session, QWidget* parent)
    : QListWidget(parent), session_(session) {
    setAccessibleName(QStringLiteral("Slides"));
    setMinimumWidth(200);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    // The list draws its own drop line, between the rows, where the slide will land.
    setDropIndicatorShown(false);
    setUniformItemSizes(true);
    setSpacing(2);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { session_.select(row(item)); });
    connect(this, &QListWidget::currentRowChanged, this, [this](int current) {
        if (!refreshing_ && current >= 0 && current != session_.index()) {
            session_.select(current);
        }
    });
    watcher_ = std::make_unique<ui::ModelWatcher>(this, [this] { refresh(); });
    watcher_->refreshNow();
}

SlideSidebar::~SlideSidebar() = default;

void SlideSidebar::refresh() {
    refreshing_ = true;
    const Deck& deck = session_.deck();
    const SlideList& slides = deck.slides.get();
    const int current = session_.index();
    const QColor accent = ui::deckControlAccent(deck);
    while (count() > int(slides.size())) {
        delete takeItem(count() - 1);
    }
    rowTitles_.resize(std::size_t(count()));
    ++generation_;
    // A keystroke refreshes the list: only new rows and the rows losing or taking the light
    // are restyled, and a row's text and id are written only when they differ.
    const int previouslyLit = litRow_;
    for (size_t i = 0; i < slides.size(); ++i) {
        QListWidgetItem* row = item(int(i));
        const bool added = row == nullptr;
        if (added) {
            row = new QListWidgetItem(this);
            row->setFlags(row->flags() | Qt::ItemIsDragEnabled);
            rowTitles_.emplace_back();
        }
        const QString& title = titleOf(slides[i]);
        if (added || rowTitles_[i] != title) {
            row->setText(QString::asprintf("%02d  ", int(i) + 1) + title);
            rowTitles_[i] = title;
        }
        if (added || int(i) == current || int(i) == previouslyLit) {
            row->setForeground(int(i) == current ? accent : palette().color(QPalette::Text));
            QFont font = row->font();
            font.setBold(int(i) == current);
            row->setFont(font);
        }
    }
    if (titles_.size() > slides.size()) {
        std::erase_if(titles_,
                      [this](const auto& entry) { return entry.second.generation != generation_; });
    }
    // The ids are kept beside the rows, not in them: an edited slide gets a new id, and a
    // changed item repaints the whole list.
    rowIds_.resize(slides.size());
    for (size_t i = 0; i < slides.size(); ++i) {
        rowIds_[i] = slides[i]->id;
    }
    litRow_ = current;
    // The current row lit in the accent.
    if (accent != litAccent_) {
        litAccent_ = accent;
        setStyleSheet(QStringLiteral("QListWidget::item:selected { background: rgba(%1,%2,%3,46); "
                                     "color: %4; }")
                          .arg(accent.red())
                          .arg(accent.green())
                          .arg(accent.blue())
                          .arg(accent.name()));
    }
    if (current < count() && currentRow() != current) {
        setCurrentRow(current);
    }
    refreshing_ = false;
}

const QString& SlideSidebar::titleOf(const std::shared_ptr<Slide>& slide) {
    Title& title = titles_[slide.get()];
    if (!title.stale || *title.stale || title.slide.lock() != slide) {
        // Reads inside the observation are what the title depends on; the first change of
        // any of them marks it to be made again and asks for a refresh.
        auto stale = std::make_shared<bool>(false);
        title.handle = observeOnce(
            [&] {
                title.text = slide->displayTitle().replace(QLatin1Char('\n'), QLatin1Char(' '));
            },
            [this, stale] {
                *stale = true;
                watcher_->refreshSoon();
            });
        title.stale = std::move(stale);
        title.slide = slide;
    }
    title.generation = generation_;
    return title.text;
}

std::optional<QUuid> SlideSidebar::focusedSlideID() const {
    if (!hasFocus() || currentItem() == nullptr) {
        return std::nullopt;
    }
    const int at = currentRow();
    return at >= 0 && at < int(rowIds_.size()) ? std::optional(rowIds_[std::size_t(at)])
                                               : std::nullopt;
}

void SlideSidebar::setFocusedSlideID(const std::optional<QUuid>& id) {
    if (!id) {
        return;
    }
    for (int i = 0; i < count() && i < int(rowIds_.size()); ++i) {
        if (rowIds_[std::size_t(i)] == *id) {
            refreshing_ = true;
            setCurrentRow(i);
            refreshing_ = false;
            return;
        }
    }
}

std::unique_ptr<QMenu> SlideSidebar::contextMenu(int at) {
    auto menu = std::make_unique<QMenu>();
    if (at >= 0 && at < count()) {
        menu->addAction(QStringLiteral("Duplicar slide"), this,
                        [this, at] { session_.duplicateSlide(at); });
        menu->addAction(QStringLiteral("Remover slide"), this,
                        [this, at] { session_.deleteSlide(at); });
        menu->addSeparator();
    }
    QMenu* templates = menu->addMenu(QStringLiteral("Novo slide"));
    for (const SlideTemplate slideTemplate : RawEnum<SlideTemplate>::cases) {
        templates->addAction(SymbolIcons::icon(symbol(slideTemplate)), label(slideTemplate), this,
                             [this, slideTemplate, at] {
                                 session_.addSlide(slideTemplate,
                                                   at >= 0 ? std::optional(at) : std::nullopt);
                             });
    }
    return menu;
}

void SlideSidebar::contextMenuEvent(QContextMenuEvent* event) {
    QListWidgetItem* under = itemAt(event->pos());
    const int at = under != nullptr ? row(under) : -1;
    if (at >= 0) {
        session_.select(at);
    }
    contextMenu(at)->exec(event->globalPos());
}

int SlideSidebar::dropRow(const QPoint& position) const {
    for (int at = 0; at < count(); ++at) {
        if (position.y() < visualItemRect(item(at)).center().y()) {
            return at;
        }
    }
    return count();
}

std::optional<int> SlideSidebar::dropLineRow() const {
    return dropLine_;
}

void SlideSidebar::startDrag(Qt::DropActions supportedActions) {
    QListWidgetItem* dragged = currentItem();
    if (dragged == nullptr) {
        return;
    }
    const QRect rect = visualItemRect(dragged);
    const QPixmap row = viewport()->grab(rect);
    QPixmap ghost(row.size());
    ghost.setDevicePixelRatio(row.devicePixelRatio());
    ghost.fill(Qt::transparent);
    {
        QPainter painter(&ghost);
        painter.setOpacity(0.45);
        painter.drawPixmap(0, 0, row);
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData({dragged}));
    drag->setPixmap(ghost);
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
    // The drop moves the slide in the deck and answers no action: nothing is taken out here.
    drag->exec(supportedActions, Qt::MoveAction);
    dropLine_.reset();
    viewport()->update();
}

void SlideSidebar::dragMoveEvent(QDragMoveEvent* event) {
    QListWidget::dragMoveEvent(event);
    // Only this list's own rows are dragged here; over the dragged row itself too the line
    // shows where the slide stays.
    if (event->source() != this) {
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    const int row = dropRow(event->position().toPoint());
    if (dropLine_ != row) {
        dropLine_ = row;
        viewport()->update();
    }
}

void SlideSidebar::dragLeaveEvent(QDragLeaveEvent* event) {
    QListWidget::dragLeaveEvent(event);
    dropLine_.reset();
    viewport()->update();
}

void SlideSidebar::dropEvent(QDropEvent* event) {
    // The deck moves the slide; the rows follow from the model, not from the drop itself.
    const int from = currentRow();
    const int destination = dropRow(event->position().toPoint());
    dropLine_.reset();
    viewport()->update();
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (from >= 0 && destination != from && destination != from + 1) {
        session_.moveSlides({from}, destination);
    }
}

void SlideSidebar::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (!dropLine_ || count() == 0) {
        return;
    }
    // The line sits in the middle of the gap between two rows, over the first or under the
    // last one.
    const int row = *dropLine_;
    int y = 0;
    if (row >= count()) {
        y = visualItemRect(item(count() - 1)).bottom() + 1;
    } else if (row == 0) {
        y = std::max(1, visualItemRect(item(0)).top() - 1);
    } else {
        y = (visualItemRect(item(row - 1)).bottom() + visualItemRect(item(row)).top() + 1) / 2;
    }
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = litAccent_.isValid() ? litAccent_ : palette().color(QPalette::Highlight);
    painter.setPen(QPen(accent, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(6, y), 3, 3);
    painter.drawLine(QPointF(9, y), QPointF(viewport()->width() - 4, y));
}

}  // namespace lumora
