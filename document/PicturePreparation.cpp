#include "document/PicturePreparation.h"

#include "image/xImage.h"
#include "image/xImageTypes.h"
#include "model/GlobalHelpers.h"
#include "model/MediaCopy.h"
#include "model/PictureFiles.h"
#include "platform/FileNameClaims.h"
#include "platform/PathUtil.h"

#include <QFileInfo>

namespace {

constexpr int kLogoHeight = 50;
constexpr int kLogoWidth = 400;

QString ResizedFolder(const QString &projectFolder)
{
    // A project copied from Windows may spell its folders in another case.
    return CorvPath::ResolveNoCase(CorvPath::Join(projectFolder, QStringLiteral("Images/Resized")));
}

// Writes the logo to target, shrunk when it is taller than the bar it sits in. A picture that does not
// decode, or cannot be encoded again, is copied as it is.
bool WriteShrunkLogo(const QString &logoPath, const QString &target)
{
    const int format = GetImageFormatFromExt(logoPath);
    CxImage picture;
    if (!PictureFiles::Load(picture, logoPath, format))
        return PictureFiles::CopyFile(logoPath, target);
    if (picture.GetHeight() > kLogoHeight) {
        int width = 0, height = 0;
        double scale = 1.0;
        FitSizeInBox(kLogoWidth, kLogoHeight, picture.GetWidth(), picture.GetHeight(), width, height, scale);
        picture.Resample(width, height, InterpolationBicubic2, EdgeRepeat);
    }
    return PictureFiles::Save(picture, target, format) || PictureFiles::CopyFile(logoPath, target);
}

// The name the picture's copy takes in "Images/Resized": its safe name, unless another file of the save, or
// one lying in the folders whose files a course puts beside it, has that name. A copy that the picture
// already is keeps its name. Nothing takes over a file of its bytes: the copy made of it is not always the
// file's own bytes (a logo is encoded anew), and the file may be another's.
QString ClaimedName(const QString &projectFolder, const QString &picturePath, const QString &what,
                    CFileNameClaims *claims)
{
    const QString name = PreparedPictureName(picturePath);
    if (picturePath.isEmpty() || name.isEmpty())
        return name;
    CFileNameClaims own;
    CFileNameClaims &names = claims ? *claims : own;
    CMediaCopy::ShareNames(names, projectFolder);
    const QString path = CorvPath::ResolveNoCase(CorvPath::ToSlashes(picturePath));
    return names.Claim(ResizedFolder(projectFolder), name, what + u'\n' + path, path);
}

// Notes why a picture could not be written to target, when it was the writing that failed.
void NoteWriteFailure(PictureWriteFailure *failure, const QString &target)
{
    if (failure && !PictureFiles::LastWriteFailure().isEmpty())
        *failure = {target, PictureFiles::LastWriteFailure()};
}

} // namespace

QString PreparedPictureName(const QString &picturePath)
{
    QString name = CorvPath::FileName(picturePath);
    RemoveUnsafeChars(name);
    return CorvPath::SafeBareName(name);
}

QString PrepareLogoPicture(const QString &projectFolder, const QString &logoPath, PictureWriteFailure *failure,
                           CFileNameClaims *claims, QString *claimedName)
{
    const QString name = ClaimedName(projectFolder, logoPath, QStringLiteral("logo"), claims);
    if (claimedName)
        *claimedName = name;
    if (logoPath.isEmpty() || name.isEmpty())
        return QString();
    const QString folder = ResizedFolder(projectFolder);
    const QString target = CorvPath::Join(folder, name);
    // Shrinking the copy again would only lose quality (a JPEG is encoded anew each time).
    const bool inPlace = CorvPath::FindSameFile(logoPath, target);
    if (!inPlace && !WriteShrunkLogo(logoPath, target)) {
        NoteWriteFailure(failure, target);
        return QString();
    }
    if (!QFileInfo::exists(target))
        return QString();
    if (GetImageFormatFromExt(name) != int(ImageFormatPng))
        return target;
    // The second copy follows the first; one that holds it already is not written again.
    const QString png8 = CorvPath::Join({folder, QStringLiteral("png8"), name});
    if ((inPlace && CFileNameClaims::SameBytes(target, png8)) || PictureFiles::CopyFile(target, png8))
        return png8;
    NoteWriteFailure(failure, png8);
    return target;
}

bool CopyResizedLogo(const QString &outputFolder, const QString &logoPath)
{
    const QString name = PreparedPictureName(logoPath);
    if (logoPath.isEmpty() || name.isEmpty())
        return false;
    return WriteShrunkLogo(logoPath, CorvPath::Join({outputFolder, QStringLiteral("images"), name}));
}

QString PrepareBackgroundPicture(const QString &projectFolder, const QString &backgroundPath,
                                 PictureWriteFailure *failure, CFileNameClaims *claims)
{
    const QString name = ClaimedName(projectFolder, backgroundPath, QStringLiteral("background"), claims);
    if (backgroundPath.isEmpty() || name.isEmpty())
        return backgroundPath;
    const QString target = CorvPath::Join(ResizedFolder(projectFolder), name);
    if (CorvPath::FindSameFile(backgroundPath, target))
        return target;
    if (PictureFiles::CopyFile(backgroundPath, target))
        return target;
    NoteWriteFailure(failure, target);
    return backgroundPath;
}

void KeepBackgroundCopyName(const QString &projectFolder, const QString &backgroundPath, CFileNameClaims &claims)
{
    const QString copy = CorvPath::ResolveNoCase(CorvPath::ToSlashes(backgroundPath));
    if (!backgroundPath.isEmpty() && CorvPath::FindSameFile(CorvPath::FolderOf(copy), ResizedFolder(projectFolder)))
        ClaimedName(projectFolder, backgroundPath, QStringLiteral("background"), &claims);
}
