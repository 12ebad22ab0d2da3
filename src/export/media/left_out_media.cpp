#include "export/media/left_out_media.h"

#include "export/media/local_media_policy.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace lumora::LeftOutMediaList {
namespace {

// A long list names this many media of each reason and counts the rest.
constexpr qsizetype namedPerReason = 8;

QString heading(LeftOutMedium::Reason reason) {
    switch (reason) {
        case LeftOutMedium::Reason::outsideFolder:
            return QStringLiteral(
                "Fora da pasta da apresentação (só a mídia dessa pasta entra na exportação):");
        case LeftOutMedium::Reason::unsavedDocument:
            return QStringLiteral(
                "A apresentação ainda não foi salva, e só a mídia da pasta "
                "dela entra na exportação:");
        case LeftOutMedium::Reason::unavailable:
            return QStringLiteral("Não encontradas ou ilegíveis:");
        case LeftOutMedium::Reason::clipInText:
            return QStringLiteral(
                "Vídeo ou áudio no meio do texto (a página mostra só a descrição):");
    }
    return {};
}

}  // namespace

void add(LeftOutMedia& media, const QString& path, LeftOutMedium::Reason reason) {
    const LeftOutMedium medium{path, reason};
    if (std::find(media.begin(), media.end(), medium) == media.end()) {
        media.push_back(medium);
    }
}

std::optional<LeftOutMedium::Reason> refusal(const QUrl& file, const QString& reference,
                                             const std::optional<QString>& directory) {
    if (!file.isLocalFile()) {
        return LeftOutMedium::Reason::unavailable;
    }
    switch (LocalMediaPolicy::judge(QDir::cleanPath(file.toLocalFile()), reference, directory)) {
        case LocalMediaPolicy::Verdict::permitted:
            return std::nullopt;
        case LocalMediaPolicy::Verdict::outsidePackage:
            return LeftOutMedium::Reason::outsideFolder;
        case LocalMediaPolicy::Verdict::unsavedDocument:
            return LeftOutMedium::Reason::unsavedDocument;
        case LocalMediaPolicy::Verdict::missing:
        case LocalMediaPolicy::Verdict::notMedia:
            break;
    }
    return LeftOutMedium::Reason::unavailable;
}

LeftOutMedium::Reason reason(const NativeMediaSourceError& error) {
    return error.errorCase == NativeMediaSourceError::Case::missingDocumentDirectory
               ? LeftOutMedium::Reason::unsavedDocument
               : LeftOutMedium::Reason::unavailable;
}

QString title() {
    return QStringLiteral("Algumas mídias ficaram fora da exportação");
}

QString message(const LeftOutMedia& media) {
    QStringList groups;
    for (const auto reason :
         {LeftOutMedium::Reason::outsideFolder, LeftOutMedium::Reason::unsavedDocument,
          LeftOutMedium::Reason::unavailable, LeftOutMedium::Reason::clipInText}) {
        QStringList lines;
        qsizetype count = 0;
        for (const LeftOutMedium& medium : media) {
            if (medium.reason != reason) {
                continue;
            }
            if (++count <= namedPerReason) {
                lines << QStringLiteral("• ") + medium.path;
            }
        }
        if (count == 0) {
            continue;
        }
        if (count > namedPerReason) {
            lines << QStringLiteral("• … e mais %1").arg(count - namedPerReason);
        }
        groups << heading(reason) + u'\n' + lines.join(u'\n');
    }
    return groups.join(QStringLiteral("\n\n"));
}

}  // namespace lumora::LeftOutMediaList
