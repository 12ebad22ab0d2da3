// How the inspector column gets its panes: the application registers one provider per
// `EditorPane`; the column shows cards only for registered panes (and the Markdown source,
// which it always has) and asks the provider for a fresh widget whenever its pane is chosen.
// A pane whose model must outlive its widgets (the window's assistant) keeps it in the
// context's `models`, which last as long as the window's column.
#pragma once

#include "deck/editor_pane.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace lumora {

class AIConnection;
class DocumentSession;

// The models of one window's panes, at most one per pane, each made on its first use and
// kept until the last copy of the context that holds them is gone.
class InspectorPaneModels {
  public:
    // The pane's model, made by `make` (returning a `std::shared_ptr<T>`) the first time.
    // A pane always asks for the same type.
    template <typename T, typename Make>
    std::shared_ptr<T> obtain(EditorPane pane, Make&& make) {
        std::shared_ptr<void>& slot = models_[pane];
        if (!slot) {
            slot = std::forward<Make>(make)();
        }
        return std::static_pointer_cast<T>(slot);
    }

  private:
    std::map<EditorPane, std::shared_ptr<void>> models_;
};

// What a pane is made from: the window's session, its accent and the window's models.
struct InspectorPaneContext {
    DocumentSession& session;
    QColor accent;
    AIConnection& connection;
    // Opens the window's AI connection sheet.
    std::function<void()> onConnect;
    // Shared by the copies of the context; the window's column holds one for its lifetime.
    std::shared_ptr<InspectorPaneModels> models = std::make_shared<InspectorPaneModels>();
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
