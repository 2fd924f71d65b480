#include "publish/NamedMediaCheck.h"

#include "platform/PathUtil.h"
#include "publish/PublishThreads.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CorvNamedMediaCheck {

namespace {

// Below this many screen files one thread reads them all.
constexpr std::size_t kSharedFrom = 64;

// A name as it stands in an attribute: the entities the publisher writes for markup characters read back.
QString AttributeText(QString name)
{
    if (!name.contains(u'&'))
        return name;
    static const std::pair<QLatin1String, QChar> entities[] = {
        {QLatin1String("&#39;"), u'\''}, {QLatin1String("&quot;"), u'"'}, {QLatin1String("&lt;"), u'<'},
        {QLatin1String("&gt;"), u'>'},    {QLatin1String("&amp;"), u'&'}};
    for (const auto &[entity, character] : entities)
        name.replace(entity, QString(character));
    return name;
}

// The bytes of a file; false when it cannot be opened or read.
bool ReadWhole(const QString &path, QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.resize(64 * 1024);
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            bytes.truncate(size);
            return n == 0;
        }
        size += n;
    }
}

// A file's name as text: the slice of a script's text it stands in.
QString NameText(QStringView name) { return name.toString(); }
QString NameText(QByteArrayView name) { return QString::fromUtf8(name); }

// The code unit at i, as a number: ASCII characters compare as themselves in both kinds of text.
char16_t At(QStringView text, qsizetype i) { return text[i].unicode(); }
char16_t At(QByteArrayView text, qsizetype i) { return static_cast<unsigned char>(text[i]); }

qsizetype NextSlash(QStringView text, qsizetype from) { return text.indexOf(u'/', from); }
qsizetype NextSlash(QByteArrayView text, qsizetype from) { return text.indexOf('/', from); }

template <class View>
bool WordAt(View text, qsizetype at, const char *word, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i)
        if (At(text, at + i) != char16_t(word[i]))
            return false;
    return true;
}

// A character a link's value cannot hold: it ends there.
bool EndsName(char16_t c)
{
    switch (c) {
    case '\'': case '"': case '\\': case '<': case '>': case '(': case ')': case '?': case '#': case '\r': case '\n':
        return true;
    default:
        return false;
    }
}

// A link's value starts after a quote, "=" or "(", or at the very start of the text, with one of the two
// folders the publish fills from the project ("media/" or "images/") and at least one more character. After
// a quote or a bracket it ends where they close (at a quote, "\\", "<", ">", a bracket, "?", "#" or a line
// end), so a name may hold blanks ("My Quiz.swf"); after a bare "=" (or at the start) it also ends at the
// first blank. Values do not overlap: a folder word inside a value taken is part of it. The text is walked
// from one slash to the next (a quick search for one character), and the word before each looked at.
// The characters that start and end a value are ASCII, so UTF-8 bytes are walked as UTF-16 text is.
template <class View>
QStringList ScanNames(View text)
{
    QStringList names;
    qsizetype taken = 0; // the end of the last value
    for (qsizetype slash = NextSlash(text, 0); slash >= 0; slash = NextSlash(text, slash + 1)) {
        qsizetype word = -1;
        if (slash >= 5 && WordAt(text, slash - 5, "media", 5))
            word = slash - 5;
        else if (slash >= 6 && WordAt(text, slash - 6, "images", 6))
            word = slash - 6;
        if (word < 0 || (word > 0 && word - 1 < taken))
            continue;
        const char16_t opener = word > 0 ? At(text, word - 1) : 0;
        if (word > 0 && opener != '\'' && opener != '"' && opener != '(' && opener != '=')
            continue;
        qsizetype end = slash + 1;
        while (end < text.size() && !EndsName(At(text, end)))
            ++end;
        if (end == slash + 1)
            continue;
        taken = end;
        QString name = NameText(text.sliced(word, end - word));
        if (opener == '=' || opener == 0) {
            const auto blank = std::find_if(name.begin(), name.end(), [](QChar c) { return c.isSpace(); });
            name.truncate(blank - name.begin());
        }
        name = AttributeText(name.trimmed());
        if (!name.endsWith(u'/') && !names.contains(name))
            names.append(name);
    }
    return names;
}

// The regular files of the content folder, found from one listing of each folder a name lies in rather
// than by asking for each file.
class ContentFiles
{
public:
    ContentFiles(const QString &content, const ScreenFileNotes *notes) : m_content(content), m_notes(notes) {}

    // Whether content/name is a regular file (a link is followed, as opening the file would).
    bool HoldsFile(const QString &name)
    {
        // A file the publish copied there itself needs no listing of its folder.
        if (m_notes && m_notes->Copied(m_content + u'/' + name))
            return true;
        const qsizetype slash = name.lastIndexOf(u'/');
        const QStringView folder = QStringView(name).left(std::max<qsizetype>(slash, 0));
        const QStringView leaf = QStringView(name).mid(slash + 1);
        bool plain = slash > 0 && !leaf.isEmpty() && leaf != u"." && leaf != u"..";
        for (const QStringView part : folder.tokenize(u'/'))
            plain = plain && !part.isEmpty() && part != u"." && part != u"..";
        const Listing *listing = plain ? FolderListing(folder.toString()) : nullptr;
        if (!listing)
            return StatIsFile(name);
        const auto it = listing->constFind(QFile::encodeName(leaf.toString()));
        if (it == listing->cend())
            return false;
        // A link, or an entry whose kind the listing does not give, is asked about.
        return it.value() == DT_REG || ((it.value() == DT_LNK || it.value() == DT_UNKNOWN) && StatIsFile(name));
    }

private:
    // Names (in the file system's encoding) and the kinds the listing gave.
    using Listing = QHash<QByteArray, unsigned char>;

    // The folder's listing; null when it cannot be read, so that each file is asked about.
    const Listing *FolderListing(const QString &folder)
    {
        auto it = m_folders.find(folder);
        if (it == m_folders.end()) {
            std::optional<Listing> listing;
            if (DIR *dir = ::opendir(QFile::encodeName(m_content + u'/' + folder).constData())) {
                listing.emplace();
                errno = 0;
                while (const dirent *entry = ::readdir(dir))
                    listing->insert(QByteArray(entry->d_name), entry->d_type);
                if (errno != 0)
                    listing.reset();
                ::closedir(dir);
            }
            it = m_folders.insert(folder, std::move(listing));
        }
        return it.value() ? &*it.value() : nullptr;
    }

    bool StatIsFile(const QString &name) const
    {
        struct stat status {};
        return ::stat(QFile::encodeName(m_content + u'/' + name).constData(), &status) == 0 && S_ISREG(status.st_mode);
    }

    QString m_content;
    const ScreenFileNotes *m_notes;
    QHash<QString, std::optional<Listing>> m_folders;
};

// The screen scripts of the content folder: the files (or links to files) whose names match the pattern
// in any case, hidden ones left out, in name order; from one listing, without asking about each entry the
// listing names as a file.
QStringList ScreenScripts(const QString &content, const QString &pattern)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(content).constData());
    if (!dir)
        return names;
    const QRegularExpression match = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    // An ASCII pattern whose only wildcard is one "*" is a start and an end to compare, without the
    // expression.
    const qsizetype star = pattern.indexOf(u'*');
    const bool plain = star >= 0 && pattern.indexOf(u'*', star + 1) < 0 && !pattern.contains(u'?') &&
                       !pattern.contains(u'[') && !pattern.contains(u'\\') &&
                       std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QStringView head = QStringView(pattern).left(star), tail = QStringView(pattern).mid(star + 1);
    const QByteArray folder = QFile::encodeName(content) + '/';
    while (const dirent *entry = ::readdir(dir)) {
        const std::size_t length = std::strlen(entry->d_name);
        // The pattern ends in ".js": other names are passed over before any text is made of them.
        if (entry->d_name[0] == '.' || length < 3 || qstrnicmp(entry->d_name + length - 3, ".js", 3) != 0)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (plain ? name.size() < head.size() + tail.size() || !name.startsWith(head, Qt::CaseInsensitive) ||
                        !name.endsWith(tail, Qt::CaseInsensitive)
                  : !match.match(name).hasMatch())
            continue;
        struct stat status {};
        if (entry->d_type == DT_REG ||
            ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
             ::stat((folder + entry->d_name).constData(), &status) == 0 && S_ISREG(status.st_mode)))
            names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

QStringList NamedFiles(const QString &scriptText) { return ScanNames(QStringView(scriptText)); }

QStringList NamedFilesUtf8(QByteArrayView scriptText) { return ScanNames(scriptText); }

void ScreenFileNotes::Note(const QString &fileName, const QString &text)
{
    Keep(fileName, NamedFiles(text));
}

void ScreenFileNotes::NoteUtf8(const QString &fileName, QByteArrayView utf8)
{
    Keep(fileName, NamedFilesUtf8(utf8));
}

void ScreenFileNotes::Keep(const QString &fileName, QStringList names)
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_names.find(fileName);
    if (it == m_names.end())
        m_names.insert(fileName, std::move(names));
    else
        it.value().reset(); // written twice: which text stayed is read back
}

void ScreenFileNotes::Forget(const QString &fileName)
{
    const std::lock_guard lock(m_mutex);
    m_names.insert(fileName, std::nullopt);
}

void ScreenFileNotes::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_names.clear();
    m_copied.clear();
}

void ScreenFileNotes::NoteCopied(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    m_copied.insert(path);
}

void ScreenFileNotes::ForgetCopied(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    m_copied.remove(path);
}

bool ScreenFileNotes::Copied(const QString &path) const
{
    const std::lock_guard lock(m_mutex);
    return m_copied.contains(path);
}

std::optional<QStringList> ScreenFileNotes::Find(const QString &fileName) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_names.constFind(fileName);
    return it == m_names.cend() ? std::nullopt : it.value();
}

QStringList MissingFiles(const QString &outputFolder, const QString &projectPrefix, const ScreenFileNotes *notes)
{
    const QString content = CorvPath::Join(outputFolder, QStringLiteral("content"));
    const QStringList scripts = ScreenScripts(content, projectPrefix.toLower() + QStringLiteral("_*.js"));
    // The course page's logo is checked with the screens: a missing one shows as a broken picture.
    QStringList files = scripts;
    files.append(QStringLiteral("ind.htm"));
    // What each file names: from its note, or read back (on a few threads when many files are not noted).
    std::vector<std::optional<QStringList>> named(std::size_t(files.size()));
    std::vector<std::size_t> unread;
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (notes)
            named[i] = notes->Find(files[qsizetype(i)]);
        if (!named[i])
            unread.push_back(i);
    }
    CorvPublishThreads::ForEach(unread.size(), kSharedFrom, [&](std::size_t k, int) {
        QByteArray bytes;
        if (ReadWhole(CorvPath::Join(content, files[qsizetype(unread[k])]), bytes))
            named[unread[k]] = NamedFilesUtf8(bytes);
    });
    ContentFiles present(content, notes);
    QSet<QString> checked;
    QStringList missing;
    for (const std::optional<QStringList> &names : named)
        if (names)
            for (const QString &name : *names)
                if (!checked.contains(name)) {
                    checked.insert(name);
                    if (!present.HoldsFile(name))
                        missing.append(QStringLiteral("content/") + name);
                }
    std::sort(missing.begin(), missing.end());
    return missing;
}

} // namespace CorvNamedMediaCheck
