/*
 * An in-memory CxFile whose bytes live in one buffer, either borrowed from the caller or allocated
 * and grown here. m_size marks the highest byte written, while m_position may sit past it after a
 * seek, and the next write zero-fills that gap. m_freeOnClose records whether Close frees the
 * buffer. Grow turns a borrowed buffer into an owned copy before it can enlarge it. Claim and
 * WriteInPlace hand out a pointer to reserved bytes so a caller can fill them directly.
 */
#include "image/xMemFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
// The cap keeps every position representable as int64_t for Tell, Size and Seek, and its 64 KiB
// margin stops the rounding in Grow from overflowing.
constexpr size_t kMaxMemFile = size_t(std::numeric_limits<int64_t>::max()) - 0x10000;
}

// A null buffer leaves the file unusable until Open, because every operation checks m_buffer.
CxMemFile::CxMemFile(uint8_t *buffer, size_t size)
    : m_buffer(buffer)
    , m_size(buffer ? size : 0)
    , m_freeOnClose(buffer == nullptr)
    , m_position(0)
    , m_capacity(buffer ? size : 0)
{
}

CxMemFile::~CxMemFile()
{
    Close();
}

bool CxMemFile::Open()
{
    if (m_buffer)
        return false;
    m_size = m_position = m_capacity = 0;
    // One byte gives a non-null buffer, so the file counts as open. Capacity stays 0, so the first
    // write reallocates.
    m_buffer = static_cast<uint8_t *>(std::malloc(1));
    m_freeOnClose = true;
    return m_buffer != nullptr;
}

bool CxMemFile::Close()
{
    // Position and capacity are left as they are here; Open resets them.
    if (m_buffer && m_freeOnClose)
        std::free(m_buffer);
    m_buffer = nullptr;
    m_size = 0;
    return true;
}

uint8_t *CxMemFile::GetBuffer(bool detach)
{
    // After detaching, the caller owns the buffer and Close only forgets it.
    if (detach)
        m_freeOnClose = false;
    return m_buffer;
}

bool CxMemFile::Grow(size_t needed)
{
    if (needed > m_capacity) {
        if (needed > kMaxMemFile)
            return false;
        // The next 64 KiB step above needed, and at least twice what the file had: a file written in
        // many small pieces is then moved a few times in all rather than once every 64 KiB.
        size_t capacity = ((needed >> 16) + 1) << 16;
        // Worked example: at capacity 65536, needed 65537 rounds to 131072. At 131072, needed
        // 131073 rounds to 196608, but doubling raises it to 262144.
        if (m_capacity <= kMaxMemFile / 2)
            capacity = std::max(capacity, m_capacity * 2);
        uint8_t *grown;
        if (m_freeOnClose || !m_buffer) {
            grown = static_cast<uint8_t *>(std::realloc(m_buffer, capacity));
        } else {
            // A borrowed buffer is not ours to reallocate: move its contents into our own block.
            grown = static_cast<uint8_t *>(std::malloc(capacity));
            if (grown)
                std::memcpy(grown, m_buffer, m_size);
        }
        if (!grown)
            return false;
        m_buffer = grown;
        m_freeOnClose = true;
        m_capacity = capacity;
    }
    return m_buffer != nullptr;
}

bool CxMemFile::Reserve(size_t end)
{
    if (end > m_capacity && !Grow(end))
        return false;
    // Fills the gap left by seeking past the end: with size 10 and position 20, bytes 10 to 19
    // become zero.
    if (m_position > m_size)
        std::memset(m_buffer + m_size, 0, m_position - m_size);
    return true;
}

size_t CxMemFile::Read(void *buffer, size_t size, size_t count)
{
    if (!buffer || !m_buffer || m_position >= m_size || size == 0 || count == 0)
        return 0;
    const size_t available = m_size - m_position;
    size_t bytes;
    // When size times count would overflow, the read takes everything available. A trailing
    // partial item is still consumed: with size 4 and 10 bytes left, it copies 10 and returns 2.
    if (count > std::numeric_limits<size_t>::max() / size)
        bytes = available;
    else
        bytes = std::min(size * count, available);
    std::memcpy(buffer, m_buffer + m_position, bytes);
    m_position += bytes;
    return bytes / size;
}

size_t CxMemFile::Write(const void *buffer, size_t size, size_t count)
{
    if (!m_buffer || !buffer || size == 0 || count == 0)
        return 0;
    if (count > kMaxMemFile / size)
        return 0;
    const size_t bytes = size * count;
    if (bytes > kMaxMemFile - m_position)
        return 0;
    const size_t end = m_position + bytes;
    if (!Reserve(end))
        return 0;
    std::memcpy(m_buffer + m_position, buffer, bytes);
    m_position = end;
    if (m_position > m_size)
        m_size = m_position;
    return count;
}

bool CxMemFile::Seek(int64_t offset, int origin)
{
    if (!m_buffer)
        return false;
    int64_t base;
    switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = int64_t(m_position); break;
    case SEEK_END: base = int64_t(m_size); break;
    default: return false;
    }
    int64_t target;
    // Seeking never fails on range; the target saturates to 0 or to the cap.
    if (__builtin_add_overflow(base, offset, &target))
        target = offset < 0 ? 0 : int64_t(kMaxMemFile);
    if (target < 0)
        target = 0;
    if (uint64_t(target) > kMaxMemFile)
        target = int64_t(kMaxMemFile);
    m_position = size_t(target);
    return true;
}

int64_t CxMemFile::Tell()
{
    if (!m_buffer)
        return -1;
    return int64_t(m_position);
}

int64_t CxMemFile::Size()
{
    if (!m_buffer)
        return -1;
    return int64_t(m_size);
}

bool CxMemFile::Flush()
{
    return m_buffer != nullptr;
}

bool CxMemFile::Eof()
{
    if (!m_buffer)
        return true;
    return m_position >= m_size;
}

int32_t CxMemFile::Error()
{
    if (!m_buffer)
        return -1;
    // Reports 1 only while a seek has left the position beyond the data.
    return m_position > m_size ? 1 : 0;
}

bool CxMemFile::PutC(uint8_t c)
{
    if (!m_buffer || m_position >= kMaxMemFile)
        return false;
    if (!Reserve(m_position + 1))
        return false;
    m_buffer[m_position++] = c;
    if (m_position > m_size)
        m_size = m_position;
    return true;
}

int32_t CxMemFile::GetC()
{
    if (Eof())
        return -1;
    return m_buffer[m_position++];
}

char *CxMemFile::GetS(char *buffer, int32_t n)
{
    if (!buffer || n <= 0)
        return nullptr;
    int32_t stored = 0;
    // Reaching the end before a newline or n-1 characters returns nullptr, although the bytes read
    // are already consumed.
    while (stored < n - 1) {
        const int32_t c = GetC();
        if (c == -1)
            return nullptr;
        buffer[stored++] = char(c);
        if (c == '\n')
            break;
    }
    buffer[stored] = '\0';
    return buffer;
}

int32_t CxMemFile::Scanf(const char *, void *)
{
    return 0;
}

// The pointer stays valid only until the next growth, since Grow may move the buffer.
uint8_t *CxMemFile::Claim(size_t bytes)
{
    if (!m_buffer || bytes > kMaxMemFile - m_position)
        return nullptr;
    const size_t end = m_position + bytes;
    if (!Reserve(end))
        return nullptr;
    uint8_t *at = m_buffer + m_position;
    m_position = end;
    if (m_position > m_size)
        m_size = m_position;
    return at;
}

uint8_t *WriteInPlace(CxFile *file, size_t bytes)
{
    // Returns null for any file that is not a CxMemFile.
    auto *memory = dynamic_cast<CxMemFile *>(file);
    return memory ? memory->Claim(bytes) : nullptr;
}
