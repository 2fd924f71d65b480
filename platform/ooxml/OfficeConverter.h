#pragma once

#include "platform/ProcessRunner.h"

#include <QString>
#include <QStringList>

#include <functional>

// Turns a document of the older binary formats (.doc, .ppt) into its Office Open XML form (.docx, .pptx),
// which the readers take, through LibreOffice: run headless, kept off the network (COfficeCommand), in a
// temporary folder of this conversion's own, on a copy of the document under a fixed name, its exit status
// and its output checked. The converted file lives as long as the converter (or until its next conversion).
// The folder, which holds a copy of the author's document and the office's profile, is one of the program's
// session folders (CSessionFolders): it goes too when the program ends by Exit or by a signal, and a later
// run removes what a killed one left.
class COfficeConverter
{
public:
    // The name the conversions' folders start with (then named by CSessionFolders::NameTemplate).
    static constexpr const char *kConversionFolders = "corvessa-convert-";

    enum class Outcome
    {
        converted,   // path names the converted file
        unavailable, // LibreOffice could not be started (it is not installed)
        failed,      // LibreOffice ran and gave no document; reason says why
        cancelled,   // the author stopped it
    };
    struct Result
    {
        Outcome outcome = Outcome::failed;
        QString path;
        QString reason;
        // Said beside the outcome (and on standard error): the office could not be isolated from the network
        // and ran with its profile alone.
        QString notice;
    };
    // Runs the converter program: the wait box of the window, where the author may stop it; by default the
    // program runs hidden. Both run it through CProcessRunner::RunHelper, with its time limit.
    using Runner = std::function<CProcessResult(const QString &program, const QStringList &arguments)>;

    COfficeConverter();
    ~COfficeConverter();
    COfficeConverter(const COfficeConverter &) = delete;
    COfficeConverter &operator=(const COfficeConverter &) = delete;

    // "soffice" on the search path unless another is named.
    void SetProgram(const QString &program) { m_program = program; }
    const QString &Program() const { return m_program; }
    void SetRunner(Runner runner) { m_runner = std::move(runner); }

    // A compound file that is not a password-protected Office Open XML package: a document of the older
    // binary formats.
    static bool IsOlderBinaryFormat(const QString &path);
    // Whether the compound file holds the stream that makes it a document of that kind ("WordDocument",
    // "PowerPoint Document"); false for a file whose directory cannot be read. Anything else LibreOffice
    // would read as plain text rather than refuse.
    static bool HoldsStream(const QString &path, const QString &stream);

    // Converts the document into the format ("docx", "pptx").
    Result Convert(const QString &path, const QString &format);

private:
    // What a run of the office gave: the converted file, or why there is none.
    Result Judged(const CProcessResult &run, const QString &converted) const;

    QString m_program = QStringLiteral("soffice");
    Runner m_runner;
    // The folder of the last conversion; empty before the first.
    QString m_folder;
};
