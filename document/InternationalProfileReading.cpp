/*
 * Reads a profile file into a profile object of its own, checks its version against the program's
 * version text and, on a mismatch, completes it from the extension profile in the program folder
 * when that file exists. Only after every read succeeds does the document free its profile and
 * take the new one, so a failure leaves the document as it was.
 */
#include "document/InternationalProfileReading.h"

#include "document/CorvessaDoc.h"
#include "document/InternationalProfileFromXML.h"
#include "platform/PathUtil.h"

#include <QDir>
#include <QFileInfo>

namespace CorvProfileReading {

namespace {

const QString kUnreadable = QStringLiteral("Unable to read International Profile sundry text");

CFailure Unreadable(const QString &path, const QString &reason)
{
    // The message is the fixed text, a blank line and the native path; the reason follows on its
    // own line only when it is not empty.
    return CFailure(kUnreadable + QStringLiteral("\n\n") + QDir::toNativeSeparators(path)
                    + (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
}

} // namespace

bool VersionMatches(const QString &programVersion, const QString &profileVersion)
{
    // A prefix test, so program "4.2" matches "4.2", "4.2.1" and also "4.20"; an empty program
    // version matches every profile.
    return profileVersion.startsWith(programVersion, Qt::CaseSensitive);
}

void MergeExtension(InternationalProfileFromXML &profile, const InternationalProfileFromXML &extension)
{
    // Searches profile.items as it grows, so a second item of the same key within the extension is
    // dropped too.
    const auto held = [&](const InternationalProfileItemFromXML &item) {
        for (const InternationalProfileItemFromXML &own : profile.items)
            if (own.baseVariable.compare(item.baseVariable, Qt::CaseInsensitive) == 0
                && own.variable.compare(item.variable, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (const InternationalProfileItemFromXML &item : extension.items)
        if (!held(item))
            profile.items.push_back(item);
    // The version is taken even when no item was added.
    profile.version = extension.version;
}

CStatus ParseInternationalProfile(CCorvessaDoc &doc, const QString &path)
{
    // The file is read into a profile of its own, taken only once all of it (and its extension) reads: a
    // damaged file never costs the project the texts it has.
    CResult<std::unique_ptr<InternationalProfileFromXML>> read = InternationalProfileFromXML::ReadFile(path);
    if (!read)
        return Unreadable(path, read.Error());
    std::unique_ptr<InternationalProfileFromXML> profile = std::move(*read);
    if (!VersionMatches(doc.GetContext().versionText, profile->GetVersion())) {
        const QString extensionPath =
            CorvPath::ResolveNoCase(CorvPath::Join(doc.GetContext().programFolder, kExtensionProfile));
        // Without an extension file, the profile of the other version is kept unchanged.
        if (QFileInfo(extensionPath).isFile()) {
            const auto extension = InternationalProfileFromXML::ReadFile(extensionPath);
            if (!extension)
                return Unreadable(extensionPath, extension.Error());
            MergeExtension(*profile, **extension);
        }
    }
    doc.FreeInternationalProfile();
    doc.SetInternationalProfile(std::move(profile));
    return {};
}

InternationalProfileFromXML *LoadedProfile(const CCorvessaDoc &doc)
{
    // Null both when no profile is loaded and when the loaded one is not of this type.
    return dynamic_cast<InternationalProfileFromXML *>(doc.GetInternationalProfile());
}

} // namespace CorvProfileReading
