// A slide inspector over a real session, shown in its own window, with recording stand-ins
// for the sheets and services other parts of the program supply.
#pragma once

#include "deck/deck.h"
#include "deck/slide.h"
#include "platform/ai_error.h"
#include "tests/document/session_support.h"
#include "tests/ui/ui_support.h"
#include "ui/controls/lamp_key.h"
#include "ui/editor/slide_editor.h"
#include "ui/editor/slide_inspector.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace lumora::testing {

struct EditorFixture : SessionFixture {
    std::shared_ptr<DeckDocument> document;
    std::unique_ptr<ui::SlideInspector> inspector;
    std::vector<ui::ImageEditorRequest> imageEditors;
    std::vector<ui::ArtSheetRequest> artSheets;
    std::vector<QString> bitmapSources;
    bool bitmapFails = false;

    explicit EditorFixture(const QString& text, int slide = 0,
                           const std::optional<QString>& path = std::nullopt) {
        useAppStyle();
        document = open(text, path);
        session->select(slide);
        inspector = std::make_unique<ui::SlideInspector>(*session, QColor(0x2D, 0xD4, 0xA8),
                                                         nullptr, hooks());
        inspector->resize(420, 900);
        inspector->show();
        inspector->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(inspector.get()));
        spin(10);
    }

    ui::EditorSheetHooks hooks() {
        ui::EditorSheetHooks hooks;
        hooks.openImageEditor = [this](QWidget*, ui::ImageEditorRequest request) {
            imageEditors.push_back(std::move(request));
        };
        hooks.openArtSheet = [this](QWidget*, ui::ArtSheetRequest request) {
            artSheets.push_back(std::move(request));
        };
        hooks.diagramBitmap = [this](const QString& source, AIDiagramRequest::Format, const Deck&,
                                     const Slide&) {
            if (bitmapFails) {
                throw AIError(
                    QStringLiteral("O diagrama é grande demais para uma imagem. "
                                   "Divida o fluxo em mais slides."));
            }
            bitmapSources.push_back(source);
            QImage image(8, 8, QImage::Format_ARGB32);
            image.fill(Qt::white);
            return image;
        };
        return hooks;
    }

    ui::SlideEditor* editor() const { return inspector->editor(); }
    Slide& slide() const { return *session->slide(); }
    QString undoText() const { return undo.undoText(); }

    void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        spin(10);
    }
    // Triggers the entry of `menu` with this text.
    static bool choose(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                spin(10);
                return true;
            }
            if (action->menu() != nullptr && choose(action->menu(), text)) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace lumora::testing
