/*
 * Holds what the writers of one publish share: the document, the output folder, the lower-cased
 * project prefix, the outline tree, the theme in use, the profile texts and the collected errors.
 * The constructor builds the profile token map at once, so ApplyProfileTokens and GetProfileText
 * work right after construction. A link to an outline item without a screen file is resolved by
 * walking that item's subtree to the first screen that has one. Errors are gathered through const
 * methods, so a writer holding a const context can still report them.
 */
#include "publish/PublishContext.h"

#include "document/CorvessaDoc.h"
#include "document/InternationalProfileFromXML.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/CorvContext.h"
#include "platform/PathUtil.h"
#include "publish/CharacterSubstitutions.h"
#include "publish/ProgramData.h"
#include "publish/PublishFile.h"
#include "publish/PublishText.h"
#include "publish/ScreenScriptWriter.h"

#include <vector>

namespace {

// Strips trailing separators but always keeps one character: "out//" gives "out", and "/" stays
// "/".
QString WithoutTrailingSeparators(QString folder)
{
    while (folder.size() > 1 && CorvPath::IsSeparator(folder.back()))
        folder.chop(1);
    return folder;
}

} // namespace

CPublishContext::CPublishContext(const CCorvessaDoc &document, const QString &targetFolder,
                                 const QString &projectPrefix, const COutlineTree *courseTree)
    : m_document(document),
      m_targetFolder(WithoutTrailingSeparators(targetFolder)),
      m_projectPrefix(projectPrefix.toLower()),
      m_courseTree(courseTree),
      m_theme(Settings().Theme)
{
    BuildProfileTokenMap();
}

CPublishContext::~CPublishContext() = default;

const CCourseSettings &CPublishContext::Settings() const { return m_document.Settings(); }

const CCorvContext &CPublishContext::GetContext() const { return m_document.GetContext(); }

QString CPublishContext::ProgramFolder() const
{
    QString folder;
    GetAppFolder(GetContext(), folder);
    return folder;
}

// A context without a tree counts as empty.
bool CPublishContext::IsCourseTreeEmpty() const { return !m_courseTree || m_courseTree->GetCount() == 0; }

bool CPublishContext::HasMenuScreen(const COutlineTree::Item *start) const
{
    return m_courseTree && m_courseTree->HasMenuScreen(start);
}

// Example: item A holds B, which holds C. If A and B have no file and C has one, the walk visits
// A, B and C and returns C. If C lacks a file as well, the climb goes from C to B to A and stops
// there with null.
const CCorvPage *CPublishContext::FirstScreenWithFile(const COutlineTree &tree, const COutlineTree::Item *item)
{
    // Pre-order over the item's subtree, without recursion: the walk climbs back no higher than the item.
    for (const COutlineTree::Item *at = item; at;) {
        const CCorvPage *screen = tree.GetItemData(at);
        if (screen && CScreenScriptWriter::HasScreenFile(screen->GetPageType()))
            return screen;
        // Glossary entries have no screen files.
        if (tree.ItemHasChildren(at) && !(screen && screen->GetPageType() == pt_glossary)) {
            at = tree.GetChildItem(at);
            continue;
        }
        for (;;) {
            // Tested before any sibling, so the walk never leaves the item's subtree, even when
            // the item itself is a leaf.
            if (at == item)
                return nullptr;
            if (const COutlineTree::Item *next = tree.GetNextSiblingItem(at)) {
                at = next;
                break;
            }
            at = tree.GetParentItem(at);
            if (!at)
                return nullptr;
        }
    }
    return nullptr;
}

const CCorvPage *CPublishContext::LinkedScreen(const CCorvPage *target) const
{
    // A null target stays null, and a screen with its own file is its own link target.
    if (!target || CScreenScriptWriter::HasScreenFile(target->GetPageType()))
        return target;
    if (!m_courseTree)
        return nullptr;
    // Links to screens without a file are few: their item is looked for each time.
    std::vector<const COutlineTree::Item *> later;
    // Pre-order over the whole tree: each item's next sibling waits on the stack while its
    // children are taken first, and a null child pops the latest waiting sibling. A target not
    // found in the tree gives null.
    for (const COutlineTree::Item *item = m_courseTree->GetRootItem(); item || !later.empty();) {
        if (!item) {
            item = later.back();
            later.pop_back();
        }
        if (m_courseTree->GetItemData(item) == target)
            return FirstScreenWithFile(*m_courseTree, item);
        if (const COutlineTree::Item *next = m_courseTree->GetNextSiblingItem(item))
            later.push_back(next);
        item = m_courseTree->GetChildItem(item);
    }
    return nullptr;
}

QString CPublishContext::LinkedScreenId(const CCorvPage *target) const
{
    const CCorvPage *screen = LinkedScreen(target);
    return screen ? screen->GetPublishId() : QString();
}

void CPublishContext::UseFallbackTheme() { m_theme = CorvProgramData::kFallbackTheme; }

void CPublishContext::ApplyTextSubstitutions(QString &text) const
{
    if (m_specialCharacters)
        m_specialCharacters->Apply(text);
}

bool CPublishContext::MaySubstitute(QStringView text) const
{
    return m_specialCharacters && m_specialCharacters->MayChange(text);
}

void CPublishContext::BuildProfileTokenMap()
{
    const CCourseSettings &settings = Settings();
    // A document profile of any other type counts as none, and the profile file named in the
    // settings is read instead.
    m_profile = dynamic_cast<const InternationalProfileFromXML *>(m_document.GetInternationalProfile());
    if (!m_profile && !settings.InternationalProfileFilename.isEmpty()) {
        // A profile that cannot be read leaves the course with its built-in texts.
        auto read = InternationalProfileFromXML::ReadFile(CorvPath::ResolveNoCase(settings.InternationalProfileFilename));
        if (read)
            m_ownProfile = std::move(*read);
        m_profile = m_ownProfile.get();
    }
    if (!m_profile)
        return;
    // Each token maps to the first item that names it, because try_emplace leaves an existing
    // token's value unchanged.
    for (const InternationalProfileItemFromXML &item : m_profile->items) {
        const QString value = ProfileScriptText(item);
        for (const InternationalItemFileFromXML &file : item.files) {
            // The outline page replaces its own tokens.
            if (file.fileName == u"outline.htm.txt")
                continue;
            m_tokens.try_emplace(file.GetReplaceString(), value);
        }
    }
}

void CPublishContext::ApplyProfileTokens(QString &line) const
{
    static const QString kTokenStart = QStringLiteral("<~");
    // Replaces tokens in the map's order, skipping empty ones, and stops as soon as the line holds
    // no "<~".
    for (const auto &[token, value] : m_tokens) {
        if (!token.isEmpty())
            line.replace(token, value);
        if (!line.contains(kTokenStart))
            break;
    }
}

QString CPublishContext::GetProfileText(const QString &baseVariable, const QString &variable) const
{
    if (!m_profile)
        return {};
    // Returns the text of the first item matching both names without regard to case, or empty text
    // when there is no profile or no match.
    for (const InternationalProfileItemFromXML &item : m_profile->items)
        if (item.baseVariable.compare(baseVariable, Qt::CaseInsensitive) == 0
            && item.variable.compare(variable, Qt::CaseInsensitive) == 0)
            return item.GetText();
    return {};
}

void CPublishContext::AddError(const QString &text) const
{
    // Empty texts are dropped, so callers may pass on an error text without checking it.
    if (!text.isEmpty())
        m_errors.append(text);
}

void CPublishContext::AddFileError(const CPublishFile &file) const { AddError(file.GetErrorText()); }
