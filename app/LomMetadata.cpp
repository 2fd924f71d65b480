/*
 * Builds display lists of the metadata languages, statuses, purposes and resource types from
 * counted, indexed getters, and judges whether an edit to a text keeps within a length limit.
 */
#include "app/LomMetadata.h"

#include "model/GlobalHelpers.h"

namespace CorvLom {

namespace {

// Every asterisk becomes the suffix, so an entry "Final*" shows as "Final (SCORM 2004)".
QString Shown(QString text) { return text.replace(u'*', QStringLiteral(" (SCORM 2004)")); }

template <class Text>
QStringList Entries(unsigned count, Text text)
{
    QStringList entries;
    for (unsigned i = 0; i < count; ++i)
        entries.append(Shown(text(i)));
    return entries;
}

} // namespace

QStringList LanguageEntries() { return Entries(GetMetadataLanguageCount(), GetMetadataLanguageCode); }
QStringList StatusEntries() { return Entries(GetMetadataStatusCount(), GetMetadataStatusText); }
QStringList PurposeEntries()
{
    return Entries(GetMetadataPurposeCount(), [](unsigned i) { return GetMetadataPurposeText(i, false); });
}
QStringList ResourceTypeEntries()
{
    return Entries(GetMetadataResourceTypeCount(), [](unsigned i) { return GetMetadataResourceTypeText(i, false); });
}

bool AcceptTypedText(const QString &before, const QString &after, int limit)
{
    // An edit is kept when it fits the limit or does not lengthen the text, so text already over
    // it can still shrink: with limit 10 and 12 characters before, 11 after is kept and 13
    // refused.
    return after.size() <= limit || after.size() <= before.size();
}

} // namespace CorvLom
