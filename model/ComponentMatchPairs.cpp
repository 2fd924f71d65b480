/*
 * Implements the match-pairs question: kPairs left and right texts, an optional picture file per
 * slot, a zoom flag and two feedback texts. Each setter stores its value and then refreshes the
 * window. Store writes the fields in a fixed order. Just before each side's file list, it writes a
 * thumbnail and a larger roll-over copy of every slot's picture into the questions' image folder.
 * Those copies are named from the owning screen's label, the side letter and the slot number, and
 * m_written records what each was made from, so an unchanged picture is not resampled again.
 * Loading reads the same order back, and it reads the picture lists and the zoom flag only above
 * kPicturesGate.
 */
#include "model/ComponentMatchPairs.h"

#include "model/ComponentWindow.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"
#include "model/PictureFiles.h"
#include "image/xImage.h"
#include "platform/Archive.h"
#include "platform/PathUtil.h"

#include <QPainter>

#include <algorithm>

CComponentMatchPairs::CComponentMatchPairs(CEditCanvas *parent)
    : CComponentQuestion(ct_match_pairs, parent, kDefaultBounds)
{
}

void CComponentMatchPairs::SetValues(const Values &values)
{
    // All values are assigned through the base subobject at once, so no field can be missed, and
    // the window is then refreshed a single time.
    static_cast<Values &>(*this) = values;
    ShowInWindow();
}

void CComponentMatchPairs::SetQuestionText(const QString &text)
{
    m_questionText = text;
    ShowInWindow();
}

void CComponentMatchPairs::SetLeftTexts(const Slots &texts)
{
    m_leftTexts = texts;
    ShowInWindow();
}

void CComponentMatchPairs::SetRightTexts(const Slots &texts)
{
    m_rightTexts = texts;
    ShowInWindow();
}

void CComponentMatchPairs::SetLeftImages(const Slots &files)
{
    m_leftImages = files;
    ShowInWindow();
}

void CComponentMatchPairs::SetRightImages(const Slots &files)
{
    m_rightImages = files;
    ShowInWindow();
}

void CComponentMatchPairs::SetZoomImages(int zoom)
{
    m_zoom = zoom;
    ShowInWindow();
}

void CComponentMatchPairs::GetAnswerIndexList(QStringList &list)
{
    // A slot counts when its left text or its left picture is set; the right side is not looked
    // at. The list is always 0 to present-1, even when the filled slots have gaps: slots 0 and 3
    // filled give "0" and "1".
    int present = 0;
    for (int i = 0; i < kPairs; ++i)
        if (!m_leftTexts[size_t(i)].isEmpty() || !m_leftImages[size_t(i)].isEmpty())
            ++present;
    m_answerIndexList.clear();
    for (int i = 0; i < present; ++i)
        m_answerIndexList.append(QString::number(i));
    list = m_answerIndexList;
}

void CComponentMatchPairs::RollOverSize(int width, int height, int &outWidth, int &outHeight)
{
    // A picture with no positive width or height yields 0 by 0.
    outWidth = outHeight = 0;
    if (width <= 0 || height <= 0)
        return;
    // The ratio in single precision, the product truncated; a sliver keeps at least one pixel.
    if (width > height) {
        // The longer side becomes kRollOverSide and the shorter side is scaled by the ratio, so
        // 800 by 200 gives kRollOverSide by a quarter of it. A square takes the else branch, which
        // makes both sides kRollOverSide.
        outWidth = kRollOverSide;
        outHeight = std::max(1, int(float(kRollOverSide) * (float(height) / float(width))));
    } else {
        outWidth = std::max(1, int(float(kRollOverSide) * (float(width) / float(height))));
        outHeight = kRollOverSide;
    }
}

bool CComponentMatchPairs::WriteQuestionPictures(const QString &file, const QString &folder, const QString &name)
{
    // The roll-over copy is "<name>large.png" and the thumbnail is "<name>.png", both in the same
    // folder.
    const QString rollOverPath = CorvPath::Join(folder, name + QStringLiteral("large.png"));
    const QString thumbnailPath = CorvPath::Join(folder, name + QStringLiteral(".png"));
    // Made by an earlier save from the file as it is now, and still there as written: made again, they would
    // come out the same.
    const QString how = CWrittenPicture::Identity(CorvPath::ToSlashes(file));
    // When Identity gives an empty string, the pictures are always made again. Otherwise, the work
    // is skipped only when both outputs are recorded with this same description.
    if (!how.isEmpty() && m_written.value(rollOverPath).Holds(rollOverPath, how) &&
        m_written.value(thumbnailPath).Holds(thumbnailPath, how))
        return true;
    CxImage picture;
    // A source that does not load returns true, so nothing is written and WriteSidePictures
    // reports nothing for that slot.
    if (!PictureFiles::Load(picture, file, ImageFormatNone))
        return true;
    int width = 0, height = 0;
    RollOverSize(picture.GetWidth(), picture.GetHeight(), width, height);
    CxImage rollOver;
    CxImage thumbnail;
    // The output is recorded in m_written only after a successful save, so a failed write is
    // retried on the next save.
    const auto save = [&](CxImage &made, const QString &path) {
        if (!PictureFiles::Save(made, path, ImageFormatPng))
            return false;
        m_written[path].Note(path, how);
        return true;
    };
    // The first picture that cannot be written ends the pair, so that the reason reported is its own.
    bool ok = picture.Resample(width, height, InterpolationBilinear, EdgeRepeat, &rollOver).Ok();
    ok = ok && save(rollOver, rollOverPath);
    // The thumbnail is a square of kThumbnailSide on each side, whatever the picture's
    // proportions. It is resampled from the source itself, not from the roll-over copy.
    ok = ok && picture.Resample(kThumbnailSide, kThumbnailSide, InterpolationBilinear, EdgeRepeat, &thumbnail);
    ok = ok && save(thumbnail, thumbnailPath);
    return ok;
}

QString CComponentMatchPairs::PicturesFolder(const CArchive &ar)
{
    return PictureFiles::MediaFolder(ar.GetFilePath(), false, CMediaCopy::imagesQuestions);
}

QString CComponentMatchPairs::SlotName(const QString &label, QChar side, int slot)
{
    // For example, label "Intro", side 'L' and slot 2 give "introl2", if SafeName leaves those
    // characters as they are. When the name comes out empty, the callers skip the slot.
    return PictureFiles::SafeName(label + side + QString::number(slot)).toLower();
}

QString CComponentMatchPairs::Label() const
{
    // Without an owning page the label is empty, so the names are made from the side letter and
    // the slot alone.
    return GetOwnerPage() ? GetOwnerPage()->GetLabel() : QString();
}

void CComponentMatchPairs::ReservePictureNames(const CArchive &ar) const
{
    const QString folder = PicturesFolder(ar);
    const QString label = Label();
    // For every filled slot on both sides, this claims the two names that WriteSidePictures will
    // write in the same folder, each with a text naming what the file holds.
    CFileNameClaims &claims = CMediaCopy::NameClaims(ar, false);
    for (const auto &[files, side] : {std::pair{&m_leftImages, u'L'}, std::pair{&m_rightImages, u'R'}})
        for (int i = 0; i < kPairs; ++i) {
            const QString name = SlotName(label, side, i);
            // This is the same test WriteSidePictures uses, so the names reserved match the files
            // that are written.
            if ((*files)[size_t(i)].isEmpty() || name.isEmpty())
                continue;
            for (const QString &suffix : {QStringLiteral(".png"), QStringLiteral("large.png")})
                claims.Reserve(folder, name + suffix, QStringLiteral("match-pairs picture\n") + name + suffix);
        }
}

void CComponentMatchPairs::WriteSidePictures(const CArchive &ar, const Slots &files, QChar side)
{
    const QString label = Label();
    const QString folder = PicturesFolder(ar);
    for (int i = 0; i < kPairs; ++i) {
        const QString &file = files[size_t(i)];
        if (file.isEmpty())
            continue;
        const QString name = SlotName(label, side, i);
        // A failure is reported once per slot, always with the thumbnail's path, even when it was
        // the roll-over copy that failed.
        if (!name.isEmpty() && !WriteQuestionPictures(file, folder, name))
            PictureFiles::ReportFailedCopy(ar, file,
                                           CorvPath::Join(folder, name + QStringLiteral(".png")));
    }
}

void CComponentMatchPairs::Draw(QPainter &painter) const
{
    // The question box, the zoom option and the five pairs of text boxes; the pictures are not drawn.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const QRect r = m_bounds.ToQRect();
    // The height is split into 14 units of at least one pixel each. The question box takes 3 units
    // and the zoom label 1 unit. The pairs start at unit 4, each box 1.5 units tall and placed
    // every 2 units. With a height of 280, a unit is 20, and the fifth pair spans 240 to 270.
    const int unit = std::max(1, r.height() / 14);
    const QRect question(r.left(), r.top(), r.width(), 3 * unit);
    // The rectangle is shrunk by one pixel on the right and bottom so the outline stays inside it.
    painter.drawRect(question.adjusted(0, 0, -1, -1));
    painter.drawText(question.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_questionText);
    painter.drawText(QRect(r.left(), r.top() + 3 * unit, r.width(), unit), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Zoom images on roll over"));
    // Each side takes half the width, less 4 pixels, leaving an 8-pixel gap in the middle.
    const int half = r.width() / 2;
    for (int i = 0; i < kPairs; ++i) {
        const int top = r.top() + (4 + 2 * i) * unit;
        const QRect left(r.left(), top, half - 4, unit + unit / 2);
        const QRect right(r.left() + half + 4, top, half - 4, unit + unit / 2);
        painter.drawRect(left.adjusted(0, 0, -1, -1));
        painter.drawRect(right.adjusted(0, 0, -1, -1));
        painter.drawText(left.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_leftTexts[size_t(i)]);
        painter.drawText(right.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_rightTexts[size_t(i)]);
    }
    painter.restore();
}

std::unique_ptr<CComponentBase> CComponentMatchPairs::Clone(bool keepPosition) const
{
    auto copy = CloneKind<CComponentMatchPairs>(keepPosition);
    CopyQuestionFields(*copy);
    return copy;
}

void CComponentMatchPairs::SerializeComponent(CArchive &ar)
{
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }
    // Fields are read in the order Store writes them: bounds, question, left texts, left files,
    // right texts, right files, feedback and zoom.
    LoadBounds(ar);
    m_questionText = ar.ReadString();
    Slots texts;
    for (QString &text : texts)
        text = ar.ReadString();
    m_leftTexts = texts;
    Slots files;
    // In older files the picture lists and the zoom flag are absent, so the component's current
    // left and right pictures and its zoom are left as they were. The same files array is reused
    // for the right side, and every entry is overwritten there.
    if (IsSchemaAbove(kPicturesGate)) {
        for (QString &file : files)
            file = ar.ReadString();
        SetLeftImages(files);
    }
    for (QString &text : texts)
        text = ar.ReadString();
    m_rightTexts = texts;
    if (IsSchemaAbove(kPicturesGate)) {
        for (QString &file : files)
            file = ar.ReadString();
        SetRightImages(files);
    }
    m_correctFeedback = ar.ReadString();
    m_wrongFeedback = ar.ReadString();
    if (IsSchemaAbove(kPicturesGate))
        m_zoom = ar.ReadInt();
    ExchangeData(false);
}

void CComponentMatchPairs::Store(CArchive &ar)
{
    ExchangeData(true);
    StoreHead(ar);
    ar.WriteString(m_questionText);
    for (const QString &text : m_leftTexts)
        ar.WriteString(text);
    // The picture copies are written here, but the stored file names are the source paths exactly
    // as they are held.
    WriteSidePictures(ar, m_leftImages, u'L');
    for (const QString &file : m_leftImages)
        ar.WriteString(file);
    for (const QString &text : m_rightTexts)
        ar.WriteString(text);
    WriteSidePictures(ar, m_rightImages, u'R');
    for (const QString &file : m_rightImages)
        ar.WriteString(file);
    ar.WriteString(m_correctFeedback);
    ar.WriteString(m_wrongFeedback);
    // The zoom flag is always written, as the last field, so every file saved here carries what a
    // load reads only above kPicturesGate.
    ar.WriteInt(m_zoom);
}
