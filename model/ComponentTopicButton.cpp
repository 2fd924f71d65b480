#include "model/ComponentTopicButton.h"

#include "model/ComponentWindow.h"
#include "model/GlobalHelpers.h"
#include "model/PictureFiles.h"
#include "model/PictureSaveSession.h"
#include "platform/Archive.h"
#include "platform/CorvContext.h"
#include "platform/PathUtil.h"

#include <algorithm>
#include <array>

CComponentTopicButton::CComponentTopicButton(int type, CEditCanvas *parent) : CComponentBase(type, parent) {}

void CComponentTopicButton::SetValues(const Values &values)
{
    static_cast<Values &>(*this) = values;
    UpdateWindow();
}

void CComponentTopicButton::UpdateWindow()
{
    if (!m_window)
        return;
    m_window->UpdateFromComponent();
    m_window->Invalidate();
}

void CComponentTopicButton::SetTitle(const QString &title)
{
    m_title = title;
    UpdateWindow();
}

void CComponentTopicButton::SetShowPicture(int show)
{
    m_showPicture = show;
    UpdateWindow();
}

QImage CComponentTopicButton::GetDisplayImage() const
{
    return PictureFiles::ToDisplayImage(m_picture);
}

bool CComponentTopicButton::LoadOwnPicture(const QString &path, const CCorvContext &context, CxImage &picture,
                                           int &format)
{
    m_photoMask = IsLibraryPhotoObject(context, path) ? 1 : 0;
    m_picturePath = path;
    // Whatever was written of the previous picture is not this one's.
    m_ownCopy.Forget();
    m_renders.clear();
    format = GetImageFormatFromExt(path);
    if (!PictureFiles::Load(picture, path, format))
        return false;
    if (m_photoMask)
        PictureFiles::ApplyPhotoMask(picture, PictureFiles::PhotoMaskPath(context.graphicsLibraryRoot, path));
    return true;
}

int CComponentTopicButton::FindLibraryPictureForText(const QString &text, QString &fileName,
                                                     const CTopicPictureSource &source)
{
    fileName.clear();
    if (!source.library)
        return -1;
    // Exactly one kind of picture, the first the course allows in this order; photo objects by default.
    enum Kind { photoObjects, colourPhotos, bwPhotos, clipArt };
    const CLibraryPictureKinds &k = source.kinds;
    const Kind kind = k.usePhotoObjects == 1 ? photoObjects
                      : k.useColorPhotos == 1 ? colourPhotos
                      : k.useBWPhotos == 1    ? bwPhotos
                      : k.useClipArt == 1     ? clipArt
                                              : photoObjects;
    CGraphicsLibrarySearch &library = *source.library;
    library.SetUsePhotoObjects(kind == photoObjects);
    library.SetUseColourPhotos(kind == colourPhotos);
    library.SetUseBwPhotos(kind == bwPhotos);
    library.SetUseClipArt(kind == clipArt);
    library.SetRandomChoice(1);
    QString workText;
    const int found = library.FindImageForText(text, fileName, workText);
    if (found != 1)
        fileName.clear();
    return found;
}

void CComponentTopicButton::SetPictureFromLibrary(const CTopicPictureSource &source)
{
    QString name;
    FindLibraryPictureForText(m_title, name, source);
    QString path;
    if (!name.isEmpty() && FindLibraryImage(source.context, name, path))
        SetPicture(path, source.context);
}

void CComponentTopicButton::SetTitleAndPicture(const QString &title, const QString &picture,
                                               const CTopicPictureSource &source)
{
    SetTitle(title);
    if (m_thumbnailIndex != -1)
        return;
    if (picture.isEmpty())
        SetPictureFromLibrary(source);
    else
        SetPicture(picture, source.context);
}

void CComponentTopicButton::SetThumbnailIndex(int index, const CTopicPictureSource &source)
{
    m_thumbnailIndex = index;
    UpdateWindow();
    if (index == -1 && !m_title.isEmpty())
        SetPictureFromLibrary(source);
}

void CComponentTopicButton::ExchangeData(bool save)
{
    if (save || !m_window)
        return;
    m_window->UpdateFromComponent();
    m_window->MoveWindow(m_bounds);
    m_window->Invalidate();
}

std::unique_ptr<CComponentBase> CComponentTopicButton::Clone(bool keepPosition) const
{
    std::unique_ptr<CComponentTopicButton> copy = MakeCopy();
    copy->SetValues(GetValues());
    // The picture already loaded goes along: the copy shows the same one.
    copy->m_picture.CopyFrom(m_picture);
    copy->SetBounds(ClonedBounds(keepPosition), true);
    copy->UpdateWindow();
    return copy;
}

void CComponentTopicButton::SerializeComponent(CArchive &ar)
{
    if (ar.IsStoring()) {
        StoreOnItsOwn(ar);
        return;
    }
    LoadBounds(ar);
    m_title = ar.ReadString();
    m_thumbnailIndex = ar.ReadInt();
    const QString renderedName = ar.ReadString();
    m_picturePath =
        CMediaCopy::PathFromStoredName(ar, IsStandAlone(), GetRendering().folder, renderedName);
    m_renderedPath = m_picturePath;
    m_photoMask = ar.ReadInt();
    if (IsSchemaAbove(kFittedGate))
        m_fitted = ar.ReadInt();
    // The rendered file has its mask and size already.
    m_picture.Destroy();
    m_ownCopy.Forget();
    m_renders.clear();
    if (m_thumbnailIndex == -1 && !m_picturePath.isEmpty() &&
        PictureFiles::Load(m_picture, m_picturePath, GetImageFormatFromExt(m_picturePath)))
        m_renders[m_picturePath].Note(m_picturePath, RenderHow(PictureSize()));
    ExchangeData(false);
}

void CComponentTopicButton::StoreRecord(CArchive &ar, CPictureSaveSession &session)
{
    StoreHead(ar);
    // A picture read from the button's render (a project opened again) is in the project at the size shown
    // already: it is rendered under its number, and no copy of it is made in Images.
    if (m_thumbnailIndex == -1 && !IsOwnRender())
        WriteOwnPicture(ar);
    QString renderedName;
    Render(ar, session, renderedName);
    ar.WriteString(m_title);
    ar.WriteInt(m_thumbnailIndex);
    ar.WriteString(renderedName);
    ar.WriteInt(m_photoMask);
    ar.WriteInt(m_fitted);
}

void CComponentTopicButton::WriteOwnPicture(const CArchive &ar)
{
    QString stem;
    GetFileNameFromPath(m_picturePath, stem, false);
    const QString name = PictureFiles::SafeName(stem + QStringLiteral(".png")).toLower();
    if (!m_picture.IsValid() || stem.isEmpty() || name.isEmpty())
        return;
    const QString folder = PictureFiles::MediaFolder(ar.GetFilePath(), IsStandAlone(), CMediaCopy::images);
    const QString source = QStringLiteral("%1\n%2 %3 %4x%5")
                               .arg(m_picturePath)
                               .arg(m_photoMask)
                               .arg(m_fitted)
                               .arg(m_picture.GetWidth())
                               .arg(m_picture.GetHeight());
    // The picture is encoded anew with its mask and fit: it never takes over a file another holds.
    const QString target =
        CorvPath::Join(folder, CMediaCopy::NameClaims(ar, IsStandAlone()).Claim(folder, name, source, m_picturePath));
    // The copy an earlier save of this session wrote is left as it is.
    const QString how = RenderHow(PictureSize());
    if (!m_ownCopy.Holds(target, how)) {
        // A picture that cannot be written keeps its own file, and the author hears why.
        if (!PictureFiles::Save(m_picture, target, ImageFormatPng)) {
            PictureFiles::ReportFailedCopy(ar, m_picturePath, target);
            return;
        }
        m_ownCopy.Note(target, how);
    }
    // A save that fails later removes the copy: the button goes back to the file it named before.
    ar.NoteUndo([this, path = m_picturePath] { m_picturePath = path; });
    m_picturePath = target;
}

void CComponentTopicButton::ReserveRenderedName(const CArchive &ar, bool standAlone, int number) const
{
    const Rendering rendering = GetRendering();
    const QString name = QString::fromLatin1(rendering.nameFormat).arg(number);
    const QString folder = PictureFiles::MediaFolder(ar.GetFilePath(), standAlone, rendering.folder);
    CMediaCopy::NameClaims(ar, standAlone).Reserve(folder, name, QStringLiteral("rendered topic button\n") + name);
}

void CComponentTopicButton::FollowInLayout(const CComponentTopicButton &replaced)
{
    if (m_picturePath.isEmpty() || m_picturePath != replaced.m_picturePath)
        return;
    m_ownCopy = replaced.m_ownCopy;
    m_renders = replaced.m_renders;
    if (GetType() == replaced.GetType()) {
        m_renderedPath = replaced.m_renderedPath;
        m_photoMask = replaced.m_photoMask;
        m_fitted = replaced.m_fitted;
        if (replaced.m_picture.IsValid())
            m_picture.CopyFrom(replaced.m_picture);
        UpdateWindow();
        return;
    }
    // A button of the other kind renders elsewhere and at another size: the render it held as its picture is no
    // render of this one's. Unless the menu went to the other kind and back since the last save: the picture is
    // then a render of this kind that the button before the other one wrote or read, as it lies there still.
    if (IsRenderName(CorvPath::FileName(m_picturePath)) &&
        m_renders.value(m_picturePath).Holds(m_picturePath, RenderHow(PictureSize())))
        m_renderedPath = m_picturePath;
}

bool CComponentTopicButton::IsRenderName(const QString &name) const
{
    const QString format = QString::fromLatin1(GetRendering().nameFormat);
    const qsizetype number = format.indexOf(QLatin1String("%1"));
    const QString head = format.left(number), tail = format.mid(number + 2);
    if (name.size() <= head.size() + tail.size() || !name.startsWith(head) || !name.endsWith(tail))
        return false;
    const QString digits = name.mid(head.size(), name.size() - head.size() - tail.size());
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool CComponentTopicButton::IsOwnRender() const
{
    return !m_picturePath.isEmpty() && CorvPath::FindSameFile(m_picturePath, m_renderedPath);
}

QSize CComponentTopicButton::PictureSize() const
{
    return QSize(int(m_picture.GetWidth()), int(m_picture.GetHeight()));
}

QString CComponentTopicButton::RenderHow(QSize size) const
{
    return QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(m_fitted);
}

void CComponentTopicButton::Render(const CArchive &ar, CPictureSaveSession &session, QString &renderedName)
{
    // Every button uses up a number, whether it has a picture to render or not.
    const Rendering rendering = GetRendering();
    renderedName = QString::fromLatin1(rendering.nameFormat).arg(session.TakeTopicButtonNumber());
    const QString folder = PictureFiles::MediaFolder(ar.GetFilePath(), IsStandAlone(), rendering.folder);
    const bool ownRender = IsOwnRender();
    const QString from = m_picturePath;
    ar.NoteUndo([this, path = m_renderedPath, picture = m_picturePath] {
        m_renderedPath = path;
        m_picturePath = picture;
    });
    m_renderedPath = CorvPath::Join(folder, renderedName);
    // A picture that is the button's render goes on being it under its new number.
    if (ownRender)
        m_picturePath = m_renderedPath;
    if (!m_picture.IsValid())
        return;
    const QSize shown = GetDisplaySize();
    const QSize size = !m_fitted && !shown.isEmpty() ? shown : PictureSize();
    const QString how = RenderHow(size);
    QStringList targets = {m_renderedPath};
    if (rendering.png8Copy)
        targets.append(CorvPath::Join(CorvPath::ResolveNoCase(CorvPath::Join(folder, QStringLiteral("png8"))),
                                      renderedName));
    // A render that is there as an earlier save made it, or that the picture was read from, is left as it is;
    // so is its png8 copy, or one that holds the same bytes as the render so left.
    std::array<bool, 2> kept = {m_renders.value(targets[0]).Holds(targets[0], how), false};
    if (targets.size() > 1) {
        kept[1] = m_renders.value(targets[1]).Holds(targets[1], how);
        if (!kept[1] && kept[0] && CFileNameClaims::SameBytes(targets[0], targets[1])) {
            m_renders[targets[1]].Note(targets[1], how);
            kept[1] = true;
        }
    }
    if (kept[0] && (targets.size() < 2 || kept[1]))
        return;
    CxImage rendered(m_picture, true, true, true);
    if (size != PictureSize())
        rendered.Resample(size.width(), size.height(), InterpolationLanczos, EdgeRepeat);
    // Once the project is opened again the rendered file is the button's picture: the author must know
    // when it could not be written.
    for (size_t i = 0; i < size_t(targets.size()); ++i) {
        if (kept[i])
            continue;
        if (PictureFiles::Save(rendered, targets[qsizetype(i)], ImageFormatPng))
            m_renders[targets[qsizetype(i)]].Note(targets[qsizetype(i)], how);
        else
            PictureFiles::ReportFailedCopy(ar, from, targets[qsizetype(i)]);
    }
}
