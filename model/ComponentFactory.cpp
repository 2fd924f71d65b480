/*
 * Makes and reads components by their type code through the kind table. LoadComponent reads the
 * code and returns null for kinds that are never stored, or that are kept only in the main list
 * when it is reading elsewhere. Otherwise it creates the component, sets its stand-alone flag and
 * file schema, then reads its record between the optional beforeRead and afterRead hooks. A code
 * with no creator stops the load with a bad-schema exception naming the file and the byte where
 * the code begins.
 */
#include "model/ComponentFactory.h"

#include "model/ComponentBase.h"
#include "model/ComponentKind.h"
#include "platform/Archive.h"

namespace {

[[noreturn]] void ThrowUnreadable(const CArchive &ar, int type)
{
    const CComponentKind &kind = CComponentKind::Of(type);
    // A negative type in the table entry marks a code with no known kind.
    const QString what = kind.type >= 0
                             ? QStringLiteral("a component of kind %1 (type %2)").arg(QLatin1String(kind.className)).arg(type)
                             : QStringLiteral("a component of unknown type %1").arg(type);
    // The reported byte is four before the current position, which is the start of the type code
    // just read.
    throw CArchiveException(CArchiveException::badSchema,
                            QStringLiteral("The file %1 holds %2 that cannot be read here, at byte %3.")
                                .arg(ar.GetFilePath().isEmpty() ? QStringLiteral("being read") : ar.GetFilePath(),
                                     what, QString::number(ar.GetPosition() - 4)));
}

} // namespace

std::unique_ptr<CComponentBase> CComponentFactory::CreateComponent(int type, CEditCanvas *parent)
{
    const CComponentKind &kind = CComponentKind::Of(type);
    return kind.create ? kind.create(parent) : nullptr;
}

bool CComponentFactory::IsDroppedOnLoad(int type, bool mainList)
{
    const CComponentKind &kind = CComponentKind::Of(type);
    return kind.Has(CComponentKind::kNotStored) || (kind.Has(CComponentKind::kMainListOnly) && !mainList);
}

bool CComponentFactory::IsSupported(int type)
{
    return CComponentKind::Of(type).create != nullptr;
}

const char *CComponentFactory::ClassName(int type)
{
    return CComponentKind::Of(type).className;
}

std::unique_ptr<CComponentBase> CComponentFactory::LoadComponent(CArchive &ar, const LoadOptions &options)
{
    const int type = ar.ReadInt();
    // A dropped kind returns null with only its type code consumed from the archive.
    if (IsDroppedOnLoad(type, options.mainList))
        return nullptr;
    std::unique_ptr<CComponentBase> component = CreateComponent(type, options.parent);
    if (!component)
        ThrowUnreadable(ar, type);
    component->SetStandAlone(options.standAlone ? 1 : 0);
    component->SetFileSchema(options.fileSchema);
    if (options.beforeRead)
        options.beforeRead(*component);
    component->SerializeEntry(ar);
    if (options.afterRead)
        options.afterRead(*component, ar);
    return component;
}
