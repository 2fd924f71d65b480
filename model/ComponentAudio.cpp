/*
 * An audio component that keeps a sound file's path and its play, auto-start, loop and button
 * settings. It stores and loads them in its archive record and publishes them as HTML by filling a
 * template with placeholder tokens. The class derives from its Values struct: SetValues copies
 * that struct whole and pushes it to the window, while SetFilePath only asks the window to refresh
 * itself.
 */
#include "model/ComponentAudio.h"

#include "model/ComponentWindow.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/MediaRecord.h"
#include "model/PlaceholderTemplate.h"
#include "platform/Archive.h"

namespace {

struct MimeEntry {
    const char *extension;
    const char *subType;
};

// Sub-types of "audio/" by extension; any other extension is "basic".
const MimeEntry kAudioTypes[] = {
    {"au", "basic"}, {"aif", "x-aiff"}, {"mid", "mid"}, {"mp3", "mpeg"}, {"wav", "x-wav"}, {"wax", "x-ms-wax"},
};

bool IsExtension(const QString &extension, const char *which)
{
    return extension.compare(QLatin1String(which), Qt::CaseInsensitive) == 0;
}

// The lookup ignores case: "MP3" gives "audio/mpeg", and an unlisted "ogg" gives "audio/basic".
QString AudioType(const QString &extension)
{
    for (const MimeEntry &entry : kAudioTypes)
        if (IsExtension(extension, entry.extension))
            return QStringLiteral("audio/") + QLatin1String(entry.subType);
    return QStringLiteral("audio/basic");
}

} // namespace

CComponentAudio::CComponentAudio(CEditCanvas *parent) : CComponentBase(ct_audio, parent, kDefaultBounds) {}

void CComponentAudio::SetValues(const Values &values)
{
    // Every field of the kind is replaced at once; CloneKind relies on this so a clone keeps every
    // value.
    static_cast<Values &>(*this) = values;
    ExchangeData(false);
}

void CComponentAudio::SetFilePath(const QString &path)
{
    m_filePath = path;
    if (m_window)
        m_window->UpdateFromComponent();
}

// Only when button controls are on and the component is on a screen. Returns the first other audio
// component on that screen whose path matches ignoring case, so with several matches the screen's
// order decides.
CComponentAudio *CComponentAudio::FindPartnerButton() const
{
    if (m_buttonControls == 0 || !GetOwnerPage())
        return nullptr;
    std::vector<CComponentBase *> audios;
    GetOwnerPage()->GetComponentsOfType(ct_audio, audios);
    for (CComponentBase *c : audios) {
        auto *other = dynamic_cast<CComponentAudio *>(c);
        if (other && other != this && other->m_filePath.compare(m_filePath, Qt::CaseInsensitive) == 0)
            return other;
    }
    return nullptr;
}

CResult<QString> CComponentAudio::BuildPublishHtml(const CCorvContext &context, int number) const
{
    // No file publishes an empty string, not a failure.
    if (m_filePath.isEmpty())
        return QString();
    QString source;
    GetFileNameFromPath(m_filePath, source, true);
    QString extension;
    GetFileExtension(m_filePath, extension);
    // A .wma clip is published under a .wax name: "Song.wma" becomes "Song.wax" and gets the type
    // "audio/x-ms-wax" from the table.
    if (IsExtension(extension, "wma")) {
        source = source.left(source.lastIndexOf(u'.')) + QStringLiteral(".wax");
        extension = QStringLiteral("wax");
    }
    // The .ra and .rm extensions take their own template and MIME type; every other extension uses
    // audio.txt and the table's type.
    const bool real = IsExtension(extension, "ra") || IsExtension(extension, "rm");
    const QString file = real ? QStringLiteral("Media/audio_realplayer.txt") : QStringLiteral("Media/audio.txt");
    const QString type = real ? QStringLiteral("audio/x-pn-realaudio-plugin") : AudioType(extension);
    const CPlaceholderTemplate::Tokens tokens = {
        {"num", QString::number(number)},
        // The sounds of the project are published under lower-cased names.
        {"src", CPlaceholderTemplate::UrlValue(source.toLower())},
        {"type", type},
        {"autostart", CPlaceholderTemplate::OneZero(m_autoStart)},
        {"autostart2", CPlaceholderTemplate::TrueFalse(m_autoStart)},
        {"loop", CPlaceholderTemplate::OneZero(m_loop)},
        {"loop2", CPlaceholderTemplate::TrueFalse(m_loop)},
    };
    return CPlaceholderTemplate::Expand(context, file, QStringLiteral("FATAL Error:\nCould not open file\n%1"), tokens);
}

std::unique_ptr<CComponentBase> CComponentAudio::Clone(bool keepPosition) const
{
    return CloneKind<CComponentAudio>(keepPosition);
}

void CComponentAudio::SerializeComponent(CArchive &ar)
{
    if (ar.IsStoring()) {
        // Takes the author's edits from the window first, so the record holds what the window
        // shows.
        ExchangeData(true);
        StoreHead(ar);
        ar.WriteInt(m_playButton);
        ar.WriteInt(m_autoStart);
        ar.WriteInt(m_buttonControls);
        ar.WriteInt(m_loop);
        // Only the Play button (or a single icon) copies the clip; a Stop button points at the same copy.
        CMediaRecord::SerializeFileName(ar, *this, m_filePath, CMediaCopy::sounds, CMediaCopy::audioPlaylist,
                                        m_playButton == 1);
        return;
    }
    LoadBounds(ar);
    m_playButton = ar.ReadInt();
    // The three fields after the play button exist only in records above kControlsGate; older
    // records leave them at their current values.
    if (IsSchemaAbove(kControlsGate)) {
        m_autoStart = ar.ReadInt();
        m_buttonControls = ar.ReadInt();
        m_loop = ar.ReadInt();
    }
    // Loading reads the file name in the same position the writer put it, after the four integers,
    // with no copy flags.
    CMediaRecord::SerializeFileName(ar, *this, m_filePath, CMediaCopy::sounds);
    // Shows the loaded values in the window, if there is one.
    ExchangeData(false);
}
