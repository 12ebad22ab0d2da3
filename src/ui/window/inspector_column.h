// The inspector column of the document window: a row of pane cards and below it the one pane
// the session's `pane` names. Cards exist for the panes whose providers are registered and
// for the Markdown source, which the column always has; a `pane` without provider shows the
// first registered pane without writing it. Switching panes drops the previous pane's widget.
#pragma once

#include "deck/editor_pane.h"
#include "ui/window/inspector_pane_provider.h"

#include <QAbstractButton>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace lumora {

class DocumentSession;
class MarkdownEditor;

namespace ui {
class ModelWatcher;
}

// One card: the pane's symbol over its title, lit while its pane is shown.
class PaneCard final : public QAbstractButton {
  public:
    PaneCard(EditorPane pane, QWidget* parent = nullptr);
    EditorPane pane() const { return pane_; }
    void setState(bool lit, const QColor& accent);
    bool isLit() const { return lit_; }
    QSize sizeHint() const override;
    static QString title(EditorPane pane);
    static QString symbol(EditorPane pane);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    EditorPane pane_;
    bool lit_ = false;
    QColor accent_;
};

class InspectorColumn final : public QWidget {
  public:
    static constexpr int columnWidth = 550;

    InspectorColumn(DocumentSession& session, InspectorPaneProviders providers,
                    InspectorPaneContext context, QWidget* parent = nullptr);
    ~InspectorColumn() override;

    // The pane shown now (the session's when it has a card, else the first card's).
    EditorPane shownPane() const { return shown_.value_or(EditorPane::source); }
    QWidget* paneWidget() const { return pane_; }
    MarkdownEditor* sourceEditor() const;
    PaneCard* card(EditorPane pane) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    void showPane(EditorPane pane);
    bool hasCard(EditorPane pane) const;

    DocumentSession& session_;
    InspectorPaneProviders providers_;
    InspectorPaneContext context_;
    std::map<EditorPane, PaneCard*> cards_;
    QVBoxLayout* layout_ = nullptr;
    QWidget* pane_ = nullptr;
    std::optional<EditorPane> shown_;
    std::unique_ptr<ui::ModelWatcher> watcher_;
    std::unique_ptr<ui::ModelWatcher> sourceWatcher_;
};

}  // namespace lumora
