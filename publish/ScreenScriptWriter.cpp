#include "publish/ScreenScriptWriter.h"

#include "document/CorvessaDoc.h"
#include "model/ComponentAudio.h"
#include "model/ComponentFreeFormText.h"
#include "model/ComponentLink.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentVideo.h"
#include "model/ComponentYouTube.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "platform/Escape.h"
#include "publish/PublishContext.h"
#include "publish/PublishFile.h"
#include "publish/PublishText.h"
#include "publish/PublishedKind.h"
#include "publish/ScreenPanels.h"

#include <vector>

namespace {

// Between two pieces of the contents.
constexpr char kPieceJoint[] = " + \n";

// Markup filled from a component's template, without the line end that closes the template file, so that
// the next piece joins it as any other.
QString TemplatePiece(QString markup)
{
    while (markup.endsWith(u'\n') || markup.endsWith(u'\r'))
        markup.chop(1);
    return markup;
}

// The title as the header carries it: one line, substituted, as a script string.
void AppendHeaderTitle(CUtf8Text &out, const CPublishContext &context, const CCorvPage &screen)
{
    QString title = screen.GetTitle();
    title.remove(u'\r');
    title.remove(u'\n');
    context.ApplyTextSubstitutions(title);
    out += CorvEscape::ScriptLiteral(title);
}

} // namespace

CScreenScriptWriter::CScreenScriptWriter(const CPublishContext &context)
    : m_context(context), m_richText(context)
{
}

bool CScreenScriptWriter::HasScreenFile(int pageType)
{
    return pageType == pt_folder || pageType == pt_document || pageType == pt_question ||
           pageType == pt_asmt_document;
}

std::vector<CCorvPage *> CScreenScriptWriter::ScreensWithFiles(const COutlineTree *tree, const COutlineTree::Item *item)
{
    std::vector<CCorvPage *> screens;
    if (!tree)
        return screens;
    // Pre-order without recursion, so that no outline is too deep to walk: the siblings still to visit wait
    // on a stack while the walk goes down.
    std::vector<const COutlineTree::Item *> later;
    const COutlineTree::Item *current = item ? item : tree->GetRootItem();
    while (current || !later.empty()) {
        if (!current) {
            current = later.back();
            later.pop_back();
        }
        CCorvPage *screen = tree->GetItemData(current);
        if (screen && HasScreenFile(screen->GetPageType()))
            screens.push_back(screen);
        const COutlineTree::Item *next = tree->GetNextSiblingItem(current);
        // Glossary entries reach the course through the glossary script, not through screen files.
        if (tree->ItemHasChildren(current) && !(screen && screen->GetPageType() == pt_glossary)) {
            if (next)
                later.push_back(next);
            next = tree->GetChildItem(current);
        }
        current = next;
    }
    return screens;
}

bool CScreenScriptWriter::StandsAlone(const CCorvPage &screen)
{
    for (const auto &component : screen.GetComponentList())
        if (!CPublishedKind::Of(component->GetType()).standsAlone)
            return false;
    return true;
}

bool CScreenScriptWriter::WriteScreenFiles(const COutlineTree::Item *item)
{
    bool written = true;
    for (CCorvPage *screen : ScreensWithFiles(m_context.GetCourseTree(), item))
        if (!WriteScreenFile(screen))
            written = false;
    return written && !m_missingPieces;
}

bool CScreenScriptWriter::WriteScreenFile(CCorvPage *screen)
{
    if (!screen)
        return true;
    const bool noMark = m_context.GetTarget() == PublishTargetWeb && m_context.Settings().UseASP == 0;
    const QString name = m_context.GetProjectPrefix() + u'_' + screen->GetPublishId() + QStringLiteral(".js");
    CPublishFile file;
    const CPublishFile::ByteOrderMark mark = noMark ? CPublishFile::NoByteOrderMark : CPublishFile::WithByteOrderMark;
    if (m_contentFolder >= 0 ? file.OpenIn(m_contentFolder, m_context.GetTargetFolder(), QStringLiteral("content"), name, mark)
                             : file.Open(m_context.GetTargetFolder(), QStringLiteral("content/") + name, mark)) {
        const QByteArrayView bytes = ScreenFileBytes(*screen);
        if (file.WriteUtf8(bytes) && file.Close()) {
            // What the file names is taken from its text here, not read back later; a text the file holds
            // otherwise (with U+FFFD for an unpaired surrogate, rare) is read back.
            if (m_text.Replaced())
                m_context.ScreenFileNotes().Forget(name);
            else
                m_context.ScreenFileNotes().NoteUtf8(name, bytes);
            return true;
        }
    }
    file.Close();
    m_context.ScreenFileNotes().Forget(name);
    m_fileErrorText = file.GetErrorText();
    return false;
}

QByteArrayView CScreenScriptWriter::ScreenFileBytes(CCorvPage &screen)
{
    // One text grown in place, its memory kept from screen to screen.
    m_audioNumber = 0;
    m_text.Clear();
    m_text += "kvx.updatePage({\n";
    AppendHeader(m_text, screen);
    AppendContents(m_text, screen);
    m_text += "\n});\n";
    return m_text.Bytes();
}

QString CScreenScriptWriter::ScreenHeader(CCorvPage &screen)
{
    CUtf8Text header;
    AppendHeader(header, screen);
    return header.ToString();
}

void CScreenScriptWriter::AppendHeader(CUtf8Text &text, CCorvPage &screen)
{
    m_list.Clear();
    m_argues.Clear();
    // The run-time builds a menu itself from the outline.
    if (screen.GetPageType() == pt_folder && COutlineTree::IsMenuPage(&screen))
        m_list += "\"kvx.createMenu()\"";
    else
        CollectEntries(screen);
    // A result screen is marked as one for the run-time, which gives the score there. What the author put on
    // it starts as on any other screen: its shapes are drawn, its tables ruled, a question on it answered.
    text += screen.GetPageType() == pt_asmt_document ? QLatin1StringView("\"fps\": true,\n\"currentpage\": \"")
                                                     : QLatin1StringView("\"nonordinary\": false,\n\"currentpage\": \"");
    text += CorvEscape::ScriptLiteral(screen.GetPublishId());
    text += "\",\n\"pagename\": \"";
    AppendHeaderTitle(text, m_context, screen);
    text += "\",\n";
    text += m_argues;
    text += "\"scriptstorun\": [";
    text += m_list;
    text += "],\n";
}

void CScreenScriptWriter::CollectEntries(CCorvPage &screen)
{
    // The shapes are gathered apart in the same walk: their one entry follows the others.
    m_shapes.Clear();
    CPublishedKind::Numbers numbers;
    bool shapeSeen = false;
    for (const auto &component : screen.GetComponentList()) {
        const CPublishedKind &kind = CPublishedKind::Of(component->GetType());
        if (kind.script)
            kind.script(*component, m_list, m_argues, numbers);
        if (kind.shape) {
            kind.shape(*component, m_shapes);
            shapeSeen = true;
        }
    }
    if (shapeSeen) {
        if (!m_list.IsEmpty())
            m_list += ", ";
        m_list += "\"kvx.drawShapes([";
        m_list += m_shapes;
        m_list += "])\"";
    }
}

QString CScreenScriptWriter::ScreenContents(CCorvPage &screen)
{
    CUtf8Text text;
    AppendContents(text, screen);
    return text.ToString();
}

void CScreenScriptWriter::AppendContents(CUtf8Text &text, CCorvPage &screen)
{
    m_audioNumber = 0;
    m_pairNumbers.clear();
    m_embeds.Clear();
    m_embedCount = 0;
    text += "\"contents\":\t";
    bool any = false;
    CPublishedKind::Numbers numbers;
    for (const auto &component : screen.GetComponentList()) {
        // Each piece is written straight into the text; one that comes out empty (a template that could not
        // be read, say) is taken back with the joint before it.
        const CUtf8Text::Mark mark = text.GetMark();
        if (any)
            text += kPieceJoint;
        const auto contents = CPublishedKind::Of(component->GetType()).contents;
        if (contents && (this->*contents)(*component, text, numbers))
            any = true;
        else
            text.Truncate(mark);
    }
    if (!any)
        text += "\"\"";
    if (m_embedCount > 0) {
        text += ",\n\"embeds\":\t[";
        text += m_embeds;
        text += "]";
    }
    m_audioNumber = 0;
}

QString CScreenScriptWriter::Markup(const CResult<QString> &built) const
{
    if (built)
        return *built;
    m_context.AddError(built.Error());
    return QString();
}

QString CScreenScriptWriter::Noted(bool made, const QString &piece)
{
    if (!made)
        m_missingPieces = true;
    return piece;
}

bool CScreenScriptWriter::AppendPiece(CUtf8Text &text, const QString &piece)
{
    if (piece.isEmpty())
        return false;
    text += piece;
    return true;
}

bool CScreenScriptWriter::AppendTextbox(CComponentBase &textbox, CUtf8Text &text, CPublishedKind::Numbers &)
{
    m_richText.AppendTextboxHtml(text, static_cast<const CComponentTextbox &>(textbox));
    return true;
}

bool CScreenScriptWriter::AppendTable(CComponentBase &table, CUtf8Text &text, CPublishedKind::Numbers &numbers)
{
    return m_richText.AppendTableHtml(text, static_cast<const CComponentTable &>(table), ++numbers.tables);
}

bool CScreenScriptWriter::AppendImage(CComponentBase &image, CUtf8Text &text, CPublishedKind::Numbers &numbers)
{
    const int number = ++numbers.images;
    // A picture without a file (a result screen whose stock picture the library lacks) shows nothing: no
    // image that would ask for the pictures folder itself. Its number stays taken, as the header counts it.
    if (!CorvScreenPanels::HasPictureFile(image))
        return false;
    if (CorvScreenPanels::AppendImageHtml(m_context, image, number, text))
        return true;
    Noted(false, QString());
    return false;
}

bool CScreenScriptWriter::AppendButton(CComponentBase &, CUtf8Text &text, CPublishedKind::Numbers &)
{
    // Whatever its caption, a button on a screen prints it; "{print}" is the run-time's to fill with the
    // course's word for it.
    text += "\"<div id='print' style='position:absolute; right:24px; bottom:24px; overflow: visible; "
            "cursor:pointer;'>\" + \n"
            "\"<input class='print' style='cursor:pointer;' type='submit' value='{print}' "
            "data-kvx-click='window.print()'>\" + \n"
            "\"</div>\"";
    return true;
}

bool CScreenScriptWriter::AppendQuestionPanel(CComponentBase &question, CUtf8Text &text, CPublishedKind::Numbers &)
{
    QString piece;
    const bool made = CorvScreenPanels::QuestionPanelToHtml(m_context, question, piece);
    return AppendPiece(text, Noted(made, piece));
}

bool CScreenScriptWriter::AppendLink(CComponentBase &link, CUtf8Text &text, CPublishedKind::Numbers &)
{
    return AppendPiece(text, LinkToHtml(static_cast<const CComponentLink &>(link)));
}

bool CScreenScriptWriter::AppendAudio(CComponentBase &audio, CUtf8Text &text, CPublishedKind::Numbers &)
{
    return AppendPiece(text, AudioToHtml(static_cast<CComponentAudio &>(audio)));
}

bool CScreenScriptWriter::AppendFlashVideo(CComponentBase &video, CUtf8Text &text, CPublishedKind::Numbers &)
{
    QString piece;
    const bool made = CorvScreenPanels::MediaToHtml(m_context, video, piece);
    return AppendPiece(text, Noted(made, TemplatePiece(piece)));
}

bool CScreenScriptWriter::AppendVideo(CComponentBase &video, CUtf8Text &text, CPublishedKind::Numbers &)
{
    const CCorvContext &context = m_context.GetDocument().GetContext();
    return AppendPiece(text, TemplatePiece(Markup(static_cast<const CComponentVideo &>(video).BuildPublishHtml(context))));
}

bool CScreenScriptWriter::AppendYouTube(CComponentBase &video, CUtf8Text &text, CPublishedKind::Numbers &)
{
    const auto &embed = static_cast<const CComponentYouTube &>(video);
    text += EmbedBoxHtml(embed, m_embedCount);
    // The code itself goes into the screen's list of embed codes, which follows the contents: its quotes,
    // backslashes and line breaks are escapes of the script string, never changed into something else.
    if (m_embedCount++ > 0)
        m_embeds += ",\n";
    m_embeds += "\"";
    m_embeds += CorvEscape::MarkupScriptLiteral(embed.m_embedCode);
    m_embeds += "\"";
    return true;
}

bool CScreenScriptWriter::AppendFreeFormText(CComponentBase &question, CUtf8Text &text, CPublishedKind::Numbers &)
{
    const CCorvContext &context = m_context.GetDocument().GetContext();
    const auto &freeForm = static_cast<const CComponentFreeFormText &>(question);
    return AppendPiece(text, TemplatePiece(Markup(freeForm.BuildPublishHtml(context, m_context.GetProjectPrefix()))));
}

QString CScreenScriptWriter::LinkToHtml(const CComponentLink &link) const
{
    QString target;
    if (!link.GetTargetLabel().isEmpty()) {
        // A link whose screen is gone leads nowhere rather than to a stale page; one to a container leads
        // to the first screen it holds.
        target = m_context.LinkedScreenId(link.GetTargetPage(m_context.GetDocument()));
    } else {
        target = link.GetFixedTargetId();
    }
    const CRect &b = link.GetBounds();
    const QString box = QStringLiteral("\"<div style='position:absolute; left:%1px; top:%2px; width:%3px; height:%4px;'>")
                            .arg(b.left)
                            .arg(b.top)
                            .arg(b.Width())
                            .arg(b.Height());
    const QString caption = CorvEscape::ScriptLiteral(CorvEscape::HtmlText(link.GetText()));
    // A link that leads nowhere (its screen is gone, or its container holds no screen) shows its caption and
    // takes no click, as a picture or a text link that leads nowhere does.
    if (target.isEmpty())
        return box + caption + QStringLiteral("</div>\"");
    return box + QStringLiteral("<a href='#' data-kvx-click='kvx.gotoNewPage(\\\"") + ContentsHandlerArgument(target) +
           QStringLiteral("\\\")'>") + caption + QStringLiteral("</a></div>\"");
}

QString CScreenScriptWriter::AudioToHtml(CComponentAudio &audio)
{
    const CCorvContext &context = m_context.GetDocument().GetContext();
    if (audio.m_buttonControls == 0)
        return TemplatePiece(Markup(audio.BuildPublishHtml(context, m_audioNumber++)));
    // Both buttons of a pair carry the number of their clip, whichever of them comes first on the screen; a
    // button without its partner has a clip number of its own.
    int number = 0;
    const CComponentAudio *partner = audio.FindPartnerButton();
    const auto paired = partner ? m_pairNumbers.find(partner) : m_pairNumbers.end();
    if (paired != m_pairNumbers.end()) {
        number = paired->second;
    } else {
        number = m_audioNumber++;
        m_pairNumbers[&audio] = number;
    }
    const CRect &b = audio.GetBounds();
    if (audio.GetPlayButton() != 1)
        return QStringLiteral("\"<a id='stop%1' class='stop' style='left:%2px; top:%3px;' title='stop audio'></a>\"")
            .arg(number)
            .arg(b.left)
            .arg(b.top);
    QString piece = QStringLiteral("\"<a id='play%1' class='play' style='left:%2px; top:%3px;' title='play audio'></a>\"")
                        .arg(number)
                        .arg(b.left)
                        .arg(b.top);
    // The Play button owns the clip's player; without a template the button stands alone.
    if (const QString markup = TemplatePiece(Markup(audio.BuildPublishHtml(context, number))); !markup.isEmpty())
        piece += kPieceJoint + markup;
    return piece;
}

QString CScreenScriptWriter::EmbedBoxHtml(const CComponentYouTube &video, int number)
{
    // The author's embed code is markup of its own that may end what it never opened and open what it never
    // ends: carried apart from the screen's markup, it cannot end its box early, nor make what it writes after
    // a "</div>" read as the program's own markup. Its box names it by its place in the screen's list, and the
    // run-time parses it on its own into that box, byte for byte as the author pasted it.
    const CRect &b = video.GetBounds();
    return QStringLiteral("\"<div style='position:absolute; left:%1px; top:%2px;' data-kvx-embed='%3'></div>\"")
        .arg(b.left)
        .arg(b.top)
        .arg(number);
}
