// A chooser that answers from queues, a document controller over a private settings store
// and editorial folder, and a showcase deck written into a scratch folder.
#pragma once

#include "app/document_controller.h"
#include "platform/defaults.h"
#include "platform/secrets/memory_secret_store.h"
#include "tests/document/package_support.h"
#include "ui/window/document_chooser.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace lumora::testing {

struct ScriptedChooser final : DocumentChooser {
    std::deque<QString> opens;
    std::deque<QString> packages;
    std::deque<SaveAnswer> answers;
    // Answers of the save panels of new files, and the titles they were asked with.
    std::deque<QString> saves;
    std::vector<QString> saveTitles;
    std::vector<QString> revealed;
    std::vector<QString> errors;
    // The folder each open, package or export panel was opened in, in order.
    std::vector<QString> folders;
    // Answers of the export panels (none cancels), the panels asked, the answers to "write
    // into this folder that holds files?" (none refuses) and the folders asked about.
    std::deque<SaveChoice> exports;
    std::vector<SavePanel> exportPanels;
    std::deque<bool> folderAnswers;
    std::vector<QString> foldersAsked;
    int questions = 0;
    // The documents asked about before closing, in order.
    std::vector<QString> askedNames;
    // When set, each question about unsaved changes runs an event loop of its own, as a real
    // one does, and this runs inside it (what the user does while it is open) before the
    // answer is taken.
    std::function<void(const QString& documentName)> whileAsking;

    std::optional<QString> chooseMedia(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const QString& title, const QString&, const QString&,
                                          const QString&) override {
        saveTitles.push_back(title);
        return take(saves);
    }
    std::optional<QString> chooseDocumentToOpen(QWidget*, const QString& folder) override {
        folders.push_back(folder);
        return take(opens);
    }
    std::optional<QString> choosePackageLocation(QWidget*, const QString& folder,
                                                 const QString&) override {
        folders.push_back(folder);
        return take(packages);
    }
    std::optional<SaveChoice> chooseExportDestination(QWidget*, const QString& folder,
                                                      const SavePanel& panel) override {
        folders.push_back(folder);
        exportPanels.push_back(panel);
        if (exports.empty()) {
            return std::nullopt;
        }
        SaveChoice next = exports.front();
        exports.pop_front();
        return next;
    }
    bool askToWriteIntoFolder(QWidget*, const QString& folder) override {
        foldersAsked.push_back(folder);
        if (folderAnswers.empty()) {
            return false;
        }
        const bool answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    }
    SaveAnswer askToSaveChanges(QWidget*, const QString& documentName) override {
        ++questions;
        askedNames.push_back(documentName);
        if (whileAsking) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] { whileAsking(documentName); });
            QTimer::singleShot(30, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (answers.empty()) {
            return SaveAnswer::discard;
        }
        const SaveAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void revealFile(const QString& path) override { revealed.push_back(path); }
    void reportError(QWidget*, const QString& title, const QString&) override {
        errors.push_back(title);
    }

  private:
    static std::optional<QString> take(std::deque<QString>& queue) {
        if (queue.empty()) {
            return std::nullopt;
        }
        QString next = queue.front();
        queue.pop_front();
        return next;
    }
};

// The deck the window screenshots show: cover, list, code, table, image, formula.
inline QString showcaseDeck() {
    return QStringLiteral(
        "title: Vitrine\n"
        "accent: #FFB000\n"
        "\n"
        "# Vitrine do Lumora\n"
        "\n"
        "Apresentações escritas em Markdown\n"
        "\n"
        "^ abrir com calma\n"
        "\n"
        "---\n"
        "\n"
        "## Lista\n"
        "\n"
        "- Primeiro **ponto**\n"
        "- Segundo ponto\n"
        "- Terceiro ponto\n"
        "\n"
        "---\n"
        "\n"
        "## Código\n"
        "\n"
        "```cpp\n"
        "int main() { return 0; }\n"
        "```\n"
        "\n"
        "---\n"
        "\n"
        "## Tabela\n"
        "\n"
        "| Nome | Valor |\n"
        "|------|-------|\n"
        "| a    | 1     |\n"
        "| b    | 2     |\n"
        "\n"
        "---\n"
        "\n"
        "## Imagem\n"
        "\n"
        "![inline](quadro.png)\n"
        "\n"
        "---\n"
        "\n"
        "## Fórmula\n"
        "\n"
        "$$E = mc^2$$\n");
}

// Writes the showcase deck and its picture into `scratch`; returns the deck's path.
inline QString writeShowcase(const Scratch& scratch) {
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(QColor(0x30, 0x80, 0xC0));
    for (int y = 40; y < 140; ++y) {
        for (int x = 100; x < 220; ++x) {
            picture.setPixelColor(x, y, QColor(0xFF, 0xB0, 0x00));
        }
    }
    picture.save(scratch.path(QStringLiteral("quadro.png")));
    return scratch.write(QStringLiteral("vitrine.md"), showcaseDeck().toUtf8());
}

struct ControllerFixture {
    Scratch scratch;
    MemoryDefaults defaults;
    ScriptedChooser chooser;
    std::unique_ptr<DocumentController> controller;

    explicit ControllerFixture(
        InspectorPaneProviders panes = {},
        std::function<std::unique_ptr<PresentationControlling>()> makePresentation = {}) {
        DocumentController::Environment environment;
        environment.defaults = &defaults;
        environment.secrets = std::make_shared<MemorySecretStore>();
        environment.chooser = &chooser;
        environment.panes = std::move(panes);
        environment.makePresentation = std::move(makePresentation);
        environment.editorialFolder = scratch.path(QStringLiteral("Editorial"));
        controller = std::make_unique<DocumentController>(std::move(environment));
    }
    ~ControllerFixture() {
        for (const auto& window : controller->windows()) {
            window->onClosed = nullptr;
            window->hide();
        }
    }
};

}  // namespace lumora::testing
