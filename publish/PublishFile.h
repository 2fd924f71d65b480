#pragma once

#include <QByteArray>
#include <QString>

// One file of the published course: UTF-8 with or without a byte-order mark, text written as given (a
// "\n" is one LF, never CR LF), created or replaced inside the output folder and nowhere else. A failed
// write is remembered: Close reports it, so the step that wrote the file fails.
class CPublishFile
{
public:
    enum ByteOrderMark { NoByteOrderMark, WithByteOrderMark };

    CPublishFile() = default;
    ~CPublishFile();
    CPublishFile(const CPublishFile &) = delete;
    CPublishFile &operator=(const CPublishFile &) = delete;

    // Creates or replaces outputFolder/relativePath. Refused, creating nothing, when the path would lie
    // outside the folder (absolute, "..", a link leading out, a link in the file's place) or the file
    // cannot be created (its folder missing, say).
    bool Open(const QString &outputFolder, const QString &relativePath, ByteOrderMark mark);
    // The same for outputFolder/relativeFolder/name, made by name in that folder, which the caller opened
    // (descriptor `folder`) after finding it inside the output folder: no path is resolved or walked again.
    // Where that fails, or while the file is to be kept for a package, Open does all the work, with its
    // checks and reasons.
    bool OpenIn(int folder, const QString &outputFolder, const QString &relativeFolder, const QString &name,
                ByteOrderMark mark);
    bool IsOpen() const { return m_fd >= 0; }
    // False, writing nothing more, once any write of the file failed or it is not open.
    bool WriteString(const QString &text);
    // Text that is UTF-8 already, written as it stands.
    bool WriteUtf8(QByteArrayView text);
    // False when the file was never opened, any write failed or the last bytes could not be written.
    bool Close();

    // Whether a text written held an unpaired surrogate, which the file holds as U+FFFD.
    bool WroteReplacements() const { return m_replaced; }

    QString GetFilePath() const { return m_path; }
    // The system's text for what failed ("" when nothing did).
    QString GetErrorText() const { return m_errorText; }

    // Writes the whole text into outputFolder/relativePath; errorText receives the system's text on failure.
    static bool WriteFile(const QString &outputFolder, const QString &relativePath, const QString &text,
                          ByteOrderMark mark, QString *errorText = nullptr);

private:
    // Closes what is open and forgets every state of the last file.
    void Reset();
    // A new file's text starts with the mark, when it has one.
    void StartText(ByteOrderMark mark);
    // Writes out what the buffer holds and then text (without copying it); false, with the reason kept,
    // when the system refused it.
    bool Flush(QByteArrayView text = {});
    bool Fail(int error);
    // Takes this thread's spare buffer, when the file has none of its own yet.
    void TakeBuffer();
    // Gives the buffer, emptied, back to this thread for the next file.
    void ReturnBuffer();

    int m_fd = -1;
    // Bytes not yet written: a published file goes out in few writes. Kept by the thread between files.
    QByteArray m_buffer;
    QString m_path;
    QString m_errorText;
    bool m_failed = false;
    bool m_replaced = false;
    // Whether some bytes went out before Close.
    bool m_flushed = false;
};
