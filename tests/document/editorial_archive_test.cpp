// The editorial state file of a document location.
#include "document/editorial/ai_editorial_archive.h"
#include "package_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(EditorialArchive, PrivateFilesNamedByTheStandardisedPath) {
    const testing::Scratch scratch;
    const AIEditorialArchive archive(scratch.path(QStringLiteral("Lumora/Editorial")));
    EXPECT_EQ(archive.fileURL(QStringLiteral("/a/b/../Talk.lumora")),
              archive.fileURL(QStringLiteral("/a/./Talk.lumora")));
    EXPECT_TRUE(
        archive.fileURL(QStringLiteral("/a/Talk.lumora")).endsWith(QStringLiteral(".json")));
    AIEditorialState state;
    state.summary = QStringLiteral("Revisar");
    EXPECT_FALSE(state.isEmpty());
    EXPECT_TRUE(AIEditorialState{}.isEmpty());
    archive.write(state, QStringLiteral("/a/Talk.lumora"));
    const QFileInfo file(archive.fileURL(QStringLiteral("/a/Talk.lumora")));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(file.permissions() & others);
    EXPECT_TRUE(file.permissions() & QFileDevice::WriteOwner);
    EXPECT_FALSE(QFileInfo(archive.directory()).permissions() & others);
    EXPECT_EQ(archive.read(QStringLiteral("/a/Talk.lumora")), state);
    EXPECT_EQ(archive.read(QStringLiteral("/a/Other.lumora")), std::nullopt);
}

AIEditorialState stateWithAConversation() {
    AIConversationTurn turn;
    turn.id = QUuid::createUuid();
    turn.text = QStringLiteral("Como melhorar o slide 2?");
    turn.date = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    AIConversation conversation;
    conversation.id = QUuid::createUuid();
    conversation.created = turn.date;
    conversation.updated = turn.date;
    conversation.turns.push_back(turn);
    AIEditorialState state;
    state.summary = QStringLiteral("Revisar");
    state.conversations.push_back(conversation);
    return state;
}

// A file that no longer decodes is reported and renamed aside, byte for byte, before any
// new state is written; the new state then starts a fresh file.
TEST(EditorialArchive, DamagedFilesAreReportedAndKeptAside) {
    const AIEditorialState state = stateWithAConversation();
    const QByteArray good = *state.encoded();
    ASSERT_TRUE(good.contains("\"author\""));
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut in half", good.left(good.size() / 2)},
        {"binary", QByteArray::fromHex("00ff10fe89504e470d0a1a0a0000")},
        {"a turn with an unknown role", QByteArray(good).replace("\"author\"", "\"narrador\"")},
        {"wrong top-level keys", QByteArray(R"({"resumo": "x", "itens": []})")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const testing::Scratch scratch;
        const AIEditorialArchive archive(scratch.path(QStringLiteral("Editorial")));
        const QString deck = QStringLiteral("/a/Talk.lumora");
        archive.write(AIEditorialState{}, deck);
        QFile file(archive.fileURL(deck));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        try {
            (void)archive.read(deck);
            ADD_FAILURE() << "a damaged file was read";
        } catch (const EditorialArchiveError& error) {
            EXPECT_TRUE(error.localizedDescription().startsWith(
                QStringLiteral("O arquivo de observações editoriais não é válido. Ele foi "
                               "guardado como ")))
                << error.what();
        }
        EXPECT_FALSE(QFileInfo::exists(archive.fileURL(deck)));
        const QStringList kept = QDir(archive.directory()).entryList({"*.damaged-*.json"});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(kept.front().startsWith(QFileInfo(archive.fileURL(deck)).completeBaseName()));
        QFile keptFile(QDir(archive.directory()).filePath(kept.front()));
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(keptFile.readAll(), bytes);

        archive.write(state, deck);
        EXPECT_EQ(archive.read(deck), state);
        EXPECT_EQ(QDir(archive.directory()).entryList({"*.damaged-*.json"}), kept);
    }
}

}  // namespace
}  // namespace lumora
