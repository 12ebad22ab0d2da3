// Fuzzes the package reader and the header operations. The input is decoded into a member
// tree (names and bytes separated by NUL and control bytes) and loaded; its text is run
// through the header operations, whose invariants must hold for any text.
#include "document/project/lumora_project.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace lumora;

// "\x01name\x02bytes" adds a file, "\x03name" enters a folder, "\x04" leaves it.
PackageEntry decodeTree(const QByteArray& input) {
    PackageEntry root = PackageEntry::directory();
    std::vector<PackageMembers*> stack{&root.members()};
    int at = 0;
    const auto readUntil = [&](auto stop) {
        QByteArray part;
        while (at < input.size() && !stop(input[at])) {
            part.append(input[at++]);
        }
        return part;
    };
    const auto control = [](char c) { return c >= 1 && c <= 4; };
    while (at < input.size()) {
        const char code = input[at++];
        if (code == 1) {
            const QString name = QString::fromUtf8(readUntil([](char c) { return c == 2; }));
            ++at;
            stack.back()->insert_or_assign(name, PackageEntry::regular(readUntil(control)));
        } else if (code == 3) {
            const QString name = QString::fromUtf8(readUntil(control));
            auto& slot = (*stack.back())[name];
            slot = PackageEntry::directory();
            if (stack.size() < 8) {
                stack.push_back(&slot.members());
            }
        } else if (code == 4 && stack.size() > 1) {
            stack.pop_back();
        }
    }
    return root;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto loaded = LumoraProject::load(decodeTree(input));
        (void)LumoraProject::cleanMarkdown(loaded.effectiveMarkdown);
    } catch (const ProjectError&) {
    }
    const QString text = QString::fromUtf8(input);
    const QString clean = LumoraProject::cleanMarkdown(text);
    if (LumoraProject::metadataValues(text).empty()) {
        check(clean == text);
    }
    // Whenever cleaning is complete (the clean text has no configuration keys left, which a
    // header cleaned away can uncover), putting the values back and cleaning again is stable.
    if (LumoraProject::metadataValues(clean).empty()) {
        check(LumoraProject::cleanMarkdown(
                  LumoraProject::injecting(LumoraProject::metadataValues(text), clean)) == clean);
    }
    try {
        (void)LumoraProject::referencedLocalAssetPaths(text);
    } catch (const ProjectError&) {
    }
    return 0;
}
