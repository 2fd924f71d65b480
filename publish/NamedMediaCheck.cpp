#include "publish/NamedMediaCheck.h"

#include "platform/system/FileDescriptor.h"
#include "platform/system/FileFacts.h"
#include "platform/FileSystemUtil.h"
#include "platform/system/FolderReader.h"
#include "platform/PathUtil.h"
#include "publish/PublishThreads.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#define CORV_PAIRS_AVX2 1
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CorvNamedMediaCheck {

namespace {

// Below this many screen files one thread reads them all.
constexpr std::size_t kSharedFrom = 64;

// A name as it stands in an attribute: the entities the publisher writes for markup characters read back.
template <class Text, class Entity, class Character>
Text AttributeText(Text name, const std::pair<Entity, Character> (&entities)[5])
{
    for (const auto &[entity, character] : entities)
        name.replace(entity, Text(1, character));
    return name;
}

QString AttributeText(QString name)
{
    static const std::pair<QLatin1String, QChar> entities[] = {
        {QLatin1String("&#39;"), u'\''}, {QLatin1String("&quot;"), u'"'}, {QLatin1String("&lt;"), u'<'},
        {QLatin1String("&gt;"), u'>'},    {QLatin1String("&amp;"), u'&'}};
    return name.contains(u'&') ? AttributeText(std::move(name), entities) : name;
}

QByteArray AttributeText(QByteArray name)
{
    static const std::pair<QByteArrayView, char> entities[] = {
        {"&#39;", '\''}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    return AttributeText(std::move(name), entities);
}

// The name a value encoded for a URL stands for: each "%" with two hexadecimal digits is the byte they give;
// any other "%" is itself.
QByteArray PercentDecoded(QByteArrayView value)
{
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const int high = value[i] == '%' && i + 2 < value.size() ? digit(value[i + 1]) : -1;
        const int low = high >= 0 ? digit(value[i + 2]) : -1;
        if (low < 0) {
            out += value[i];
            continue;
        }
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

// Whether the "#" at `at` opens a character reference ("&#39;", "&#x27;") of a name written for an attribute:
// it is part of the name, not where its address ends.
bool OpensReference(const char *data, qsizetype size, qsizetype at)
{
    if (at == 0 || data[at - 1] != '&')
        return false;
    qsizetype i = at + 1;
    const bool hex = i < size && (data[i] == 'x' || data[i] == 'X');
    if (hex)
        ++i;
    const qsizetype digits = i;
    while (i < size && (std::isdigit(static_cast<unsigned char>(data[i])) ||
                        (hex && std::isxdigit(static_cast<unsigned char>(data[i])))))
        ++i;
    return i > digits && i < size && data[i] == ';';
}

// A character a link's value cannot hold: it ends there.
bool EndsName(char c)
{
    switch (c) {
    case '\'': case '"': case '\\': case '<': case '>': case '(': case ')': case '?': case '#': case '\r': case '\n':
        return true;
    default:
        return false;
    }
}

// White space as text trims it, among ASCII characters.
bool AsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The names a text holds, kept as one string: each as a 32-bit length and its UTF-8 bytes.
template <class Names>
void AppendName(Names &names, QByteArrayView name)
{
    const auto length = std::uint32_t(name.size());
    char head[sizeof length];
    std::memcpy(head, &length, sizeof length);
    names.append(head, sizeof head);
    names.append(name.data(), name.size());
}

template <class Visit>
void ForEachName(QByteArrayView names, Visit &&visit)
{
    for (qsizetype at = 0; at < names.size();) {
        std::uint32_t length = 0;
        std::memcpy(&length, names.data() + at, sizeof length);
        at += qsizetype(sizeof length);
        visit(names.sliced(at, length));
        at += length;
    }
}

bool HoldsName(QByteArrayView names, QByteArrayView name)
{
    bool held = false;
    ForEachName(names, [&](QByteArrayView one) { held = held || one == name; });
    return held;
}

#ifdef CORV_PAIRS_AVX2
// The search below, sixty-four bytes at a time where the processor has the instructions for it: the slashes
// after an "a" or an "s" among the sixty-four bytes at data, as bits; and each of them from the second byte
// on given to `atSlash`, with where the search stopped.
__attribute__((target("avx2"))) inline std::uint64_t PairsWide(const char *data)
{
    const __m256i slash = _mm256_set1_epi8('/'), a = _mm256_set1_epi8('a'), s = _mm256_set1_epi8('s');
    std::uint64_t found = 0;
    for (int half = 0; half < 2; ++half) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(data + 32 * half));
        const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(data + 32 * half - 1));
        found |= std::uint64_t(unsigned(_mm256_movemask_epi8(_mm256_and_si256(
                     _mm256_cmpeq_epi8(here, slash), _mm256_or_si256(_mm256_cmpeq_epi8(before, a), _mm256_cmpeq_epi8(before, s))))))
                 << (32 * half);
    }
    return found;
}

template <class AtSlash>
__attribute__((target("avx2"))) qsizetype FindPairsWide(const char *data, qsizetype size, AtSlash &atSlash)
{
    qsizetype at = 1;
    for (; at + 64 <= size; at += 64)
        for (std::uint64_t found = PairsWide(data + at); found != 0; found &= found - 1)
            atSlash(at + std::countr_zero(found));
    return at;
}
#endif

// A link's value starts after a quote, "=" or "(", or at the very start of the text, with one of the two
// folders the publish fills from the project ("media/" or "images/") and at least one more character. After
// a quote or a bracket it ends where they close (at a quote, "\\", "<", ">", a bracket, "?", a "#" that opens
// no character reference, or a line end), so a name may hold blanks ("My Quiz.swf"); after a bare "=" (or at the start) it also ends at the
// first blank. Values do not overlap: a folder word inside a value taken is part of it. Only a slash after
// an "a" or an "s" can end a folder word: the text is searched for those pairs, sixteen bytes at a time.
// The characters that start and end a value are ASCII, so the UTF-8 bytes are walked as they are; a value
// is made text only where it holds other characters. A name written encoded for a URL counts as the name it
// encodes. Each name is added to `names` once.
template <class Names>
void ScanNames(QByteArrayView text, Names &names)
{
    const char *const data = text.data();
    const qsizetype size = text.size();
    qsizetype taken = 0; // the end of the last value
    QByteArray made;
    const auto atSlash = [&](qsizetype slash) {
        qsizetype word = -1;
        if (slash >= 5 && std::memcmp(data + slash - 5, "media", 5) == 0)
            word = slash - 5;
        else if (slash >= 6 && std::memcmp(data + slash - 6, "images", 6) == 0)
            word = slash - 6;
        if (word < 0 || (word > 0 && word - 1 < taken))
            return;
        const char opener = word > 0 ? data[word - 1] : 0;
        if (word > 0 && opener != '\'' && opener != '"' && opener != '(' && opener != '=')
            return;
        qsizetype end = slash + 1;
        bool ascii = true;
        while (end < size && (!EndsName(data[end]) || (data[end] == '#' && OpensReference(data, size, end)))) {
            ascii = ascii && static_cast<unsigned char>(data[end]) < 0x80;
            ++end;
        }
        if (end == slash + 1)
            return;
        taken = end;
        const bool bare = opener == '=' || opener == 0;
        QByteArrayView name(data + word, end - word);
        if (ascii) {
            // It starts with a folder word; a blank ends a bare value, and the blanks after it go.
            qsizetype length = name.size();
            if (bare)
                length = std::find_if(name.begin(), name.end(), AsciiSpace) - name.begin();
            while (length > 0 && AsciiSpace(name[length - 1]))
                --length;
            name.truncate(length);
            if (name.contains('&')) {
                made = AttributeText(name.toByteArray());
                name = made;
            }
        } else {
            QString value = QString::fromUtf8(name);
            if (bare)
                value.truncate(std::find_if(value.begin(), value.end(), [](QChar c) { return c.isSpace(); }) - value.begin());
            made = AttributeText(value.trimmed()).toUtf8();
            name = made;
        }
        // A name is written encoded for a URL ("my%20talk.mp3"): the file is the name as typed.
        if (name.contains('%')) {
            QByteArray decoded = PercentDecoded(name);
            made = std::move(decoded);
            name = made;
        }
        if (!name.endsWith('/') && !HoldsName(QByteArrayView(names.data(), names.size()), name))
            AppendName(names, name);
    };
    qsizetype at = 1;
#ifdef CORV_PAIRS_AVX2
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        at = FindPairsWide(data, size, atSlash);
#endif
#if defined(__SSE2__)
    const __m128i slash = _mm_set1_epi8('/'), a = _mm_set1_epi8('a'), s = _mm_set1_epi8('s');
    // The slashes after an "a" or an "s" among the sixteen bytes at i, as bits.
    const auto pairs = [&](qsizetype i) -> std::uint64_t {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i - 1));
        return unsigned(_mm_movemask_epi8(_mm_and_si128(
            _mm_cmpeq_epi8(here, slash), _mm_or_si128(_mm_cmpeq_epi8(before, a), _mm_cmpeq_epi8(before, s)))));
    };
    for (; at + 64 <= size; at += 64) {
        std::uint64_t found = pairs(at) | pairs(at + 16) << 16 | pairs(at + 32) << 32 | pairs(at + 48) << 48;
        for (; found != 0; found &= found - 1)
            atSlash(at + std::countr_zero(found));
    }
    for (; at + 16 <= size; at += 16)
        for (std::uint64_t found = pairs(at); found != 0; found &= found - 1)
            atSlash(at + std::countr_zero(found));
#endif
    for (; at < size; ++at)
        if (data[at] == '/' && (data[at - 1] == 'a' || data[at - 1] == 's'))
            atSlash(at);
}

QStringList NameList(QByteArrayView names)
{
    QStringList list;
    ForEachName(names, [&](QByteArrayView name) { list.append(QString::fromUtf8(name)); });
    return list;
}

// UTF-8 bytes of a text, added to `bytes` (ASCII without a conversion).
void AppendUtf8(QByteArray &bytes, QStringView text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        const qsizetype at = bytes.size();
        bytes.resize(at + text.size());
        std::transform(text.begin(), text.end(), bytes.data() + at, [](QChar c) { return char(c.unicode()); });
    } else {
        bytes.append(text.toUtf8());
    }
}

// The regular files of the content folder, found from one listing of each folder a name lies in rather
// than by asking for each file.
class ContentFiles
{
public:
    explicit ContentFiles(const QString &content) : m_content(content) {}

    // Whether content/name is a regular file (a link is followed, as opening the file would).
    bool HoldsFile(const QString &name)
    {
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
        using Kind = CFolderReader::Kind;
        return it.value() == Kind::Regular || ((it.value() == Kind::Link || it.value() == Kind::Unknown) && StatIsFile(name));
    }

private:
    // Names (in the file system's encoding) and the kinds the listing gave.
    using Listing = QHash<QByteArray, CFolderReader::Kind>;

    // The folder's listing; null when it cannot be read, so that each file is asked about.
    const Listing *FolderListing(const QString &folder)
    {
        auto it = m_folders.find(folder);
        if (it == m_folders.end()) {
            std::optional<Listing> listing;
            if (CFolderReader dir(QFile::encodeName(m_content + u'/' + folder).constData()); dir.IsOpen()) {
                listing.emplace();
                for (CFolderReader::Entry entry; dir.Next(entry);)
                    listing->insert(QByteArray(entry.name, qsizetype(entry.length)), entry.kind);
                if (dir.Failed())
                    listing.reset();
            }
            it = m_folders.insert(folder, std::move(listing));
        }
        return it.value() ? &*it.value() : nullptr;
    }

    bool StatIsFile(const QString &name) const
    {
        CorvFs::FileFacts facts;
        return CorvFs::FactsOfPath(QFile::encodeName(m_content + u'/' + name).constData(), CorvFs::Links::Follow, facts) &&
               facts.IsRegular();
    }

    QString m_content;
    QHash<QString, std::optional<Listing>> m_folders;
};

// The screen scripts of the content folder: the files (or links to files) whose names match the pattern
// in any case, hidden ones left out; from one listing, without asking about each entry the listing names as
// a file. Each is given to `take` by its name in the file system's encoding, in the listing's order. An
// ASCII name is matched as bytes; another is matched, and given, as the text it decodes to.
template <class Take>
void ForEachScreenScript(const QString &content, const QString &pattern, Take &&take)
{
    CFolderReader dir(QFile::encodeName(content).constData());
    if (!dir.IsOpen())
        return;
    const QRegularExpression match = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    // An ASCII pattern whose only wildcard is one "*" is a start and an end to compare, without the
    // expression.
    const qsizetype star = pattern.indexOf(u'*');
    const bool plain = star >= 0 && pattern.indexOf(u'*', star + 1) < 0 && !pattern.contains(u'?') &&
                       !pattern.contains(u'[') && !pattern.contains(u'\\') &&
                       std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QStringView head = QStringView(pattern).left(star), tail = QStringView(pattern).mid(star + 1);
    const QByteArray headBytes = head.toLatin1(), tailBytes = tail.toLatin1();
    const QByteArray folder = QFile::encodeName(content) + '/';
    for (CFolderReader::Entry entry; dir.Next(entry);) {
        const std::size_t length = entry.length;
        // The pattern ends in ".js": other names are passed over before any text is made of them.
        if (entry.name[0] == '.' || length < 3 || qstrnicmp(entry.name + length - 3, ".js", 3) != 0)
            continue;
        QByteArrayView bytes(entry.name, qsizetype(length));
        QByteArray decoded;
        if (plain && std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            if (bytes.size() < headBytes.size() + tailBytes.size() ||
                qstrnicmp(bytes.data(), headBytes.constData(), std::size_t(headBytes.size())) != 0 ||
                qstrnicmp(bytes.data() + bytes.size() - tailBytes.size(), tailBytes.constData(), std::size_t(tailBytes.size())) != 0)
                continue;
        } else {
            const QString name = QFile::decodeName(entry.name);
            if (plain ? name.size() < head.size() + tail.size() || !name.startsWith(head, Qt::CaseInsensitive) ||
                            !name.endsWith(tail, Qt::CaseInsensitive)
                      : !match.match(name).hasMatch())
                continue;
            decoded = QFile::encodeName(name);
            bytes = decoded;
        }
        CorvFs::FileFacts facts;
        if (entry.kind == CFolderReader::Kind::Regular ||
            ((entry.kind == CFolderReader::Kind::Link || entry.kind == CFolderReader::Kind::Unknown) &&
             CorvFs::FactsOfPath((folder + entry.name).constData(), CorvFs::Links::Follow, facts) && facts.IsRegular()))
            take(bytes);
    }
}

} // namespace

QStringList NamedFiles(const QString &scriptText) { return NamedFilesUtf8(scriptText.toUtf8()); }

QStringList NamedFilesUtf8(QByteArrayView scriptText)
{
    QByteArray names;
    ScanNames(scriptText, names);
    return NameList(names);
}

void ScreenFileNotes::Note(const QString &fileName, const QString &text)
{
    NoteUtf8(fileName, text.toUtf8());
}

void ScreenFileNotes::NoteUtf8(const QString &fileName, QByteArrayView utf8)
{
    // Kept for the thread, so that a note makes nothing in memory of its own.
    thread_local std::string names;
    names.clear();
    ScanNames(utf8, names);
    Append(fileName, QByteArrayView(names.data(), qsizetype(names.size())), false);
}

void ScreenFileNotes::Forget(const QString &fileName) { Append(fileName, {}, true); }

void ScreenFileNotes::Append(const QString &fileName, QByteArrayView names, bool forgotten)
{
    const std::lock_guard lock(m_mutex);
    const qsizetype at = m_bytes.size();
    AppendUtf8(m_bytes, fileName);
    m_bytes.append(names);
    m_events.push_back(Event{at, m_bytes.size() - at - names.size(), names.size(), forgotten});
}

void ScreenFileNotes::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_bytes.clear();
    m_events.clear();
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

QStringList MissingFiles(const QString &outputFolder, const QString &projectPrefix, const ScreenFileNotes *notes)
{
    const QString content = CorvPath::Join(outputFolder, QStringLiteral("content"));
    std::unique_lock<std::mutex> lock;
    if (notes)
        lock = std::unique_lock(notes->m_mutex);

    // Each noted file by its name: the event that noted it, or none when it was noted twice or forgotten.
    constexpr std::size_t kReadBack = std::size_t(-1);
    const std::size_t events = notes ? notes->m_events.size() : 0;
    QHash<QByteArrayView, std::size_t> noted;
    noted.reserve(qsizetype(events));
    for (std::size_t i = 0; i < events; ++i) {
        const ScreenFileNotes::Event &event = notes->m_events[i];
        const QByteArrayView file = QByteArrayView(notes->m_bytes).sliced(event.at, event.fileLength);
        const bool first = !noted.contains(file);
        noted.insert(file, first && !event.forgotten ? i : kReadBack);
    }

    // What each file names: from its note, or read back (on a few threads when many files are not noted).
    std::vector<QByteArrayView> named;
    std::vector<QByteArray> unread;
    const auto take = [&](QByteArrayView file) {
        if (const auto event = noted.constFind(file); event != noted.cend() && *event != kReadBack) {
            const ScreenFileNotes::Event &e = notes->m_events[*event];
            named.push_back(QByteArrayView(notes->m_bytes).sliced(e.at + e.fileLength, e.namesLength));
        } else {
            unread.push_back(file.toByteArray());
        }
    };
    ForEachScreenScript(content, projectPrefix.toLower() + QStringLiteral("_*.js"), take);
    // The course page's logo is checked with the screens: a missing one shows as a broken picture.
    take("ind.htm");
    std::vector<QByteArray> read(unread.size());
    const QByteArray folder = QFile::encodeName(content) + '/';
    CorvPublishThreads::ForEach(unread.size(), kSharedFrom, [&](std::size_t k, int) {
        QByteArray bytes;
        const CorvFs::Descriptor file = CorvFs::OpenToRead((folder + unread[k]).constData(), CorvFs::Reading::FollowLinks);
        if (file.IsOpen() && CorvFs::ReadWhole(file.Get(), bytes))
            ScanNames(bytes, read[k]);
    });
    named.insert(named.end(), read.begin(), read.end());

    ContentFiles present(content);
    QSet<QByteArrayView> checked;
    checked.reserve(qsizetype(named.size()));
    QString path = content + u'/';
    const qsizetype pathFolder = path.size();
    QStringList missing;
    for (const QByteArrayView names : named)
        ForEachName(names, [&](QByteArrayView name) {
            if (checked.contains(name))
                return;
            checked.insert(name);
            const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            const QString text = ascii ? QString() : QString::fromUtf8(name);
            // A file the publish copied there itself needs no listing of its folder.
            path.truncate(pathFolder);
            if (ascii)
                path.append(QLatin1StringView(name.data(), name.size()));
            else
                path.append(text);
            if (notes && notes->m_copied.contains(path))
                return;
            if (!present.HoldsFile(ascii ? path.sliced(pathFolder) : text))
                missing.append(QStringLiteral("content/") + path.sliced(pathFolder));
        });
    std::sort(missing.begin(), missing.end());
    return missing;
}

} // namespace CorvNamedMediaCheck
