#include "ai/import/zip_archive.h"

#include "platform/ai_error.h"

#include "import_failure.h"

#include "zip_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumora {
namespace {

using testing::failure;

using testing::buildZip;
using testing::ZipMember;

const QString kUnreadable =
    QStringLiteral("Não foi possível ler o arquivo. Confira se ele não está corrompido.");
const QString kInvalid = QStringLiteral("Este arquivo não é um pacote válido.");
const QString kTooLarge = QStringLiteral("Uma parte do arquivo é grande demais para o piloto.");
const QString kCorrupt =
    QStringLiteral("Não foi possível descompactar o arquivo. Confira se ele não está corrompido.");

QByteArray member(const QByteArray& zip, const QString& name) {
    ZipArchive archive(zip);
    return archive.part(name).value_or(QByteArray("(absent)"));
}

TEST(ZipArchive, ReadsStoredAndDeflatedMembersByExactName) {
    ZipArchive archive(buildZip(
        {{"a.xml", "guardado", 0}, {"pasta/b.xml", QByteArray(5000, 'z'), 8}, {"vazio", "", 12}}));
    EXPECT_EQ(archive.part("a.xml"), QByteArray("guardado"));
    EXPECT_EQ(archive.part("pasta/b.xml"), QByteArray(5000, 'z'));
    // Empty for any method, deflate-only or not.
    EXPECT_EQ(archive.part("vazio"), QByteArray());
    EXPECT_FALSE(archive.part("A.xml").has_value());
    EXPECT_FALSE(archive.part("./a.xml").has_value());
}

TEST(ZipArchive, NamesAreOnlyKeys) {
    // A hostile name finds its own member and nothing on disk.
    ZipArchive archive(buildZip({{"../../etc/passwd", "de dentro do pacote", 8}}));
    EXPECT_EQ(archive.part("../../etc/passwd"), QByteArray("de dentro do pacote"));
    EXPECT_FALSE(archive.part("/etc/passwd").has_value());
}

TEST(ZipArchive, FindsTheEndRecordAndItsEntries) {
    // An empty package is 22 bytes, too short; with a comment it opens with no members.
    EXPECT_EQ(failure([] { ZipArchive(buildZip({})); }), kUnreadable);
    ZipArchive commented(buildZip({}, {QByteArray(1, 'c')}));
    EXPECT_TRUE(commented.isEmpty());
    EXPECT_FALSE(commented.part("x").has_value());
    EXPECT_EQ(member(buildZip({{"m", "ok"}}, {QByteArray(65535, 'c')}), "m"), QByteArray("ok"));
    EXPECT_EQ(failure([] { ZipArchive(QByteArray(100, 'x')); }), kInvalid);
    EXPECT_EQ(failure([] { ZipArchive(QByteArray(20'000'001, '\0')); }), kUnreadable);

    std::vector<ZipMember> many;
    for (int i = 0; i < 4096; ++i) {
        many.push_back({"m" + QByteArray::number(i), "x", 0});
    }
    EXPECT_EQ(member(buildZip(many), "m4095"), QByteArray("x"));
    many.push_back({"m4096", "x", 0});
    EXPECT_EQ(failure([&] { ZipArchive(buildZip(many)); }), kInvalid);
}

TEST(ZipArchive, LaterDuplicatesWinAndNamesDecodeLeniently) {
    ZipArchive archive(buildZip({{"a", "primeiro", 0}, {"a", "segundo", 0}, {"b\xFF", "c", 0}}));
    EXPECT_EQ(archive.part("a"), QByteArray("segundo"));
    EXPECT_EQ(archive.part(QStringLiteral("b\uFFFD")), QByteArray("c"));
}

TEST(ZipArchive, ReadsDataAfterALongerLocalExtraField) {
    ZipMember extra{"m", "conteúdo", 8};
    extra.localExtra = QByteArray(40, 'e');
    EXPECT_EQ(member(buildZip({extra}), "m"), QByteArray("conteúdo"));
}

TEST(ZipArchive, RefusesWhatItCannotOrMustNotRead) {
    const auto with = [](ZipMember m) { return buildZip({std::move(m)}); };
    ZipMember zip64{"m", "x", 0};
    zip64.uncompressedSize = 0xFFFFFFFF;
    EXPECT_EQ(failure([&] { ZipArchive(with(zip64)); }),
              "O piloto ainda não lê pacotes no formato Zip64. Salve a apresentação novamente em "
              "um arquivo menor.");

    ZipMember bzip{"m", "BZh9...", 12};
    EXPECT_EQ(
        failure([&] { member(with(bzip), "m"); }),
        "O piloto lê apenas pacotes comprimidos com deflate. Salve a apresentação novamente.");

    ZipMember stored{"m", "abc", 0};
    stored.uncompressedSize = 4;
    EXPECT_EQ(failure([&] { member(with(stored), "m"); }), kInvalid);

    ZipMember beyond{"m", "abc", 0};
    beyond.compressedSize = 1000;
    beyond.uncompressedSize = 1000;
    EXPECT_EQ(failure([&] { member(with(beyond), "m"); }), kInvalid);

    ZipMember badHeader{"m", "abc", 0};
    badHeader.localHeader = 1;
    EXPECT_EQ(failure([&] { member(with(badHeader), "m"); }), kInvalid);

    ZipMember noData{"m", "", 8};
    noData.uncompressedSize = 10;
    noData.raw = true;
    EXPECT_EQ(failure([&] { member(with(noData), "m"); }), kInvalid);
}

TEST(ZipArchive, InflatesToExactlyTheDeclaredSize) {
    ZipMember more{"m", QByteArray(100, 'a'), 8};
    more.uncompressedSize = 99;
    EXPECT_EQ(failure([&] { member(buildZip({more}), "m"); }), kCorrupt);
    ZipMember fewer{"m", QByteArray(100, 'a'), 8};
    fewer.uncompressedSize = 101;
    EXPECT_EQ(failure([&] { member(buildZip({fewer}), "m"); }), kCorrupt);
    ZipMember garbage{"m", "not deflate at all", 8, 50, std::nullopt, std::nullopt, {}, true};
    EXPECT_EQ(failure([&] { member(buildZip({garbage}), "m"); }), kCorrupt);
}

TEST(ZipArchive, BoundsMembersAndThePackageTotal) {
    ZipArchive archive(buildZip({{"grande", QByteArray(12'000'000, '\0'), 8}}));
    EXPECT_EQ(archive.part("grande")->size(), 12'000'000);
    ZipMember over{"m", "", 8};
    over.uncompressedSize = 12'000'001;
    over.compressedSize = 0;
    EXPECT_EQ(failure([&] { member(buildZip({over}), "m"); }), kTooLarge);
    // One large member named over and over stops the package at 200,000,000 bytes.
    int reads = 1;
    EXPECT_EQ(failure([&] {
                  while (archive.part("grande")) {
                      ++reads;
                  }
              }),
              kTooLarge);
    EXPECT_EQ(reads, 16);
}

}  // namespace
}  // namespace lumora
