#pragma once

// The first screen of a published standalone course as the learner's browser shows it, read by
// check_published_edits.py in Chromium.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

// The report of the screen (null when Chromium is missing); output holds what the check printed.
inline std::optional<QJsonObject> PublishedScreen(const QString &standalone, const QString &shot, QString &output)
{
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start("python3", {QStringLiteral(CORV_SOURCE_DIR "/tests/app/ui/check_published_edits.py"), standalone, shot});
    EXPECT_TRUE(check.waitForFinished(120000));
    output = QString::fromUtf8(check.readAll());
    if (check.exitCode() == 77)
        return std::nullopt;
    EXPECT_EQ(check.exitCode(), 0) << qPrintable(output);
    for (const QString &line : output.split(u'\n'))
        if (line.startsWith("screen: "))
            return QJsonDocument::fromJson(line.mid(8).toUtf8()).object();
    ADD_FAILURE() << "no report: " << qPrintable(output);
    return QJsonObject();
}
