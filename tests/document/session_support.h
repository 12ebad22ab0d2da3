// A session over an in-memory settings store and a private editorial folder, with
// recording stand-ins for the presentation and the exporters.
#pragma once

#include "document/session/document_session.h"
#include "package_support.h"
#include "platform/defaults.h"

#include <QUndoStack>

#include <memory>
#include <vector>

namespace lumora::testing {

struct RecordingPresentation final : PresentationControlling {
    bool presenting = false;
    std::vector<PresentationRequest> started;
    std::vector<int> selected;
    int stops = 0;
    bool isPresenting() const override { return presenting; }
    void stop() override { ++stops, presenting = false; }
    void select(int index) override { selected.push_back(index); }
    void navigate(int) override {}
    void start(const PresentationRequest& request, CRTEffectSetting&) override {
        started.push_back(request);
        presenting = true;
    }
};

struct RecordingExporter final : ExportServicing {
    std::vector<ShaderPass> passes;
    std::vector<QString> sources;
    std::vector<QString> titles;
    void setEffect(std::vector<ShaderPass> p, CRTParameters) override { passes = std::move(p); }
    void chooseAndExport(const QString& source, const std::optional<QString>&, const QString& title,
                         bool) override {
        sources.push_back(source);
        titles.push_back(title);
    }
    void chooseAndExportMarkdown(const QString& source, const std::optional<QString>&,
                                 const QString&) override {
        sources.push_back(source);
    }
    void chooseAndExportLumoraMarkdown(const QString& source, const std::optional<QString>&,
                                       const QString&) override {
        sources.push_back(source);
    }
};

struct ListChooser final : FileChooser {
    std::vector<QString> files;
    // The save panels shown: title, file type and proposed name.
    std::vector<QStringList> savePanels;
    std::optional<QString> chooseMedia(const QString&, const QString&) override { return next(); }
    std::optional<QString> chooseSaveFile(const QString& title, const QString& fileType,
                                          const QString& proposedName, const QString&) override {
        savePanels.push_back({title, fileType, proposedName});
        return next();
    }
    std::optional<QString> next() {
        if (files.empty()) {
            return std::nullopt;
        }
        QString next = files.front();
        files.erase(files.begin());
        return next;
    }
};

struct SessionFixture {
    Scratch scratch;
    MemoryDefaults defaults;
    RecordingPresentation* presentation = nullptr;
    RecordingExporter* exporter = nullptr;
    ListChooser chooser;
    QUndoStack undo;
    std::unique_ptr<DocumentSession> session;

    SessionFixture() {
        DocumentSession::Services services;
        auto ownPresentation = std::make_unique<RecordingPresentation>();
        auto ownExporter = std::make_unique<RecordingExporter>();
        presentation = ownPresentation.get();
        exporter = ownExporter.get();
        services.presentation = std::move(ownPresentation);
        services.exporter = std::move(ownExporter);
        services.chooser = &chooser;
        session = std::make_unique<DocumentSession>(
            defaults, AIEditorialArchive(scratch.path(QStringLiteral("Editorial"))),
            std::move(services));
        session->setUndoManager(&undo);
    }

    // Binds a new document holding `text` at `path` (none: unsaved) and keeps the session
    // following the document text as the window does.
    std::shared_ptr<DeckDocument> open(const QString& text,
                                       const std::optional<QString>& path = std::nullopt) {
        auto document = DeckDocument::create(text);
        session->synchronize(document, path, false);
        document->registrar().addListener(
            [this, weak = std::weak_ptr<DeckDocument>(document)](int) {
                if (const auto d = weak.lock(); d && session->document() == d) {
                    session->synchronize(d, session->fileURL(), false);
                }
            });
        return document;
    }
};

}  // namespace lumora::testing
