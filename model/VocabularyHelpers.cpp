/*
 * Maps between the numeric codes of page types, auxiliary page types and package metadata choices
 * and the words stored in files, the names shown to authors and the course tree's icons. Every
 * table is indexed by code, and every lookup falls back to a fixed entry, so damaged or unknown
 * input never fails. Also builds the program's version text, picks spell-check lexicon files by
 * dictionary language, and encodes answer text against a key.
 */
#include "model/GlobalHelpers.h"

#include "CorvVersion.h"

#include <iterator>

namespace {

// Page types by code: the word stored in files, the name shown to the author, the course tree's icon.
struct PageTypeEntry {
    const char16_t *word;
    const char16_t *displayName;
    int imageIndex;
};

// The position of an entry is its page type code: PageTypeToString and PageTypeFromString index
// and search by it, so entries must not be reordered. The menu icon (9) belongs to no entry and is
// chosen by the menu flag instead.
constexpr PageTypeEntry kPageTypes[] = {
    {u"pt_folder", u"folder", 0},
    {u"pt_container", u"container", 1},
    {u"pt_document", u"screen", 2},
    {u"pt_question", u"question", 3},
    {u"pt_asmt_folder", u"assessment folder", 4},
    {u"pt_asmt_container", u"container", 5},
    {u"pt_asmt_document", u"assessment screen", 6},
    {u"pt_popups_only", u"popups folder", 7},
    {u"pt_remediation", u"remediation folder", 8},
    {u"pt_glossary", u"glossary folder", 10},
};
constexpr char16_t kUnknownWord[] = u"unknown";
// Spelt so in every version; authors have seen it in the outline.
constexpr char16_t kUnknownDisplayName[] = u"unkown";
constexpr int kUnknownImageIndex = 2;
constexpr int kMenuImageIndex = 9;

// Indexed by auxiliary page type code in the same way.
constexpr const char16_t *kAuxPageTypes[] = {u"apt_normal", u"apt_multi_topic_menu", u"apt_topic"};

struct LexiconEntry {
    int dictionaryLanguage;
    const char *files;
};
// Searched by dictionary language; any language not listed gets kDefaultLexicon.
constexpr LexiconEntry kLexicons[] = {
    {kDictionaryEnglishCanadian, "ssceca.tlx,ssceca2.clx"},
    {kDictionaryEnglishUk, "sscebr.tlx,sscebr2.clx"},
};
constexpr char kDefaultLexicon[] = "ssceam.tlx,ssceam2.clx";

// Metadata vocabularies of the course package; the first entry of each is its fallback. Entries marked
// "*" are not offered by SCORM 1.2 and fall back there too.
constexpr const char16_t *kLanguageCodes[] = {
    u"de", u"en", u"en-AU", u"en-CA", u"en-UK", u"en-US", u"es", u"fr", u"fr-CA", u"it", u"nl",
};
constexpr char16_t kLanguageFallback[] = u"en";
constexpr const char16_t *kStatusTexts[] = {u"Draft", u"Final", u"Revised", u"Unavailable"};
constexpr const char16_t *kPurposeTexts[] = {
    u"Accessibility Restrictions", u"Competency*", u"Discipline", u"Educational Level",
    u"Educational Objective", u"Idea", u"Prerequisite", u"Security Level", u"Skill Level",
};
constexpr unsigned kPurposeNotInScorm12 = 1;
constexpr const char16_t *kResourceTypeTexts[] = {
    u"Exercise", u"Simulation", u"Questionnaire", u"Diagram", u"Figure", u"Graph", u"Index", u"Slide",
    u"Table", u"Narrative Text", u"Exam", u"Experiment", u"Problem Statement", u"Self Assessment",
    u"Lecture*",
};
constexpr unsigned kResourceTypeNotInScorm12 = 14;

// An index at or past the end of the table yields the fallback rather than reading past it.
template <std::size_t N>
QString Pick(const char16_t *const (&table)[N], unsigned index, const char16_t *fallback)
{
    return QString::fromUtf16(index < N ? table[index] : fallback);
}

} // namespace

QString GetExeVersionString()
{
    // "+ 0" keeps a part that the build left empty at 0.
    const int major = CORV_VERSION_MAJOR + 0;
    const int minor = CORV_VERSION_MINOR + 0;
    const int build = CORV_VERSION_BUILD + 0;
    const int revision = CORV_VERSION_REVISION + 0;
    // The build number follows the minor number with no separator, and a non-zero revision follows
    // it the same way: 3, 2, 1 and 0 give "3.21".
    QString text = QString::number(major) + u'.' + QString::number(minor) + QString::number(build);
    if (revision != 0)
        text += QString::number(revision);
    return text;
}

QByteArray GetSpellLexiconFiles(int dictionaryLanguage)
{
    for (const LexiconEntry &entry : kLexicons)
        if (entry.dictionaryLanguage == dictionaryLanguage)
            return entry.files;
    return kDefaultLexicon;
}

QString PageTypeToString(int pageType)
{
    // Through unsigned, a negative code becomes huge and so takes the unknown word, like any code
    // past the table's end.
    const unsigned code = unsigned(pageType);
    return QString::fromUtf16(code < std::size(kPageTypes) ? kPageTypes[code].word : kUnknownWord);
}

int PageTypeFromString(const QString &word)
{
    // An unrecognised word reads as a plain screen, not as the unknown word PageTypeToString
    // writes.
    for (std::size_t code = 0; code < std::size(kPageTypes); ++code)
        if (word == QStringView(kPageTypes[code].word))
            return int(code);
    return pt_document;
}

QString PageTypeDisplayName(const QString &word)
{
    // Both container words show as "container"; any other word shows the fallback spelling.
    for (const PageTypeEntry &entry : kPageTypes)
        if (word == QStringView(entry.word))
            return QString::fromUtf16(entry.displayName);
    return QString::fromUtf16(kUnknownDisplayName);
}

QString AuxPageTypeToString(int auxPageType)
{
    return Pick(kAuxPageTypes, unsigned(auxPageType), kUnknownWord);
}

int AuxPageTypeFromString(const QString &word)
{
    for (std::size_t code = 0; code < std::size(kAuxPageTypes); ++code)
        if (word == QStringView(kAuxPageTypes[code]))
            return int(code);
    return apt_normal;
}

int GetPageTypeImageIndex(int pageType, int menuFlag)
{
    // Only a flag of exactly 1 selects the menu icon; any other value uses the page type's own
    // icon.
    if (menuFlag == 1)
        return kMenuImageIndex;
    const unsigned code = unsigned(pageType);
    return code < std::size(kPageTypes) ? kPageTypes[code].imageIndex : kUnknownImageIndex;
}

QString GetMetadataLanguageCode(unsigned index) { return Pick(kLanguageCodes, index, kLanguageFallback); }

QString GetMetadataStatusText(unsigned index) { return Pick(kStatusTexts, index, kStatusTexts[0]); }

QString GetMetadataPurposeText(unsigned index, bool scorm12)
{
    // Under SCORM 1.2 the starred entry becomes the table's first entry, the same fallback as an
    // out-of-range index.
    if (scorm12 && index == kPurposeNotInScorm12)
        return QString::fromUtf16(kPurposeTexts[0]);
    return Pick(kPurposeTexts, index, kPurposeTexts[0]);
}

QString GetMetadataResourceTypeText(unsigned index, bool scorm12)
{
    if (scorm12 && index == kResourceTypeNotInScorm12)
        return QString::fromUtf16(kResourceTypeTexts[0]);
    return Pick(kResourceTypeTexts, index, kResourceTypeTexts[0]);
}

// The counts include the starred entries, which remain selectable outside SCORM 1.2.
unsigned GetMetadataLanguageCount() { return unsigned(std::size(kLanguageCodes)); }
unsigned GetMetadataStatusCount() { return unsigned(std::size(kStatusTexts)); }
unsigned GetMetadataPurposeCount() { return unsigned(std::size(kPurposeTexts)); }
unsigned GetMetadataResourceTypeCount() { return unsigned(std::size(kResourceTypeTexts)); }

QString EncodeAnswerText(const QString &text, const QString &key)
{
    QString encoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The key repeats along the text; an empty key adds nothing. With an empty key "AB" gives
        // "65-66-"; with key "a" (97) "A" gives "162-". Empty text gives an empty string.
        const int offset = key.isEmpty() ? 0 : key[i % key.size()].unicode();
        encoded += QString::number(int(text[i].unicode()) + offset) + u'-';
    }
    return encoded;
}
