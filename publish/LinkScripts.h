#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CCorvPage;
class CPublishContext;
class CRichTextLinks;
class CURLLink;

// The scripts that the author's script links run. A published page runs no script of its own text (its
// content policy forbids inline script), so each script link of the course becomes a file of the content
// folder, "scripts/link_<key>.js", that the run-time loads when the learner follows the link; the anchor
// names the key (data-kvx-script). The key is taken from the script's text, so the anchor and its file
// agree without a shared count, and a script that does not parse takes only its own link with it.
class CLinkScripts
{
public:
    explicit CLinkScripts(CPublishContext &context) : m_context(context) {}

    // Writes the file of every script link of the course's screens; false when one could not be written.
    // `gathered` holds the scripts of the screens `gatheredFrom` (taken while their files were written):
    // those screens are not looked at again.
    bool Write(const QStringList &gathered = {}, const std::vector<CCorvPage *> &gatheredFrom = {});

    // The key of a link's script, as its stored text gives it.
    static QString Key(const QString &storedScript);
    // The file's relative path below content/.
    static QString FileName(const QString &storedScript);
    // The script the link runs: its stored text as it stands.
    static QString ScriptText(const QString &storedScript);
    // The whole file of a link's script.
    static QString FileText(const QString &storedScript);

    // The stored texts of every script link of the course, each once: those gathered first, then the
    // other screens' in the order of the screen lists.
    QStringList Scripts(const QStringList &gathered = {}, const std::vector<CCorvPage *> &gatheredFrom = {}) const;
    // Adds the script links of one screen that `scripts` does not hold yet, in the order of its components.
    static void AddScreenScripts(const CCorvPage &screen, QStringList &scripts);
    // Adds the link's script, or each script link of a text, when `scripts` does not hold it yet.
    static void AddScript(const CURLLink &link, QStringList &scripts);
    static void AddScripts(const CRichTextLinks &content, QStringList &scripts);

private:
    CPublishContext &m_context;
};
