#include "ai/creation/ai_work_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace lumora {
namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 0777;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

AIWork work(const QString& topic = QStringLiteral("Energia solar")) {
    AIWork made;
    made.request.brief.topic = topic;
    made.request.brief.audience = QStringLiteral("Estudantes");
    made.request.brief.objective = QStringLiteral("Explicar");
    made.endpoint = QStringLiteral("https://servico.example/");
    made.key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return made;
}

QByteArray draftBytes(const QString& id, double savedAt, const AIWork& parked) {
    return *AIJSON::encode(AIWorkDraft{id, savedAt, parked}.json());
}

QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

class AIWorkArchiveTest : public ::testing::Test {
  protected:
    QTemporaryDir home;
    QString root() const { return home.path() + QStringLiteral("/data"); }
    AIWorkArchive archive() const {
        return AIWorkArchive(root() + QStringLiteral("/Lumora/Assistance/current-work.json"));
    }
};

TEST_F(AIWorkArchiveTest, WritesCompactOwnerOnlyFilesAndDropsUnknownKeys) {
    const qint64 umaskWas = ::umask(022);
    const AIWorkArchive files = archive();
    AIWork first = work();
    files.write(first);
    ::umask(static_cast<mode_t>(umaskWas));

    EXPECT_EQ(modeOf(root() + QStringLiteral("/Lumora")), 0700u);
    EXPECT_EQ(modeOf(root() + QStringLiteral("/Lumora/Assistance")), 0700u);
    EXPECT_EQ(modeOf(files.url()), 0600u);
    const QByteArray written = contents(files.url());
    EXPECT_TRUE(written.startsWith("{\"endpoint\":\"https:\\/\\/servico.example\\/\",\"key\":\""));
    EXPECT_EQ(written.indexOf("\"request\":"), written.indexOf(",\"request\":") + 1);
    EXPECT_FALSE(written.contains('\n'));
    const AIJSON::Value keys = *AIJSON::parse(written);
    EXPECT_EQ(keys.size(), 3u) << "no job, editorial state or corrected text yet";
    EXPECT_EQ(AIWork::decode(written), first);

    // Every optional field comes back; a key the records do not know is not written back.
    AIWork full = first;
    full.job = AIJob{};
    full.job->id = QStringLiteral("job-1");
    full.job->status = AIJob::Status::awaitingOutline;
    full.editorialState = AIEditorialState{};
    full.editorialState->summary = QStringLiteral("Resumo");
    full.correctedMarkdown = QStringLiteral("# Corrigido");
    AIJSON::Value withExtra = full.json();
    withExtra["from_the_future"] = 1;
    const AIWork read = AIWork::decode(*AIJSON::encode(withExtra));
    EXPECT_EQ(read, full);
    files.write(read);
    EXPECT_FALSE(contents(files.url()).contains("from_the_future"));
    EXPECT_EQ(AIWork::decode(contents(files.url())), full);
}

TEST_F(AIWorkArchiveTest, KeepsAnUnreadableWorkFileBeforeReplacingIt) {
    const AIWorkArchive files = archive();
    const QString folder = files.folder();
    put(files.url(), "{ danificado");
    files.write(work());
    put(files.url(), "outro dano");
    files.write(work());  // the same second: the first copy must survive
    files.write(work());  // a readable file is simply replaced

    QStringList kept = QDir(folder).entryList({QStringLiteral("current-work.unreadable-*.json")},
                                              QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), 2);
    QList<QByteArray> saved;
    for (const QString& name : kept) {
        saved.append(contents(folder + u'/' + name));
        EXPECT_EQ(modeOf(folder + u'/' + name), 0600u);
    }
    EXPECT_TRUE(saved.contains("{ danificado"));
    EXPECT_TRUE(saved.contains("outro dano"));
    EXPECT_NO_THROW(AIWork::decode(contents(files.url())));
}

TEST_F(AIWorkArchiveTest, ListsOnlyDraftsThatNameTheirOwnFileNewestFirst) {
    const AIWorkArchive files = archive();
    EXPECT_TRUE(files.listDrafts().empty());
    EXPECT_FALSE(QFileInfo::exists(files.folder())) << "listing creates nothing";

    const QString drafts = files.draftsFolder();
    const QString older = newId();
    const QString newer = newId();
    AIWork waiting = work(QStringLiteral("Antigo"));
    AIWork outline = work(QStringLiteral("Novo"));
    outline.job = AIJob{};
    outline.job->status = AIJob::Status::awaitingOutline;
    put(drafts + u'/' + older + QStringLiteral(".json"), draftBytes(older, 100.5, waiting));
    put(drafts + u'/' + newer + QStringLiteral(".json"), draftBytes(newer, 200.25, outline));
    const QString capital = newId();
    put(drafts + u'/' + capital + QStringLiteral(".JSON"), draftBytes(capital, 300, waiting));
    put(drafts + QStringLiteral("/notas.txt"), "texto");
    put(drafts + u'/' + newId() + QStringLiteral(".json"), "{\"id\":");
    // Stored ids that are not the file's own name: another draft's, or a path.
    put(drafts + u'/' + newId() + QStringLiteral(".json"), draftBytes(older, 400, waiting));
    put(drafts + QStringLiteral("/x.json"),
        draftBytes(QStringLiteral("../current-work"), 500, waiting));

    const std::vector<AIDraftSummary> listed = files.listDrafts();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], (AIDraftSummary{newer, QStringLiteral("Novo"), 200.25,
                                         QStringLiteral("Confira o roteiro para continuar")}));
    EXPECT_EQ(listed[1], (AIDraftSummary{older, QStringLiteral("Antigo"), 100.5,
                                         QStringLiteral("Aguardando envio")}));
}

TEST_F(AIWorkArchiveTest, DraftsParkResumeAndDeleteOnlyByTheirOwnId) {
    const AIWorkArchive files = archive();
    const AIWork current = work(QStringLiteral("Atual"));
    files.write(current);
    const QByteArray workBytes = contents(files.url());

    const AIWork parked = work(QStringLiteral("Parado"));
    const QString id = files.saveDraft(parked);
    EXPECT_TRUE(AIWorkArchive::isDraftId(id));
    EXPECT_EQ(id, id.toUpper());
    EXPECT_EQ(modeOf(files.draftsFolder()), 0700u);
    EXPECT_EQ(modeOf(files.draftsFolder() + u'/' + id + QStringLiteral(".json")), 0600u);
    EXPECT_EQ(contents(files.url()), workBytes) << "parking leaves the work file alone";
    ASSERT_TRUE(files.draft(id).has_value());
    EXPECT_EQ(files.draft(id)->work, parked);

    // Ids that would leave the drafts folder address nothing.
    put(files.folder() + QStringLiteral("/outro.json"), "{}");
    for (const QString& hostile : {QStringLiteral("../current-work"), QStringLiteral("../outro"),
                                   QStringLiteral("../../x"), QString()}) {
        EXPECT_FALSE(files.draft(hostile).has_value());
        files.deleteDraft(hostile);
    }
    EXPECT_TRUE(QFileInfo::exists(files.url()));
    EXPECT_TRUE(QFileInfo::exists(files.folder() + QStringLiteral("/outro.json")));

    EXPECT_NO_THROW(files.deleteDraft(newId()));
    files.deleteDraft(id);
    EXPECT_TRUE(files.listDrafts().empty());
    files.clear();
    EXPECT_FALSE(QFileInfo::exists(files.url()));
    EXPECT_NO_THROW(files.clear());
}

TEST_F(AIWorkArchiveTest, DefaultLocationIsUnderTheDataHome) {
    qputenv("XDG_DATA_HOME", root().toUtf8());
    EXPECT_EQ(AIWorkArchive().url(),
              root() + QStringLiteral("/Lumora/Assistance/current-work.json"));
    qunsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace lumora
