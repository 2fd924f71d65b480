#include "publish/OutlineWriter.h"

#include "document/CorvessaDoc.h"
#include "document/InternationalProfileFromXML.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/Escape.h"
#include "publish/ProgramData.h"
#include "publish/PublishContext.h"
#include "publish/PublishText.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const QString kFinalPerformanceScreens = QStringLiteral("Final Performance Screens");
const QString kAssessmentVariable = QStringLiteral("outlineassessment");
const QString kOutlineFile = QStringLiteral("outline.htm.txt");
constexpr int kEntriesPerLine = 10;

// A node's name inside the node line's script string: one line, read back as the title.
QString NodeName(QString title)
{
    title.replace(u'\r', u' ');
    title.replace(u'\n', u' ');
    return CorvEscape::ScriptLiteral(title);
}

// Replaces every key by its value in one pass from the left: an inserted value is never searched again, so
// a title that holds a token stays as the author wrote it. Earlier keys win where two start at one place.
QString ReplaceInOnePass(const QString &text, const std::vector<std::pair<QString, QString>> &replacements)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const auto found = std::find_if(replacements.begin(), replacements.end(), [&](const auto &replacement) {
            return !replacement.first.isEmpty() && QStringView(text).mid(i).startsWith(replacement.first);
        });
        if (found == replacements.end()) {
            out += text[i++];
            continue;
        }
        out += found->second;
        i += found->first.size();
    }
    return out;
}

// A number in decimal digits, without a string made for it.
void AppendNumber(QString &lines, int number)
{
    char16_t digits[12];
    char16_t *end = digits + std::size(digits), *at = end;
    unsigned value = number < 0 ? 0u - unsigned(number) : unsigned(number);
    do {
        *--at = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (number < 0)
        *--at = u'-';
    lines.append(reinterpret_cast<const QChar *>(at), end - at);
}

// The start of a node line up to its name's opening quote: the call, the node's id and its parent's,
// each followed by the separator.
void AppendNodeStart(QString &lines, QLatin1String call, int node, int parent, QLatin1String separator)
{
    lines += call;
    AppendNumber(lines, node);
    lines += separator;
    AppendNumber(lines, parent);
    lines += separator;
    lines += u'"';
}

// The node's name as NodeName gives it; a title with nothing to change goes in as it stands.
void AppendNodeName(QString &lines, const QString &title)
{
    if (!title.isEmpty() &&
        std::none_of(title.cbegin(), title.cend(), [](QChar c) { return CorvEscape::MayNeedScriptEscape(c.unicode()); }))
        lines += title;
    else
        lines += NodeName(title);
}

} // namespace

COutlineWriter::COutlineWriter(const COutlineTree *tree, const QString &prefix, const QString &charset,
                               int lastTopicFlag, const CCorvessaDoc &document,
                               const InternationalProfileFromXML *profile)
    : m_tree(tree), m_prefix(prefix), m_charset(charset), m_document(document), m_outlineTitle(document.Settings().OutlineLabel)
{
    // The root's last child, when it has more than one.
    const COutlineTree::Item *root = m_tree ? m_tree->GetRootItem() : nullptr;
    if (lastTopicFlag == 1 && root && m_tree->ItemHasChildren(root)) {
        const COutlineTree::Item *child = m_tree->GetChildItem(root);
        while ((child = m_tree->GetNextSiblingItem(child)))
            m_lastTopic = child;
    }
    LoadProfileTokens(profile);
}

void COutlineWriter::LoadProfileTokens(const InternationalProfileFromXML *profile)
{
    if (!profile)
        return;
    for (const InternationalProfileItemFromXML &item : profile->items) {
        const QString text = ProfileScriptText(item, ProfileLineEnds::AllEscaped);
        if (item.GetVariable() == kAssessmentVariable)
            m_assessmentText = text;
        for (const InternationalItemFileFromXML &file : item.files)
            if (file.fileName == kOutlineFile)
                m_tokens.try_emplace(file.GetReplaceString(), text);
    }
}

CResult<QString> COutlineWriter::Write()
{
    QString folder;
    GetAppFolder(m_document.GetContext(), folder);
    const QString path = CorvProgramData::Resolve(folder, CorvProgramData::kOutlineTemplate);
    QString page;
    if (!ReadAnsiTextFile(path, page))
        return CFailure(QStringLiteral("FATAL Error:\nCould not open file\n%1").arg(path));
    QString lines;
    WriteTreeItems(lines, 0, m_tree ? m_tree->GetRootItem() : nullptr);

    // The page's own tokens first, then the profile's in key order, then the outline itself.
    std::vector<std::pair<QString, QString>> replacements = {
        {QStringLiteral("<~charset~>"), CorvEscape::HtmlAttribute(m_charset)},
        {QStringLiteral("<~prefix~>"), m_prefix},
        // The template reads the title into a script string and takes the page's title from there.
        {QStringLiteral("<~outlinetitle~>"), CorvEscape::ScriptLiteral(m_outlineTitle)},
    };
    for (const auto &token : m_tokens)
        replacements.push_back(token);
    replacements.emplace_back(QStringLiteral("<~screens~>"), WriteScreenArray());
    replacements.emplace_back(QStringLiteral("<~dtree~>"), lines);
    return ReplaceInOnePass(page, replacements);
}

void COutlineWriter::WriteTreeItems(QString &lines, int parent, const COutlineTree::Item *first)
{
    if (!m_tree)
        return;
    // Pre-order without recursion, so that no outline is too deep to write: the siblings still to visit
    // wait on a stack, with the node they hang from, while the walk goes down.
    std::vector<std::pair<const COutlineTree::Item *, int>> later;
    const COutlineTree::Item *current = first;
    while (current || !later.empty()) {
        if (!current) {
            std::tie(current, parent) = later.back();
            later.pop_back();
        }
        const COutlineTree::Item *next = m_tree->GetNextSiblingItem(current);
        const int node = WriteItem(lines, parent, current);
        if (node >= 0 && m_tree->ItemHasChildren(current)) {
            if (next)
                later.emplace_back(next, parent);
            parent = node;
            next = m_tree->GetChildItem(current);
        }
        current = next;
    }
}

int COutlineWriter::WriteItem(QString &lines, int parent, const COutlineTree::Item *item)
{
    const CCorvPage *screen = m_tree->GetItemData(item);
    if (!screen || screen->GetTitle().compare(kFinalPerformanceScreens, Qt::CaseInsensitive) == 0)
        return -1;
    const QString &title = screen->GetTitle();
    if (item == m_lastTopic) {
        const int folder = m_nodeCounter;
        AddFolderNode(lines, parent, title);
        AddLinkNode(lines, folder, m_assessmentText, QStringLiteral("javascript:fMenu();"));
        m_screenArray << QStringLiteral("0") << QStringLiteral("0");
        return -1;
    }
    const int node = m_nodeCounter;
    // An assessment folder has no screen of its own: its node leads to the first screen it holds, or nowhere.
    const auto id = [this, screen, item] {
        const CCorvPage *shown = CPublishContext::FirstScreenWithFile(*m_tree, item);
        return shown ? u'"' + CorvEscape::ScriptLiteral(shown->GetPublishId()) + u'"' : QStringLiteral("0");
    };
    switch (screen->GetPageType()) {
    case pt_folder:
    case pt_asmt_folder:
    case pt_document:
    case pt_asmt_document:
        AddScreenNode(lines, parent, title, node - 1, false);
        m_screenArray << id();
        return node;
    case pt_question:
        AddScreenNode(lines, parent, title, node - 1, true);
        m_screenArray << id();
        return node;
    case pt_container:
    case pt_asmt_container:
        AddFolderNode(lines, parent, title);
        m_screenArray << QStringLiteral("0");
        return node;
    case pt_remediation:
        AddRemediationNode(lines, parent, title);
        m_screenArray << QStringLiteral("0");
        return node;
    // Popups and glossary entries are reached from the screens, not from the outline.
    default: return -1;
    }
}

void COutlineWriter::AddFolderNode(QString &lines, int parent, const QString &title)
{
    AppendNodeStart(lines, QLatin1String("\t\t\td.add("), m_nodeCounter++, parent, QLatin1String(", "));
    AppendNodeName(lines, title);
    lines += QLatin1String("\");\n");
}

void COutlineWriter::AddLinkNode(QString &lines, int parent, const QString &text, const QString &url)
{
    // The text is a profile text, escaped for a script string already; only the end of the page's script
    // element is kept out of it.
    QString shown = text;
    shown.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    AppendNodeStart(lines, QLatin1String("\t\t\td.add("), m_nodeCounter++, parent, QLatin1String(", "));
    lines += shown;
    lines += QLatin1String("\", \"");
    lines += CorvEscape::ScriptLiteral(url);
    lines += QLatin1String("\");\n");
}

void COutlineWriter::AddScreenNode(QString &lines, int parent, const QString &title, int screenIndex, bool question)
{
    AppendNodeStart(lines, QLatin1String("\t\t\td.add("), m_nodeCounter++, parent, QLatin1String(", "));
    AppendNodeName(lines, title);
    lines += QLatin1String("\", \"javascript:fPage(pg[");
    AppendNumber(lines, screenIndex);
    lines += QLatin1String("]);");
    lines += question ? QLatin1String("\", \"\", \"\",\"scripts/pics/tree/question.gif\");\n") : QLatin1String("\");\n");
}

void COutlineWriter::AddRemediationNode(QString &lines, int parent, const QString &title)
{
    AppendNodeStart(lines, QLatin1String("d.add("), m_nodeCounter++, parent, QLatin1String(","));
    AppendNodeName(lines, title);
    lines += QLatin1String("\",\"\",\"\",\"\",\"scripts/pics/tree/remediation.gif\",\"scripts/pics/tree/remediationopen.gif\");");
}

QString COutlineWriter::WriteScreenArray() const
{
    QString lines;
    for (qsizetype start = 0; start < m_screenArray.size(); start += kEntriesPerLine)
        lines += QStringLiteral("\t\t\tpg.push(") + m_screenArray.mid(start, kEntriesPerLine).join(u',') +
                 QStringLiteral(");\n");
    return lines;
}
