#include "app/inspector_panes.h"

#include "ai/assistant/ai_assistant.h"
#include "ui/assistant/ai_assistant_panel.h"
#include "ui/editor/slide_inspector.h"
#include "ui/panes/appearance/appearance_pane.h"
#include "ui/panes/appearance/store_thumbnails.h"
#include "ui/panes/identity_pane.h"
#include "ui/window/editor_sheet_hooks.h"

namespace lumora {

InspectorPaneProviders inspectorPanes(FileChooser* chooser, EffectPreviewStore::Options previews) {
    InspectorPaneProviders panes;
    panes[EditorPane::editor] = std::make_shared<InspectorPaneFactory>(
        [chooser](const InspectorPaneContext& context) -> std::unique_ptr<QWidget> {
            return std::make_unique<ui::SlideInspector>(
                context.session, context.accent, &context.connection,
                ui::windowEditorSheetHooks(context.session, chooser));
        });
    // The store starts its thread and context only when a pane first asks for a picture.
    auto thumbnails = std::make_shared<ui::StoreThumbnails>(std::move(previews));
    panes[EditorPane::appearance] = std::make_shared<InspectorPaneFactory>(
        [thumbnails](const InspectorPaneContext& context) -> std::unique_ptr<QWidget> {
            auto pane = std::make_unique<ui::AppearancePane>(context.session);
            pane->setThumbnailSource(thumbnails.get());
            // The pane may outlive the providers by a turn of the loop: it keeps the store.
            QObject::connect(pane.get(), &QObject::destroyed, [thumbnails] {});
            return pane;
        });
    panes[EditorPane::assistant] = std::make_shared<InspectorPaneFactory>(
        [](const InspectorPaneContext& context) -> std::unique_ptr<QWidget> {
            // One assistant per window for the window's lifetime: a panel made again after
            // another pane was shown finds the same one, its turn in flight included.
            std::shared_ptr<AIAssistant> assistant = context.models->obtain<AIAssistant>(
                EditorPane::assistant, [] { return std::make_shared<AIAssistant>(); });
            auto panel = std::make_unique<ui::AIAssistantPanel>(
                context.session, *assistant, context.connection, context.onConnect, false);
            // The panel keeps the assistant alive for as long as it shows it.
            QObject::connect(panel.get(), &QObject::destroyed, [assistant] {});
            return panel;
        });
    panes[EditorPane::identity] = std::make_shared<InspectorPaneFactory>(
        [](const InspectorPaneContext& context) -> std::unique_ptr<QWidget> {
            return std::make_unique<ui::IdentityPane>(context.session);
        });
    return panes;
}

}  // namespace lumora
