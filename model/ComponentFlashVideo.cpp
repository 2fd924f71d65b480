#include "model/ComponentFlashVideo.h"

#include "image/xImage.h"
#include "model/GlobalHelpers.h"
#include "model/MediaRecord.h"
#include "model/PictureFiles.h"
#include "platform/Archive.h"
#include "platform/PathUtil.h"

#include <QFileInfo>

#include <array>

namespace {

constexpr int kStillInterpolation = InterpolationLanczos;
constexpr int kStillEdge = EdgeRepeat;
// What the still's copy in Images is noted with: the still, at its own size, in the format its name says.
const QString kStillCopy = QStringLiteral("still");

QString Flag(int value)
{
    return value != 0 ? QStringLiteral("true") : QStringLiteral("false");
}

int StillImageFormat(const QString &stillImagePath)
{
    return GetImageFormatFromExt(stillImagePath) == ImageFormatJpg ? ImageFormatJpg : ImageFormatPng;
}

} // namespace

CComponentFlashVideo::CComponentFlashVideo(CEditCanvas *parent) : CComponentVideo(parent, ct_flash_video)
{
}

QString CComponentFlashVideo::StillImageName(const QString &stillImagePath)
{
    const QString name = CorvPath::FileName(stillImagePath);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot < 0 ? name + u'.' : name.left(dot + 1);
    return stem + (StillImageFormat(stillImagePath) == ImageFormatJpg ? QStringLiteral("jpg") : QStringLiteral("png"));
}

CResult<QString> CComponentFlashVideo::BuildPublishHtml(const CCorvContext &context) const
{
    QString video;
    GetFileNameFromPath(m_filePath, video, true);
    QString image = QStringLiteral("x.gif");
    if (!m_stillImagePath.isEmpty())
        GetFileNameFromPath(m_stillImagePath, image, true);
    const uint32_t number = uint32_t(m_bounds.top) * 65536u + uint32_t(m_bounds.left);
    const CPlaceholderTemplate::Tokens tokens = {
        {"left", QString::number(m_bounds.left)},
        {"top", QString::number(m_bounds.top)},
        {"width", QString::number(m_bounds.Width())},
        {"height", QString::number(m_bounds.Height())},
        {"flv", CPlaceholderTemplate::UrlValue(video)},
        {"bgcolor", CPlaceholderTemplate::ColourHex(m_backgroundColor)},
        {"barColor", CPlaceholderTemplate::ColourHex(m_barColour)},
        {"barShadowColor", CPlaceholderTemplate::ColourHex(m_barShadowColour)},
        {"soundBarColor", CPlaceholderTemplate::ColourHex(m_soundBarColour)},
        {"ver", QString::number(uint32_t(m_flashVersion))},
        {"image", CPlaceholderTemplate::UrlValue(image)},
        {"volume", QString::number(uint32_t(m_volume))},
        {"autoStart", Flag(m_autoStart)},
        {"playSounds", Flag(m_playSounds)},
        {"allowFullScreen", Flag(m_allowFullScreen)},
        {"disableMiddleButton", Flag(m_middleButton == 0)},
        {"autoHide", Flag(m_autoHide)},
        {"num", QString::number(number)},
    };
    return CPlaceholderTemplate::Expand(context, QStringLiteral("Media/flv.txt"),
                                        QStringLiteral("FATAL Error: CComponentFlashVideo: Could not open file\n%1"),
                                        tokens);
}

std::unique_ptr<CComponentBase> CComponentFlashVideo::Clone(bool keepPosition) const
{
    auto copy = CloneKind<CComponentFlashVideo>(keepPosition);
    copy->SetPlayerValues(GetPlayerValues());
    // The copy names the same still: the sized copies made of it are as much its own.
    copy->m_stillCopy = m_stillCopy;
    copy->m_sizedStills = m_sizedStills;
    return copy;
}

void CComponentFlashVideo::SetPlayerValues(const PlayerValues &values)
{
    static_cast<PlayerValues &>(*this) = values;
    ExchangeData(false);
}

QString CComponentFlashVideo::StoreStillImage(const CArchive &ar)
{
    if (m_stillImagePath.isEmpty())
        return {};
    const int format = StillImageFormat(m_stillImagePath);
    // Another picture of this save may want the same name in Images (the still keeps its blanks and the
    // case of its name): the one that comes later gets "_2", "_3", ... rather than overwriting it.
    const QString images = PictureFiles::MediaFolder(ar.GetFilePath(), IsStandAlone(), CMediaCopy::images);
    const QString source =
        QStringLiteral("%1\n%2x%3").arg(m_stillImagePath).arg(m_bounds.Width()).arg(m_bounds.Height());
    // A still that is a copy a save made (of this project, or of a library the screen was added to) goes
    // over as it is, and may take the name of a file of exactly its bytes. Any other is encoded anew: it
    // never takes over a file another holds.
    const bool copyOfSave = m_stillCopy.Holds(m_stillImagePath, kStillCopy) &&
                            GetImageFormatFromExt(m_stillImagePath) == format;
    const QString name =
        CMediaCopy::NameClaims(ar, IsStandAlone())
            .Claim(images, StillImageName(m_stillImagePath), source, m_stillImagePath,
                   copyOfSave ? m_stillImagePath : QString());
    const QString full = CorvPath::Join(images, name);
    // A still that cannot be read is not reported; its name is stored all the same. The component keeps
    // the author's file then, so the next save tries again. One that cannot be written is named to the
    // author with the reason, as every picture of the save is.
    CxImage picture;
    // A still the project holds already is left as it is: decoded and encoded again, a JPEG would lose a
    // little more of the picture at every save.
    const bool inPlace = CorvPath::FindSameFile(m_stillImagePath, full) && QFileInfo(full).isFile();
    if (!inPlace) {
        if (copyOfSave) {
            const QString from = CorvPath::ToSlashes(m_stillImagePath);
            if (!CFileNameClaims::SameBytes(from, full) && !PictureFiles::CopyFile(from, full)) {
                PictureFiles::ReportFailedCopy(ar, m_stillImagePath, full);
                return name;
            }
        } else {
            if (!PictureFiles::Load(picture, m_stillImagePath, format))
                return name;
            if (!PictureFiles::Save(picture, full, format)) {
                PictureFiles::ReportFailedCopy(ar, m_stillImagePath, full);
                return name;
            }
            // A JPEG copy differs a little from the pixels encoded: the sized copies are made from the copy as
            // written, as they are once the project is opened again, so that they always come out the same.
            if (format == ImageFormatJpg)
                picture.Destroy();
        }
        m_stillImagePath = full;
    }
    m_stillCopy.Note(full, kStillCopy);
    if (m_bounds.Width() > 0 && m_bounds.Height() > 0)
        WriteSizedStills(ar, full, name, format, picture);
    return name;
}

bool CComponentFlashVideo::IsSizedStill(const QString &copy, const QString &full) const
{
    const QFileInfo made(copy), still(full);
    CxImage picture;
    return made.isFile() && still.isFile() && made.lastModified() >= still.lastModified() &&
           PictureFiles::Load(picture, copy, GetImageFormatFromExt(copy)) &&
           int(picture.GetWidth()) == m_bounds.Width() && int(picture.GetHeight()) == m_bounds.Height();
}

void CComponentFlashVideo::WriteSizedStills(const CArchive &ar, const QString &full, const QString &name, int format,
                                            CxImage &picture)
{
    const QString how =
        QStringLiteral("%1x%2 of %3").arg(m_bounds.Width()).arg(m_bounds.Height()).arg(CWrittenPicture::Identity(full));
    const std::array<CMediaCopy::SubFolder, 2> folders = {CMediaCopy::imagesResized, CMediaCopy::imagesMM};
    const size_t count = format == ImageFormatPng ? 2 : 1;
    bool resampled = false;
    for (size_t i = 0; i < count; ++i) {
        const QString copy =
            CorvPath::Join(PictureFiles::MediaFolder(ar.GetFilePath(), IsStandAlone(), folders[i]), name);
        // Made from the same still at the same size, and still there as it was written; or, where this player
        // has written no such copy (a project opened again), made after the still at the player's size.
        const auto written = m_sizedStills.constFind(copy);
        if (written != m_sizedStills.constEnd() ? written->Holds(copy, how) : IsSizedStill(copy, full)) {
            m_sizedStills[copy].Note(copy, how);
            continue;
        }
        if (!resampled) {
            if (!picture.IsValid() && !PictureFiles::Load(picture, full, format))
                return;
            if (!picture.Resample(m_bounds.Width(), m_bounds.Height(), kStillInterpolation, kStillEdge))
                return;
            resampled = true;
        }
        if (PictureFiles::Save(picture, copy, format))
            m_sizedStills[copy].Note(copy, how);
        else
            PictureFiles::ReportFailedCopy(ar, full, copy);
    }
}

void CComponentFlashVideo::SerializePlayerSettings(CArchive &ar)
{
    auto exchangeInt = [&ar](int &value) {
        if (ar.IsStoring())
            ar.WriteInt(value);
        else
            value = ar.ReadInt();
    };
    auto exchangeColour = [&ar](uint32_t &colour) {
        if (ar.IsStoring())
            ar.WriteColor(colour);
        else
            colour = ar.ReadColor();
    };
    for (int *value : {&m_volume, &m_playSounds, &m_middleButton, &m_autoHide, &m_flashVersion})
        exchangeInt(*value);
    for (uint32_t *colour : {&m_backgroundColor, &m_barColour, &m_barShadowColour, &m_soundBarColour})
        exchangeColour(*colour);
    for (int *value : {&m_allowFullScreen, &m_defaultColours})
        exchangeInt(*value);
}

void CComponentFlashVideo::StoreRecord(CArchive &ar)
{
    ExchangeData(true);
    StoreHead(ar);
    ar.WriteInt(m_autoStart);
    CMediaRecord::SerializeFileName(ar, *this, m_filePath, CMediaCopy::movies);
    ar.WriteString(StoreStillImage(ar));
    SerializePlayerSettings(ar);
}

void CComponentFlashVideo::SerializeComponent(CArchive &ar)
{
    if (ar.IsStoring()) {
        StoreRecord(ar);
        return;
    }
    LoadBounds(ar);
    m_autoStart = ar.ReadInt();
    CMediaRecord::SerializeFileName(ar, *this, m_filePath, CMediaCopy::movies);
    const QString still = ar.ReadString();
    m_stillImagePath = still.isEmpty() ? QString()
                                       : CMediaCopy::PathFromStoredName(ar, IsStandAlone(), CMediaCopy::images, still);
    // The still a save left in the folder.
    m_stillCopy.Note(m_stillImagePath, kStillCopy);
    m_sizedStills.clear();
    SerializePlayerSettings(ar);
    ExchangeData(false);
}
