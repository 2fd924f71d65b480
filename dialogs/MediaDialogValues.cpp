/*
 * Builds the SMediaChoice records that the media command takes from each media dialog's values,
 * and holds the OK-time corrections and checks. Each ToChoice builds a static binding table once,
 * starts from a default choice with the kind set, and lets the table store the bound fields. It
 * then adds what the table leaves out: a trimmed file path, or the whole Flash video player
 * record. Correct puts out-of-range numbers back to their defaults. Check fails with a message
 * when a required file or embed code is empty. ToPlayer and FromPlayer share one player table, so
 * both directions pair the same fields.
 */
#include "dialogs/MediaDialogValues.h"

#include "dialogs/ValueBindings.h"
#include "platform/StringTable.h"

using namespace ComponentCommands;

namespace {

// What a dialog's values give the media command: the kind, then the fields its table binds to the choice.
template <class Values>
SMediaChoice MediaChoiceOf(int kind, const Values &values, const CValueBindings<Values, SMediaChoice> &fields)
{
    SMediaChoice choice;
    choice.kind = kind;
    fields.Store(values, choice);
    return choice;
}

} // namespace

const QStringList &MediaWindowModes()
{
    static const QStringList modes{QStringLiteral("window"), QStringLiteral("opaque"), QStringLiteral("transparent")};
    return modes;
}

// Matching ignores case and surrounding spaces, so " Opaque " gives 1. Empty and unknown modes
// both give 0.
int MediaWindowModeIndex(const QString &mode)
{
    if (mode.isEmpty())
        return 0;
    const int index = int(MediaWindowModes().indexOf(mode.trimmed().toLower()));
    return index < 0 ? 0 : index;
}

// ---- Flash ----

void SAddFlashValues::Correct()
{
    // A version of 11 becomes 8, while 6 and 10 are kept.
    if (version < 6 || version > 10)
        version = kDefaultVersion;
}

SMediaChoice SAddFlashValues::ToChoice() const
{
    using C = SMediaChoice;
    using D = SAddFlashValues;
    static const CValueBindings<D, C> fields{
        Bind(&D::file, &C::filePath),
        Bind(&D::autoStart, &C::autoStart),
        Bind(&D::loop, &C::loop),
        Bind(&D::windowMode, &C::windowMode),
        Bind(&D::flashVars, &C::flashVars),
        Bind(&D::backgroundColour, &C::backgroundColour),
        Bind(&D::version, &C::flashVersion),
    };
    return MediaChoiceOf(MediaFlash, *this, fields);
}

// ---- PDF ----

CDialogCheck SAddPdfValues::Check() const
{
    // A file of only spaces fails too.
    if (file.trimmed().isEmpty())
        return CDialogCheck::Fail(MediaDialogText::kSelectMediaFile, 1325);
    return {};
}

SMediaChoice SAddPdfValues::ToChoice() const
{
    using C = SMediaChoice;
    using D = SAddPdfValues;
    static const CValueBindings<D, C> fields{
        Bind(&D::showToolbar, &C::showToolbar),
        Bind(&D::showScrollbar, &C::showScrollbar),
        Bind(&D::showNavPanes, &C::showNavPanes),
    };
    SMediaChoice choice = MediaChoiceOf(MediaAcrobat, *this, fields);
    // The file is not in the table; it is stored trimmed after the table has run.
    choice.filePath = file.trimmed();
    return choice;
}

// ---- Flash video ----

void SFlashVideoDialogValues::RestoreDefaultColours()
{
    progressColour = kDefaultProgress;
    progressShadowColour = kDefaultProgressShadow;
    volumeBarColour = kDefaultVolumeBar;
    backgroundColour = kDefaultBackground;
}

void SFlashVideoDialogValues::Correct()
{
    if (version < 8 || version > 15)
        version = kDefaultVersion;
    // With default colours ticked, the background colour is reset as well, even though it is not
    // one of the player table's colours.
    if (useDefaultColours)
        RestoreDefaultColours();
    if (volume < 0 || volume > 100)
        volume = kDefaultVolume;
}

namespace {

// Every value of the player, each with the dialog's field that shows it.
const CValueBindings<SFlashVideoDialogValues, SFlashVideoValues> &FlashVideoPlayerFields()
{
    using D = SFlashVideoDialogValues;
    using P = SFlashVideoValues;
    // The video file, auto start, version and background colour are not here; ToChoice carries
    // them in the choice itself.
    static const CValueBindings<D, P> fields{
        Bind(&D::imageFile, &P::m_stillImagePath),
        Bind(&D::volume, &P::m_volume),
        Bind(&D::soundEffects, &P::m_playSounds),
        Bind(&D::middleButton, &P::m_middleButton),
        Bind(&D::autoHideNav, &P::m_autoHide),
        Bind(&D::allowFullScreen, &P::m_allowFullScreen),
        Bind(&D::useDefaultColours, &P::m_defaultColours),
        Bind(&D::progressColour, &P::m_barColour),
        Bind(&D::progressShadowColour, &P::m_barShadowColour),
        Bind(&D::volumeBarColour, &P::m_soundBarColour),
    };
    return fields;
}

} // namespace

SFlashVideoValues SFlashVideoDialogValues::ToPlayer() const
{
    SFlashVideoValues player;
    FlashVideoPlayerFields().Store(*this, player);
    return player;
}

void SFlashVideoDialogValues::FromPlayer(const SFlashVideoValues &player)
{
    FlashVideoPlayerFields().Load(player, *this);
}

SMediaChoice SFlashVideoDialogValues::ToChoice() const
{
    using C = SMediaChoice;
    using D = SFlashVideoDialogValues;
    static const CValueBindings<D, C> fields{
        Bind(&D::videoFile, &C::filePath),
        Bind(&D::autoStart, &C::autoStart),
        Bind(&D::backgroundColour, &C::backgroundColour),
        Bind(&D::version, &C::flashVersion),
    };
    SMediaChoice choice = MediaChoiceOf(MediaFlashVideo, *this, fields);
    // The player's values travel whole, in addition to the fields bound above.
    choice.flashVideoPlayer = ToPlayer();
    return choice;
}

// ---- General media ----

bool SImportMediaValues::KnownKind(int kind) { return kind >= MediaAudio && kind <= MediaNarration; }

QString SImportMediaValues::PromptFor(int kind)
{
    switch (kind) {
    case MediaAudio:
        return QStringLiteral("Select the audio file");
    case MediaVideo:
        return QStringLiteral("Select the video file");
    case MediaFlash:
        return QStringLiteral("Select the Flash file");
    case MediaAnimatedGif:
        return QStringLiteral("Select the Animated GIF file");
    case MediaAcrobat:
        return QStringLiteral("Select the PDF file");
    case MediaNarration:
        return QStringLiteral("Select the Record file");
    default:
        return {};
    }
}

// Audio and narration share a filter. Any other kind gives 0, which means no filter.
int SImportMediaValues::FilterFor(int kind)
{
    switch (kind) {
    case MediaAudio:
    case MediaNarration:
        return 61451;
    case MediaVideo:
        return 61452;
    case MediaFlash:
        return 61453;
    case MediaAnimatedGif:
        return 61454;
    case MediaAcrobat:
        return 61455;
    default:
        return 0;
    }
}

// An unknown kind is still stored, but its prompt stays empty, its filter stays 0, and a warning
// is added.
SImportMediaValues SImportMediaValues::ForKind(int kind, CNotices &notices)
{
    SImportMediaValues values;
    values.kind = kind;
    if (!KnownKind(kind)) {
        notices.Warning(MediaDialogText::kUnknownMediaKind);
        return values;
    }
    values.prompt = PromptFor(kind);
    values.filterId = FilterFor(kind);
    return values;
}

// Every kind other than animated GIF and PDF shows the options, unknown kinds included.
bool SImportMediaValues::ShowsOptions(int kind) { return kind != MediaAnimatedGif && kind != MediaAcrobat; }

bool SImportMediaValues::ShowsWindowMode(int kind) { return kind == MediaFlash; }

QString SImportMediaValues::ControllerCaption(int kind)
{
    // Only audio gets the button wording; narration and the rest get "Display Controller".
    return kind == MediaAudio ? QStringLiteral("Display button controls") : QStringLiteral("Display Controller");
}

CDialogCheck SImportMediaValues::Check() const
{
    if (file.trimmed().isEmpty())
        return CDialogCheck::Fail(MediaDialogText::kSelectMediaFile, 1225);
    return {};
}

SMediaChoice SImportMediaValues::ToChoice() const
{
    using C = SMediaChoice;
    using D = SImportMediaValues;
    static const CValueBindings<D, C> fields{
        Bind(&D::autoStart, &C::autoStart),
        Bind(&D::loop, &C::loop),
        Bind(&D::displayController, &C::displayController),
        Bind(&D::windowMode, &C::windowMode),
    };
    SMediaChoice choice = MediaChoiceOf(kind, *this, fields);
    choice.filePath = file.trimmed();
    return choice;
}

// ---- YouTube ----

QString SYouTubeDialogValues::TopText()
{
    return QStringLiteral("Next to each video on the YouTube site there is a field labelled 'Embed'. It holds the "
                          "code that Corvessa uses to show the video in the lesson: copy all of that code.");
}

QString SYouTubeDialogValues::AboveText()
{
    return QStringLiteral("Paste the embed code into the field below and click the OK button.");
}

QString SYouTubeDialogValues::BelowText()
{
    return QStringLiteral("You could, instead of YouTube, paste other HTML code.  For example, a PayPal 'buy now' "
                          "button.");
}

void SYouTubeDialogValues::Correct()
{
    // Only trailing white space is cut: "  <iframe> \n" becomes "  <iframe>". A field of nothing
    // but spaces becomes empty, and Check then rejects it.
    qsizetype end = embedCode.size();
    while (end > 0 && embedCode.at(end - 1).isSpace())
        --end;
    embedCode.truncate(end);
}

CDialogCheck SYouTubeDialogValues::Check() const
{
    // The message text is loaded from the string table.
    if (embedCode.isEmpty())
        return CDialogCheck::Fail(CStringTable::Load(kEmptyMessageId), 1325);
    return {};
}

SMediaChoice SYouTubeDialogValues::ToChoice() const
{
    // Only the embed code is bound, so the file path stays empty.
    static const CValueBindings<SYouTubeDialogValues, SMediaChoice> fields{
        Bind(&SYouTubeDialogValues::embedCode, &SMediaChoice::embedCode),
    };
    return MediaChoiceOf(MediaYouTube, *this, fields);
}
