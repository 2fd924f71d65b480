/*
 * A Flash question is a video component published through question_flash.txt with its placement
 * tokens and lower-cased file name. Its record is the video's head followed by the file name,
 * which is kept against the questions media folder.
 */
#include "model/ComponentFlashQuestion.h"

#include "model/GlobalHelpers.h"
#include "model/MediaRecord.h"
#include "platform/Archive.h"

CComponentFlashQuestion::CComponentFlashQuestion(CEditCanvas *parent) : CComponentVideo(parent, ct_flash_question)
{
}

CResult<QString> CComponentFlashQuestion::BuildPublishHtml(const CCorvContext &context) const
{
    QString source;
    GetFileNameFromPath(m_filePath, source, true);
    CPlaceholderTemplate::Tokens tokens;
    AddPlacementTokens(tokens);
    // The animations of the project are published under lower-cased names.
    tokens.push_back({"src", CPlaceholderTemplate::UrlValue(source.toLower())});
    return CPlaceholderTemplate::Expand(
        context, QStringLiteral("question_flash.txt"),
        QStringLiteral("FATAL Error: CComponentFlashQuestion: Could not open file\n%1"), tokens);
}

std::unique_ptr<CComponentBase> CComponentFlashQuestion::Clone(bool keepPosition) const
{
    return CloneKind<CComponentFlashQuestion>(keepPosition);
}

void CComponentFlashQuestion::SerializeComponent(CArchive &ar)
{
    // The video's record without the PDF options, the file in the questions folder.
    SerializeVideoHead(ar);
    CMediaRecord::SerializeFileName(ar, *this, m_filePath, CMediaCopy::questions);
    // Only when loading, once the file name is read, are the values exchanged, with false as the
    // direction.
    if (ar.IsLoading())
        ExchangeData(false);
}
