// How the inspector column gets its panes: the application registers one provider per
// `EditorPane`; the column shows cards only for registered panes (and the Markdown source,
// which it always has) and asks the provider for a fresh widget whenever its pane is chosen.
#pragma once

#include "deck/editor_pane.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

namespace lumora {

class AIConnection;
class DocumentSession;

// What a pane is made from: the window's session, its accent and the window's models.
struct InspectorPaneContext {
    DocumentSession& session;
    QColor accent;
    AIConnection& connection;
    // Opens the window's AI connection sheet.
    std::function<void()> onConnect;
};

class InspectorPaneProvider {
  public:
    virtual ~InspectorPaneProvider() = default;
    // A new pane widget; the column owns it until the user picks another pane.
    virtual std::unique_ptr<QWidget> makePane(const InspectorPaneContext& context) = 0;
};

// A provider from a function.
class InspectorPaneFactory final : public InspectorPaneProvider {
  public:
    using Make = std::function<std::unique_ptr<QWidget>(const InspectorPaneContext&)>;
    explicit InspectorPaneFactory(Make make) : make_(std::move(make)) {}
    std::unique_ptr<QWidget> makePane(const InspectorPaneContext& context) override {
        return make_(context);
    }

  private:
    Make make_;
};

// The providers of every window, keyed by pane; shared, registered once at start-up.
using InspectorPaneProviders = std::map<EditorPane, std::shared_ptr<InspectorPaneProvider>>;

}  // namespace lumora
