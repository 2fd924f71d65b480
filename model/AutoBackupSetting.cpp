/*
 * Loads and saves the three auto-backup values as whitespace-separated decimals. Load and Confirm
 * both raise BackupLimit to kMinimumBackupLimit, so a smaller limit neither stays in memory after
 * Load nor reaches the file.
 */
#include "model/AutoBackupSetting.h"

#include "platform/CorvContext.h"
#include "platform/PathUtil.h"
#include "platform/SafeFileWriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

void CAutoBackupSetting::Load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Only the first 4096 bytes are read, as Latin-1, and split on any run of whitespace, so "1 0
    // 7" on one line reads the same as three lines.
    const QStringList words = QString::fromLatin1(file.read(4096)).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                        Qt::SkipEmptyParts);
    // The pointer table fixes the file order: "1 x 9" sets BackupOnSave to 1 and leaves the other
    // two untouched.
    int *const values[] = {&BackupOnSave, &LimitBackups, &BackupLimit};
    // Read as the format reads: in order, stopping at the first value that is not a number.
    for (int i = 0; i < 3 && i < words.size(); ++i) {
        bool ok = false;
        const int v = words[i].toInt(&ok);
        if (!ok)
            break;
        *values[i] = v;
    }
    // A limit read as 2 becomes 5.
    if (BackupLimit < kMinimumBackupLimit)
        BackupLimit = kMinimumBackupLimit;
}

CStatus CAutoBackupSetting::Confirm(const QString &path)
{
    if (BackupLimit < kMinimumBackupLimit)
        BackupLimit = kMinimumBackupLimit;
    return CSafeFileWriter::WriteFile(
        path, QStringLiteral("%1\n%2\n%3").arg(BackupOnSave).arg(LimitBackups).arg(BackupLimit).toLatin1());
}

QString CAutoBackupSetting::DefaultPath(const CCorvContext &context)
{
    return CorvPath::Join(context.appDataFolder, QStringLiteral("dovar.txt"));
}
