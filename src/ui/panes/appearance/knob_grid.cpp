#include "ui/panes/appearance/knob_grid.h"

#include "document/session/document_session.h"
#include "ui/controls/control_style.h"
#include "ui/controls/parameter_knob.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

#include <algorithm>

namespace lumora::ui {

namespace {
constexpr int kSpacing = 6;
const QString kAdjustLook = QStringLiteral("Ajustar aparência");
}  // namespace

KnobGrid::KnobGrid(QWidget* parent) : KnobGrid(parent, Metrics{}) {}

KnobGrid::KnobGrid(QWidget* parent, Metrics metrics)
    : QWidget(parent), metrics_(metrics), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(kSpacing);
    grid_->setVerticalSpacing(metrics_.rowSpacing);
    grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int KnobGrid::columnsFor(int width) const {
    return std::max(1, (width + kSpacing) / (metrics_.columnMin + kSpacing));
}

void KnobGrid::add(QWidget* item) {
    item->setParent(this);
    item->setMinimumWidth(metrics_.columnMin);
    item->setMaximumWidth(metrics_.columnMax);
    items_.push_back(item);
    relayout(columnsFor(width() > 0 ? width() : 4 * (metrics_.columnMin + kSpacing)));
}

void KnobGrid::relayout(int columns) {
    columns_ = columns;
    for (QWidget* item : items_) {
        grid_->removeWidget(item);
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        grid_->addWidget(items_[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns,
                         Qt::AlignLeft | Qt::AlignTop);
    }
}

int KnobGrid::heightForWidth(int width) const {
    const int columns = columnsFor(width);
    const int rows = static_cast<int>((items_.size() + columns - 1) / columns);
    int tallest = 0;
    for (QWidget* item : items_) {
        tallest = std::max(tallest, item->sizeHint().height());
    }
    return rows == 0 ? 0 : rows * tallest + (rows - 1) * metrics_.rowSpacing;
}

QSize KnobGrid::sizeHint() const {
    const int columns = std::min<int>(4, std::max<std::size_t>(1, items_.size()));
    const int column = std::min(metrics_.columnMax, std::max(metrics_.columnMin, 90));
    const int width = columns * column + (columns - 1) * kSpacing;
    return {width, heightForWidth(width)};
}

void KnobGrid::resizeEvent(QResizeEvent* event) {
    const int columns = columnsFor(event->size().width());
    if (columns != columns_) {
        relayout(columns);
    }
    QWidget::resizeEvent(event);
}

QWidget* makeSectionTitle(const QString& text, QWidget* parent) {
    return makeCaption(text.toUpper(), TextStyle::caption, secondaryText(parent), parent);
}

void batchDrags(ParameterKnob* knob, DocumentSession& session) {
    knob->onDragStarted = [&session] { session.setBatchingVisualEdit(true); };
    knob->onDragEnded = [&session] {
        session.setBatchingVisualEdit(false);
        session.persistVisualConfiguration(kAdjustLook, false);
    };
}

}  // namespace lumora::ui
