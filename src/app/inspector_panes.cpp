#include "app/inspector_panes.h"

#include "ui/editor/slide_inspector.h"
#include "ui/panes/appearance/appearance_pane.h"
#include "ui/panes/identity_pane.h"
#include "ui/window/editor_sheet_hooks.h"

namespace lumora {

InspectorPaneProviders inspectorPanes(FileChooser* chooser) {
    InspectorPaneProviders panes;
    panes[EditorPane::editor] = std::make_shared<InspectorPaneFactory>(
        [chooser](const InspectorPaneContext& context) -> std::unique_ptr<QWidget> {
            return std::make_unique<ui::SlideInspector>(
                context.session, context.accent, &context.connection,
                ui::windowEditorSheetHooks(context.session, chooser));
        });
    panes[EditorPane::appearance] = std::make_shared<InspectorPaneFactory>(
        [](const InspectorPaneContext& context) -> std::unique_ptr<QWidget> {
            return std::make_unique<ui::AppearancePane>(context.session);
        });
    panes[EditorPane::identity] = std::make_shared<InspectorPaneFactory>(
        [](const InspectorPaneContext& context) -> std::unique_ptr<QWidget> {
            return std::make_unique<ui::IdentityPane>(context.session);
        });
    return panes;
}

}  // namespace lumora
