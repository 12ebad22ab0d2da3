// The grid the appearance pane lays its knobs out in: as many columns of 76 to 90 points
// as the width holds, 6 points apart, rows 12 points apart, cells at the top and leading.
#pragma once

#include <QWidget>

#include <vector>

class QGridLayout;

namespace lumora {
class DocumentSession;
}

namespace lumora::ui {

class ParameterKnob;

class KnobGrid : public QWidget {
  public:
    // Column widths and the space between rows; the pane's grid by default.
    struct Metrics {
        int columnMin = 76;
        int columnMax = 90;  // QWIDGETSIZE_MAX: no maximum
        int rowSpacing = 12;
    };
    explicit KnobGrid(QWidget* parent = nullptr);
    KnobGrid(QWidget* parent, Metrics metrics);
    void add(QWidget* item);
    int columns() const { return columns_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    int columnsFor(int width) const;
    void relayout(int columns);
    Metrics metrics_;
    QGridLayout* grid_;
    std::vector<QWidget*> items_;
    int columns_ = 0;
};

// A section title: caption size, secondary colour, upper case.
QWidget* makeSectionTitle(const QString& text, QWidget* parent);

// Makes a knob's drag one look edit: the session holds back its visual writes while the
// knob is dragged (the setting, and so the stage, still follows every value) and records
// one step named "Ajustar aparência" when it is let go.
void batchDrags(ParameterKnob* knob, DocumentSession& session);

}  // namespace lumora::ui
