#pragma once

#include "publish/PublishContext.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

class CCharacterSubstitutions;
class CCorvPage;
class CCorvessaDoc;
class CPrompt;
class COutlineTree;

// What the Publish window does, without the window: the preamble every publish runs (dangling links
// removed, the question-density warning, the save, the output folder and the project prefix), one
// publisher per driver call, the completion message of an ASP web publish, the web-database half of a
// lesson-folder LMS publish, and the folders remembered for the preview and the open-folder buttons.
class CPublishController
{
public:
    enum Kind { Standalone = 0, Lan = 1, Web = 2, Lms = 3 };
    // The drivers of the publisher the commands call.
    enum Driver { DriveStandalone, DriveLan, DriveWebAsp, DriveWebPhp, DriveLms, DriveLessonFolder };
    // How a driver's publish ended, as the window reads it: every step succeeded; the course was written
    // whole but its screens name files the project lacks (the driver has told the author which); it failed;
    // or the author would not have the output folder emptied, and nothing was written.
    enum class Outcome { Completed, CompletedWithMissingFiles, Failed, Declined };

    struct Services {
        // Saves the project (asking for a name when it has none); true when it is saved.
        std::function<bool()> saveProject;
        // Opens a folder or a file with the desktop's handler for it.
        std::function<void(const QString &)> open;
        // Opens a page in the web browser.
        std::function<void(const QString &)> openInBrowser;
        // Told true before a driver runs and false after it (the window's wait cursor and progress window).
        std::function<void(bool)> busy;
        // The per-process temporary folder the screen preview exports components into.
        QString tempFolder;
    };

    CPublishController(CCorvessaDoc &document, const COutlineTree *courseTree, Services services);
    virtual ~CPublishController() = default;
    CPublishController(const CPublishController &) = delete;
    CPublishController &operator=(const CPublishController &) = delete;

    // The desktop's handlers, replaced by tests so that nothing is really opened.
    void SetOpeners(std::function<void(const QString &)> open, std::function<void(const QString &)> openInBrowser)
    {
        m_services.open = std::move(open);
        m_services.openInBrowser = std::move(openInBrowser);
    }
    CCorvessaDoc &Document() const { return m_document; }
    // The application's temporary folder, which it empties when it ends.
    void SetTempFolder(const QString &folder) { m_services.tempFolder = folder; }
    void SetSpecialCharacters(const CCharacterSubstitutions *substitutions) { m_specialCharacters = substitutions; }

    // What a publish run by this command tells and asks the author: message boxes of the prompt given.
    static CPublishMessages MessagesThrough(CPrompt &prompt);

    // The whole publish command of a kind, as its button and the Publish menu run it.
    void Publish(Kind kind);

    // Whether the course has fewer questions than the author asked to be warned about.
    bool TooFewQuestions() const;
    // The output folder of a kind for the saved project: beside the project by default, else the author's
    // folder; empty (after telling the author) when that folder does not exist.
    QString OutputFolder(Kind kind) const;
    // The project file's name up to its last dot, cleaned for file names in the published course.
    QString ProjectPrefix() const;

    // The output folder of the last publish of a kind in this run that wrote its course; empty before the first.
    QString PublishedFolder(Kind kind) const { return m_published[kind]; }
    // Whether a publish of the kind wrote a course for the project open now, which enables its open-folder
    // button: its last publish completed (also when the course lacks files its screens name, which the
    // author was told of), and for the lesson-folder mode the lesson was made. A publish that failed turns
    // it off; one the author declined (the output folder kept) leaves it as it was; a web command that
    // published nothing and the publishes of another project leave it off. The preview follows the
    // standalone kind.
    bool HasPublished(Kind kind) const;
    // The folder the open-folder button of a kind shows: for the LMS kind the folder holding the package
    // when one was made, or the lesson folder in the lesson-folder mode.
    QString FolderToOpen(Kind kind) const;
    void OpenPublishedFolder(Kind kind);
    // The start page of the last standalone publish, opened in the browser.
    QString PreviewPage() const;
    void PreviewPublished();
    // The screen preview: the screen published alone into the per-user preview folder and opened in the
    // browser. Nothing without a screen; true when the page was opened.
    bool PreviewScreen(CCorvPage *screen);

protected:
    // Builds one publisher for the folder and runs one driver on it; how its publish ended. Tests replace
    // it to watch the sequence.
    virtual Outcome RunDriver(Driver driver, const QString &folder, int lessonMode, const QString &webFolder);
    // Builds the publisher of the preview folder and previews the screen on it.
    virtual bool RunPreview(CCorvPage &screen);

private:
    // The links, the density warning and the save; false ends the command. Inside an LMS publish only
    // the links are checked: the LMS command did the rest.
    bool Prepare();
    // How the web-database course was published; nothing when no driver ran (the density answer, the
    // save, or a custom folder that is missing).
    std::optional<Outcome> PublishWeb(int lessonMode);
    // How the LMS publish ended; in the lesson-folder mode, Completed only when the lesson was made.
    Outcome PublishLms(const QString &folder);
    // The buttons of a kind after a publish into the folder ended so.
    void Follow(Kind kind, const QString &folder, Outcome outcome);
    // The folder a publish of the kind wrote for the project open now.
    void Remember(Kind kind, const QString &folder);
    Outcome Run(Driver driver, const QString &folder, int lessonMode = 0, const QString &webFolder = {});

    CCorvessaDoc &m_document;
    const COutlineTree *m_courseTree;
    Services m_services;
    const CCharacterSubstitutions *m_specialCharacters = nullptr;
    // The output folder of the last web-database run, also when it was empty; the lesson folder is made
    // from it.
    QString m_lastWebFolder;
    // Set while an LMS publish runs its web-database part.
    bool m_nestedWebRun = false;
    std::array<QString, 4> m_published;
    // The project each kind's folder was published for.
    std::array<QString, 4> m_publishedFor;
    std::array<bool, 4> m_enabled{};
};
