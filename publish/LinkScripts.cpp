/*
 * Gathers the distinct script texts of the course's script links and writes each one as its own
 * JavaScript file under content/scripts, named by a key hashed from the text. Scripts merges the
 * texts already gathered with those of every main, popup and glossary screen not yet visited, and
 * Write turns each text into a file through FileName and FileText.
 */
#include "publish/LinkScripts.h"

#include "document/CorvessaDoc.h"
#include "model/ComponentBase.h"
#include "model/CorvPage.h"
#include "model/RichTextLinks.h"
#include "model/URLLink.h"
#include "platform/Escape.h"
#include "publish/PublishContext.h"
#include "publish/PublishFile.h"
#include "publish/PublishedKind.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSet>

QString CLinkScripts::Key(const QString &storedScript)
{
    // The first 20 hex digits of the SHA-256 of the UTF-8 text: identical texts always get the
    // same key, so a link's anchor and its file agree.
    return QString::fromLatin1(QCryptographicHash::hash(storedScript.toUtf8(), QCryptographicHash::Sha256).toHex().left(20));
}

QString CLinkScripts::FileName(const QString &storedScript)
{
    return QStringLiteral("scripts/link_%1.js").arg(Key(storedScript));
}

QString CLinkScripts::ScriptText(const QString &storedScript)
{
    // The handler ran the stored text as it stands; so does the file.
    return storedScript;
}

QString CLinkScripts::FileText(const QString &storedScript)
{
    // The author's script is the body of a function that the run-time calls on the link, as a handler
    // would have been; its key is the text the anchor names.
    return QStringLiteral("kvx.linkScript(\"%1\", function (event) {\n%2\n});\n")
        .arg(Key(storedScript), ScriptText(storedScript));
}

void CLinkScripts::AddScript(const CURLLink &link, QStringList &scripts)
{
    // Empty scripts and texts already listed are skipped, which keeps the order in which texts
    // were first seen.
    if (link.IsScript() && !link.GetUrl().isEmpty() && !scripts.contains(link.GetUrl()))
        scripts.append(link.GetUrl());
}

void CLinkScripts::AddScripts(const CRichTextLinks &content, QStringList &scripts)
{
    for (const auto &link : content.GetLinks())
        if (link)
            AddScript(*link, scripts);
}

void CLinkScripts::AddScreenScripts(const CCorvPage &screen, QStringList &scripts)
{
    for (const auto &component : screen.GetComponentList())
        if (const auto linkScripts = CPublishedKind::Of(component->GetType()).linkScripts)
            linkScripts(*component, scripts);
}

QStringList CLinkScripts::Scripts(const QStringList &gathered, const std::vector<CCorvPage *> &gatheredFrom) const
{
    const CCorvessaDoc &document = m_context.GetDocument();
    QStringList scripts = gathered;
    scripts.removeDuplicates();
    // Screens are matched by pointer, so only those exact screens are skipped.
    const QSet<const CCorvPage *> seen(gatheredFrom.begin(), gatheredFrom.end());
    for (const auto *list : {&document.MainScreens(), &document.PopupScreens(), &document.GlossaryScreens()})
        for (const auto &screen : *list)
            if (!seen.contains(screen.get()))
                AddScreenScripts(*screen, scripts);
    return scripts;
}

bool CLinkScripts::Write(const QStringList &gathered, const std::vector<CCorvPage *> &gatheredFrom)
{
    bool written = true;
    const QStringList scripts = Scripts(gathered, gatheredFrom);
    if (!scripts.isEmpty())
        QDir().mkpath(m_context.GetTargetFolder() + QStringLiteral("/content/scripts"));
    // A failed file is recorded and the loop goes on, so the other files are still written and the
    // result is false.
    for (const QString &script : scripts) {
        CPublishFile file;
        if (!file.Open(m_context.GetTargetFolder(), QStringLiteral("content/") + FileName(script), CPublishFile::NoByteOrderMark)
            || !file.WriteString(FileText(script)) || !file.Close()) {
            m_context.AddFileError(file);
            written = false;
        }
    }
    return written;
}
