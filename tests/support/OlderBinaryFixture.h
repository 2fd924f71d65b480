#pragma once

#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>

// Documents of the older binary formats (.doc, .ppt) made by LibreOffice from the test fixtures, as a word
// processor or presentation program of the time saves them. LibreOffice takes seconds a document: each is
// made once per test program and shared by its tests.
namespace OlderBinaryFixture {

// The source saved in the format ("doc", "ppt") under the source's own name; empty when LibreOffice failed
// (error then says why).
inline QString Make(const QString &source, const QString &format, QString *error)
{
    static QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("corvessa-older-binary-XXXXXX")));
    static QMap<QString, QString> made;
    const QString key = source + u'|' + format;
    if (made.contains(key))
        return made.value(key);
    const QString profile = QUrl::fromLocalFile(QDir(folder.path()).filePath(QStringLiteral("profile"))).toString();
    const CProcessResult run = CProcessRunner::Run(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"), QStringLiteral("--norestore"),
         QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder.path(), source},
        5 * 60 * 1000);
    const QString path = QDir(folder.path()).filePath(QFileInfo(source).completeBaseName() + u'.' + format);
    if (!run.Succeeded() || QFileInfo(path).size() <= 0) {
        *error = QStringLiteral("LibreOffice did not save %1 as .%2 (status %3): %4")
                     .arg(source, format)
                     .arg(run.exitCode)
                     .arg(QString::fromLocal8Bit(run.standardError));
        return {};
    }
    made.insert(key, path);
    return path;
}

} // namespace OlderBinaryFixture
