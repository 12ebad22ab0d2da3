#include "export/video/sharing_video_optimizer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace lumora::SharingVideoOptimizer {

Failure::Failure(Kind kind, int status, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), status_(status) {}

Failure Failure::conversionFailed(int status) {
    return Failure(
        Kind::conversionFailed, status,
        QStringLiteral("Não foi possível otimizar o vídeo com ffmpeg (código %1).").arg(status));
}

Failure Failure::ffmpegMissing() {
    return Failure(Kind::ffmpegMissing, 0,
                   QStringLiteral("Para otimizar o vídeo, instale o ffmpeg e tente novamente."));
}

std::optional<QString> executableURL(const std::optional<QString>& path) {
    QStringList folders;
    if (path) {
        folders = path->split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    folders << QStringLiteral("/opt/homebrew/bin") << QStringLiteral("/usr/local/bin")
            << QStringLiteral("/usr/bin");
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(QStringLiteral("ffmpeg")));
        if (candidate.isFile() && candidate.isExecutable()) {
            return candidate.absoluteFilePath();
        }
    }
    return std::nullopt;
}

QStringList arguments(const QString& input, const QString& output) {
    return {QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-nostdin"),
            QStringLiteral("-y"),
            QStringLiteral("-i"),
            input,
            QStringLiteral("-vf"),
            QStringLiteral("scale=800:-2,setpts=0.5*PTS,fps=30"),
            QStringLiteral("-c:v"),
            QStringLiteral("libx264"),
            QStringLiteral("-crf"),
            QStringLiteral("24"),
            QStringLiteral("-b:v"),
            QStringLiteral("1M"),
            QStringLiteral("-pix_fmt"),
            QStringLiteral("yuv420p"),
            QStringLiteral("-c:a"),
            QStringLiteral("aac"),
            QStringLiteral("-movflags"),
            QStringLiteral("+faststart"),
            output};
}

void optimize(const QString& input, const QString& output, const QString& executable,
              const CancellationToken& cancellation) {
    cancellation.check();
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments(input, output));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        throw std::runtime_error(process.errorString().toStdString());
    }
    while (!process.waitForFinished(20)) {
        if (cancellation.isCancelled() && process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(2000)) {
                process.kill();
                process.waitForFinished(-1);
            }
            break;
        }
    }
    cancellation.check();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw Failure::conversionFailed(
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1);
    }
}

}  // namespace lumora::SharingVideoOptimizer
