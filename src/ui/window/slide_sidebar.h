// The slide list of the document window: one numbered row per slide with its display title,
// the current slide lit in the accent. A click selects, a drag reorders (one undo step), the
// context menu duplicates, removes or adds a slide from a template.
#pragma once

#include "platform/observation.h"

#include <QListWidget>

#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lumora {

class DocumentSession;
class Slide;

namespace ui {
class ModelWatcher;
}

class SlideSidebar final : public QListWidget {
  public:
    explicit SlideSidebar(DocumentSession& session, QWidget* parent = nullptr);
    ~SlideSidebar() override;

    // The slide whose row holds keyboard focus; none when the list has no focus.
    std::optional<QUuid> focusedSlideID() const;
    // Moves the keyboard focus to the row of `id` (none: leaves it).
    void setFocusedSlideID(const std::optional<QUuid>& id);
    // The context menu of the row at `row`, built afresh (tests open it without a click).
    std::unique_ptr<QMenu> contextMenu(int row);
    // Where a dragged row would land if dropped at `position` (viewport coordinates): before
    // the row whose upper half, or the gap above it, holds the point; after the last row
    // below its middle.
    int dropRow(const QPoint& position) const;
    // The place the drop line marks while a row is dragged over the list: a row, which the
    // dragged one would go before, or count() for after the last; none without a drag.
    std::optional<int> dropLineRow() const;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The dragged row goes along half-transparent, so the drop line shows through it.
    void startDrag(Qt::DropActions supportedActions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // The row title of one slide, kept from one refresh to the next and watched on its own:
    // a keystroke makes the title of the slide it read again, not of every slide.
    struct Title {
        std::weak_ptr<Slide> slide;
        QString text;
        std::shared_ptr<bool> stale;  // set by the first change of what the title read
        ObservationHandle handle;
        std::uint64_t generation = 0;  // the last refresh that showed it
    };

    void refresh();
    const QString& titleOf(const std::shared_ptr<Slide>& slide);

    DocumentSession& session_;
    bool refreshing_ = false;
    QColor litAccent_;
    int litRow_ = -1;                 // the row last drawn as the current one
    std::optional<int> dropLine_;     // where a drop would land, while a row is dragged
    std::vector<QUuid> rowIds_;       // the slide of each row
    std::vector<QString> rowTitles_;  // the title each row shows, without its number
    std::unordered_map<const Slide*, Title> titles_;
    std::uint64_t generation_ = 0;
    std::unique_ptr<ui::ModelWatcher> watcher_;
};

}  // namespace lumora
