// The desktop thumbnailer: a package's stored preview scaled to the asked size, and nothing
// written for anything that is not a package with a readable preview.
#include "document/icon/package_thumbnailer.h"
#include "package_support.h"
#include "tests/support/test_output.h"

#include <QFile>
#include <QImage>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::Scratch;

void writePackage(const Scratch& scratch, const QString& name, bool withPreview) {
    scratch.write(name + "/presentation.md", "# Olá\n");
    scratch.write(name + "/configuration.json", "{\"version\":1}");
    if (withPreview) {
        scratch.write(name + "/preview.png", testing::pngBytes(1280, 720));
    }
}

TEST(PackageThumbnailer, ScalesTheStoredPreviewToTheAskedSize) {
    const Scratch scratch;
    writePackage(scratch, "Palestra.lumora", true);
    const QString output = QString::fromStdString(::lumora::testing::outputPath("thumbnail.png"));
    EXPECT_EQ(PackageThumbnailer::write(scratch.path("Palestra.lumora"), 256, output),
              std::nullopt);
    const QImage thumbnail(output);
    EXPECT_EQ(thumbnail.size(), QSize(256, 144));
}

TEST(PackageThumbnailer, WritesNothingWithoutAPackageAndItsPreview) {
    const Scratch scratch;
    writePackage(scratch, "SemPrevia.lumora", false);
    scratch.write("Pasta/notas.md", "# notas\n");
    writePackage(scratch, "Ligada.lumora", false);
    ASSERT_TRUE(QFile::link(scratch.write("fora.png", testing::pngBytes(64, 64)),
                            scratch.path("Ligada.lumora/preview.png")));
    writePackage(scratch, "Fila.lumora", false);
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(scratch.path("Fila.lumora/preview.png")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(scratch.path("Cano.lumora")).constData(), 0600), 0);
    writePackage(scratch, "Quebrada.lumora", false);
    scratch.write("Quebrada.lumora/preview.png", "não é uma imagem");
    writePackage(scratch, "Boa.lumora", true);

    const struct {
        const char* package;
        int size;
    } cases[] = {
        {"SemPrevia.lumora", 128}, {"Pasta", 128},       {"Ligada.lumora", 128},
        {"Fila.lumora", 128},      {"Cano.lumora", 128}, {"Quebrada.lumora", 128},
        {"Boa.lumora", 0},         {"Boa.lumora", 4096}, {"NaoExiste.lumora", 128},
    };
    for (const auto& c : cases) {
        const QString output = scratch.write("saida.png", "antiga");
        EXPECT_TRUE(PackageThumbnailer::write(scratch.path(c.package), c.size, output))
            << c.package << " " << c.size;
        QFile kept(output);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "antiga") << c.package;
    }
}

}  // namespace
}  // namespace lumora
