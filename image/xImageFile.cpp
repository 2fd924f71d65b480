#include "image/xImage.h"
#include "image/xIOFile.h"
#include "image/xImageCodecs.h"
#include "image/xMemFile.h"
#include "platform/system/FileDescriptor.h"
#include "platform/system/SyncBatch.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace {

const char kUnknownDecode[] = "Decode: Unknown or wrong format";

// The folder's entry for a new name reaches the disk only with the folder itself: 0, or the error.
int SyncFolderOf(const std::filesystem::path &file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return CorvFs::SyncFolder(folder.c_str()) ? 0 : errno;
}

} // namespace

CStatus CxImage::Decode(CxFile *file, uint32_t formatId)
{
    if (!file) {
        SetErrorText("null file handler");
        return Failure();
    }
    bool decoded = false;
    if (formatId == ImageFormatNone)
        decoded = DecodeDetect(file);
    else if (FormatSlotFromId(formatId) != 0)
        decoded = DecodeKnown(file, formatId);
    else
        SetErrorText(kUnknownDecode);
    if (!decoded)
        return Failure();
    return {};
}

// The decoder sees this image's requests (escape, codec options, frame index, LoadAllFrames, JPEG scale
// and quality) but not what described the picture held so far: a transparent colour or a resolution
// the new file does not state must not carry over into it.
void CxImage::PrepareDecoder(CxImage &codec) const
{
    const uint32_t ownId = codec.GetFormatId();
    codec.CopyAttributes(*this);
    codec.m_info.formatId = ownId;
    codec.m_info.transIndex = -1;
    codec.m_info.transColor = RGBQUAD{};
    codec.m_info.alphaPaletteEnabled = false;
    codec.SetHorizontalDpi(96);
    codec.SetVerticalDpi(96);
}

bool CxImage::DecodeDetect(CxFile *file)
{
    const int64_t start = file->Tell();
    for (const ImageCodec &codec : ImageCodecs()) {
        if (!codec.create || !codec.decode)
            continue;
        std::unique_ptr<CxImage> image = codec.create(ImageFormatNone);
        PrepareDecoder(*image);
        if (codec.decode(*image, file, ImageFormatNone))
            return TakeOver(*image, true).Ok();
        image.reset();
        file->Seek(start, SEEK_SET);
    }
    SetErrorText(kUnknownDecode);
    return false;
}

bool CxImage::DecodeKnown(CxFile *file, uint32_t formatId)
{
    const ImageCodec *codec = FindImageCodec(formatId);
    if (!codec || !codec->create || !codec->decode) {
        SetErrorText(kUnknownDecode);
        return false;
    }
    std::unique_ptr<CxImage> image = codec->create(formatId);
    PrepareDecoder(*image);
    if (codec->decode(*image, file, formatId))
        return TakeOver(*image, true).Ok();
    SetErrorText(image->GetErrorText());
    // A decoder asked for the size only, or stopped on a later frame, still tells how many frames it saw.
    if (codec->reportsFrames && !m_info.aliasOwner) {
        DestroyFrames();
        m_info.frameCount = image->GetFrameCount();
    }
    return false;
}

CStatus CxImage::Encode(CxFile *file, uint32_t formatId)
{
    const ImageCodec *codec = FormatSlotFromId(formatId) != 0 ? FindImageCodec(formatId) : nullptr;
    if (!codec || !codec->create || !codec->encode) {
        SetErrorText("Encode: Unknown format");
        return Failure();
    }
    std::unique_ptr<CxImage> image = codec->create(formatId);
    image->MakeAlias(this);
    if (codec->encode(*image, file, formatId))
        return {};
    SetErrorText(image->GetErrorText());
    return Failure();
}

bool CxImage::EncodeSafeCheck(CxFile *file)
{
    if (!file) {
        SetErrorText("null file handler");
        return false;
    }
    if (!IsValid()) {
        SetErrorText("null image!!!");
        return false;
    }
    return true;
}

CStatus CxImage::DecodeFromStream(FILE *stream, uint32_t formatId)
{
    CxIOFile file(stream);
    return Decode(stream ? &file : nullptr, formatId);
}

CStatus CxImage::EncodeToStream(FILE *stream, uint32_t formatId)
{
    CxIOFile file(stream);
    return Encode(stream ? &file : nullptr, formatId);
}

CStatus CxImage::Load(const std::filesystem::path &path, uint32_t formatId)
{
    if (FormatSlotFromId(formatId) != 0) {
        CxIOFile file;
        if (!file.Open(path, "rb"))
            return Failure();
        if (Decode(&file, formatId))
            return {};
    }
    char kept[sizeof(m_info.lastError)];
    std::memcpy(kept, m_info.lastError, sizeof(kept));
    CxIOFile file;
    if (!file.Open(path, "rb"))
        return Failure();
    const bool ok = Decode(&file, ImageFormatNone).Ok();
    file.Close();
    if (ok)
        return {};
    // The caller learns why the announced format failed rather than that detection found nothing.
    if (formatId != ImageFormatNone)
        std::memcpy(m_info.lastError, kept, sizeof(kept));
    return Failure();
}

CStatus CxImage::Save(const std::filesystem::path &path, uint32_t formatId)
{
    // Encode in memory first: a failing encoder must never cost the picture already on disk.
    CxMemFile memory;
    if (!memory.Open())
        return Failure();
    if (!Encode(&memory, formatId))
        return Failure();
    const int64_t size = memory.Size();
    const uint8_t *bytes = memory.GetBuffer(false);

    // The picture goes beside its target and is renamed over it only once it is whole on the disk, and its
    // folder is forced to the disk after, as a project file is: a write cut short leaves the picture that
    // was there, and a temporary that the next open or save of the project clears away. A new picture
    // written while a sync batch is open is renamed into place unforced: the batch forces it with the rest.
    const auto fail = [this](int error) {
        SetErrorText(std::generic_category().message(error != 0 ? error : ENOSPC).c_str());
        return Failure();
    };
    // A new picture written during a save goes by the save's batch, which forces it with the others.
    CorvFs::SyncBatch *batch = CorvFs::SyncBatch::Current();
    if (batch && !batch->Takes(path.c_str()))
        batch = nullptr;
    std::random_device random;
    std::filesystem::path temporary;
    CorvFs::Descriptor file;
    for (int tries = 0; !file.IsOpen() && tries < 100; ++tries) {
        temporary = path;
        temporary += ".tmp" + std::to_string(random() & 0xFFFFFF);
        file = CorvFs::CreateNewIn(CorvFs::kWorkingFolder, temporary.c_str(), 0666);
        if (!file.IsOpen() && errno != EEXIST)
            break;
    }
    if (!file.IsOpen())
        return fail(errno);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (batch && !batch->Joins(folder.c_str()))
        batch = nullptr;
    // A write that takes nothing more is the disk being full.
    int error = CorvFs::WriteAll(file.Get(), bytes, size_t(size)) ? 0 : errno;
    if (error == 0 && !batch && !CorvFs::SyncToDisk(file.Get()))
        error = errno;
    // Some file systems report a write that could not be kept only when the file is closed.
    if (!file.Close() && error == 0)
        error = errno;
    if (error == 0 && !CorvFs::Rename(temporary.c_str(), path.c_str()))
        error = errno;
    if (error != 0) {
        CorvFs::RemoveIn(CorvFs::kWorkingFolder, temporary.c_str());
        return fail(error);
    }
    if (batch) {
        batch->Made(path.c_str());
        return {};
    }
    if (const int folderError = SyncFolderOf(path); folderError != 0)
        return fail(folderError);
    return {};
}
