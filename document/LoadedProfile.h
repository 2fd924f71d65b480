#pragma once

#include "platform/Result.h"

#include <QString>

// The international profile the document owns once one is loaded. The profile's reader lives in the import
// part of the program, above the document, and derives its profile from this so that the document can own
// and free it without knowing its contents.
class CLoadedProfile
{
public:
    virtual ~CLoadedProfile() = default;
    // Writes the profile as a profile file at path (the project's copy, "kv_profile.xml"). A failure, with
    // the system's reason, when it could not be written; a profile that cannot write itself writes nothing.
    virtual CStatus WriteProfileFile(const QString & /*path*/) const { return CFailure(QString()); }
};
