/*
 * Turns a video component into the HTML a published course embeds and reads and writes its record.
 * BuildPublishHtml picks a placeholder template from the movie file's extension and fills its
 * tokens from the play, placement and plugin settings. SerializeComponent runs SerializeVideoHead,
 * then the PDF view options, then the file name through CMediaRecord. Storing first pulls the
 * window's edits into the fields; loading reads each later group only when the project's schema is
 * above its gate and refreshes the window last.
 */
#include "model/ComponentVideo.h"

#include "model/ComponentWindow.h"
#include "model/GlobalHelpers.h"
#include "model/MediaRecord.h"
#include "platform/Archive.h"
#include "platform/CorvContext.h"

namespace {

// One row of the extension table: the extension without its dot and the template path.
struct TemplateEntry {
    const char *extension;
    const char *file;  // below source/PlaceHolderText/
};

// The extension alone says how a file is embedded. The movie templates are the browser's video element:
// the kinds it plays itself (MPEG-4, WebM, Ogg video) go through the MPEG one.
const TemplateEntry kTemplates[] = {
    {"avi", "Media/video_avi.txt"},  {"mpeg", "Media/video_mpeg.txt"}, {"mpg", "Media/video_mpeg.txt"},
    {"mp4", "Media/video_mpeg.txt"}, {"m4v", "Media/video_mpeg.txt"},  {"webm", "Media/video_mpeg.txt"},
    {"ogv", "Media/video_mpeg.txt"},
    {"mov", "Media/video_mov.txt"},  {"wmv", "Media/video_wvx.txt"},   {"rv", "Media/video_realplayer.txt"},
    {"rm", "Media/video_realplayer.txt"}, {"pdf", "Media/pdf.txt"},    {"gif", "Media/animgif.txt"},
    {"swf", "Media/flash.txt"},
};

// Scans the table in order, ignoring case, and returns the first match: "MP4" gives the MPEG
// template, while an extension not listed, such as "mkv", gives null.
const char *TemplateFor(const QString &extension)
{
    for (const TemplateEntry &entry : kTemplates)
        if (extension.compare(QLatin1String(entry.extension), Qt::CaseInsensitive) == 0)
            return entry.file;
    return nullptr;
}

bool IsExtension(const QString &extension, const char *which)
{
    return extension.compare(QLatin1String(which), Qt::CaseInsensitive) == 0;
}

} // namespace

// This constructor has no canvas and leaves the window mode as the field starts out; only the
// canvas constructor sets it to "window".
CComponentVideo::CComponentVideo() : CComponentBase(ct_video, nullptr, kDefaultBounds) {}

CComponentVideo::CComponentVideo(CEditCanvas *parent) : CComponentBase(ct_video, parent, kDefaultBounds)
{
    m_windowMode = QStringLiteral("window");
}

// For kinds built on the video component that pass their own type code; the window mode is not set
// here.
CComponentVideo::CComponentVideo(CEditCanvas *parent, int type) : CComponentBase(type, parent, kDefaultBounds) {}

// Copies every value at once, then shows them in the window through ExchangeData(false).
void CComponentVideo::SetValues(const Values &values)
{
    static_cast<Values &>(*this) = values;
    ExchangeData(false);
}

// Changes only the path; the window, when there is one, is refreshed to show it.
void CComponentVideo::SetFilePath(const QString &path)
{
    m_filePath = path;
    if (m_window)
        m_window->UpdateFromComponent();
}

void CComponentVideo::AddPlacementTokens(CPlaceholderTemplate::Tokens &tokens) const
{
    tokens.push_back({"left", QString::number(m_bounds.left)});
    tokens.push_back({"top", QString::number(m_bounds.top)});
    tokens.push_back({"width", QString::number(m_bounds.Width())});
    tokens.push_back({"height", QString::number(m_bounds.Height())});
    tokens.push_back({"bgColour", CPlaceholderTemplate::ColourHex(m_backgroundColor)});
    // The cast prints the version as unsigned, so a stored -1 would appear as 4294967295.
    tokens.push_back({"ver", QString::number(uint32_t(m_flashVersion))});
    tokens.push_back({"vars", CPlaceholderTemplate::AttributeValue(m_flashVars)});
    tokens.push_back({"wmode", CPlaceholderTemplate::AttributeValue(m_windowMode)});
}

// Fails when the extension has no template, or when Expand reports that it cannot open the
// template file.
CResult<QString> CComponentVideo::BuildPublishHtml(const CCorvContext &context) const
{
    QString extension;
    GetFileExtension(m_filePath, extension);
    const char *file = TemplateFor(extension);
    if (!file)
        return CFailure(
            QStringLiteral("FATAL Error:\nCComponentMedia don't know how to generate file type\n%1").arg(m_filePath));

    QString source;
    GetFileNameFromPath(m_filePath, source, true);
    QString loopText = CPlaceholderTemplate::TrueFalse(m_loop);
    CPlaceholderTemplate::Tokens tokens;
    // A source without a dot keeps its whole name, because left(-1) returns the entire string:
    // "intro.wmv" and "intro" both become "intro.wvx". For this kind, loop becomes "10000" or "1"
    // and uimode is "full" or "none".
    if (IsExtension(extension, "wmv")) {
        // A Windows Media movie plays through the playlist written beside it, whose name saving made
        // without blanks, "<", ">" and "&".
        source = source.left(source.lastIndexOf(u'.')) + QStringLiteral(".wvx");
        RemoveUnsafeChars(source);
        loopText = m_loop == 1 ? QStringLiteral("10000") : QStringLiteral("1");
        tokens.push_back({"uimode", m_controller == 1 ? QStringLiteral("full") : QStringLiteral("none")});
    }
    AddPlacementTokens(tokens);
    // RealPlayer files take a list of controls for the controller token; every other kind takes
    // true or false.
    const bool real = IsExtension(extension, "rv") || IsExtension(extension, "rm");
    const QString controller =
        real ? (m_controller == 1 ? QStringLiteral("imageWindow,ControlPanel,StatusBar") : QStringLiteral("imageWindow"))
             : CPlaceholderTemplate::TrueFalse(m_controller);
    // These tokens follow the placement tokens. The autostart2, loop2 and controller2 tokens
    // always carry the true/false form, so the Windows Media loop count only reaches the token
    // named loop.
    tokens.insert(tokens.end(), {
        // The movies of the project are published under lower-cased names.
        {"src", CPlaceholderTemplate::UrlValue(source.toLower())},
        {"autostart", CPlaceholderTemplate::TrueFalse(m_autoStart)},
        {"loop", loopText},
        {"controller", controller},
        {"autostart2", CPlaceholderTemplate::TrueFalse(m_autoStart)},
        {"loop2", CPlaceholderTemplate::TrueFalse(m_loop)},
        {"controller2", CPlaceholderTemplate::TrueFalse(m_controller)},
        {"toolbar", CPlaceholderTemplate::OneZero(m_toolbar)},
        {"scrollbar", CPlaceholderTemplate::OneZero(m_scrollBar)},
        {"navpanes", CPlaceholderTemplate::OneZero(m_navPanes)},
    });
    // The template path is relative; the message's %1 receives the path that failed to open.
    return CPlaceholderTemplate::Expand(context, QString::fromLatin1(file),
                                        QStringLiteral("FATAL Error:\nCComponentMedia: Could not open file\n%1"),
                                        tokens);
}

std::unique_ptr<CComponentBase> CComponentVideo::Clone(bool keepPosition) const
{
    return CloneKind<CComponentVideo>(keepPosition);
}

// On storing, every group is written regardless of schema; on loading, each group is read only
// above its gate. Both follow the order head, play options, window mode, Flash settings, and a
// group missing from an older project leaves its fields unchanged.
void CComponentVideo::SerializeVideoHead(CArchive &ar)
{
    if (ar.IsStoring()) {
        // Takes the window's edits into the fields first, so the record holds what the author
        // sees.
        ExchangeData(true);
        StoreHead(ar);
        ar.WriteInt(m_autoStart);
        ar.WriteInt(m_controller);
        ar.WriteInt(m_loop);
        ar.WriteString(m_windowMode);
        ar.WriteString(m_flashVars);
        ar.WriteColor(m_backgroundColor);
        ar.WriteInt(m_flashVersion);
        return;
    }
    LoadBounds(ar);
    if (IsSchemaAbove(kPlayOptionsGate)) {
        m_autoStart = ar.ReadInt();
        m_controller = ar.ReadInt();
        m_loop = ar.ReadInt();
    }
    if (IsSchemaAbove(kWindowModeGate))
        m_windowMode = ar.ReadString();
    if (IsSchemaAbove(kFlashSettingsGate)) {
        m_flashVars = ar.ReadString();
        m_backgroundColor = ar.ReadColor();
        m_flashVersion = ar.ReadInt();
    }
}

void CComponentVideo::SerializeComponent(CArchive &ar)
{
    SerializeVideoHead(ar);
    if (ar.IsStoring()) {
        ar.WriteInt(m_toolbar);
        ar.WriteInt(m_scrollBar);
        ar.WriteInt(m_navPanes);
    } else if (IsSchemaAbove(kPdfOptionsGate)) {
        m_toolbar = ar.ReadInt();
        m_scrollBar = ar.ReadInt();
        m_navPanes = ar.ReadInt();
    }
    // Comes after every setting in both directions, so a change here moves the file name's place
    // in the record.
    CMediaRecord::SerializeFileName(ar, *this, m_filePath, CMediaCopy::movies, CMediaCopy::videoPlaylist);
    // Shows the loaded values in the window only after the file name has been read.
    if (ar.IsLoading())
        ExchangeData(false);
}
