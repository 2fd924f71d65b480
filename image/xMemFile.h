#pragma once

#include "image/xFile.h"

// A CxFile over a memory buffer that grows in whole 64 KiB steps, at least doubling each time. Sizes are
// size_t and every position computation is checked, so a hostile seek or length cannot wrap the buffer
// arithmetic.
class CxMemFile : public CxFile
{
public:
    // Over a caller's buffer (read, or written in place until it must grow); null: nothing open yet.
    explicit CxMemFile(uint8_t *buffer = nullptr, size_t size = 0);
    ~CxMemFile() override;
    CxMemFile(const CxMemFile &) = delete;
    CxMemFile &operator=(const CxMemFile &) = delete;

    // Starts an empty owned buffer; false when a buffer already exists.
    bool Open();
    // The buffer; with detach the caller owns it from then on (free it with std::free).
    uint8_t *GetBuffer(bool detach = true);
    // Makes room for needed bytes: capacity becomes the next 64 KiB step strictly above needed, or twice
    // the capacity before when that is more. A writer that knows its length may call it first.
    bool Grow(size_t needed);
    size_t GetCapacity() const { return m_capacity; }
    // The next `bytes` bytes from the position, made part of the file as Write makes them and left for
    // the caller to fill; the position moves past them. Null when there is no room (nothing changes).
    uint8_t *Claim(size_t bytes);

    bool Close() override;
    size_t Read(void *buffer, size_t size, size_t count) override;
    size_t Write(const void *buffer, size_t size, size_t count) override;
    bool Seek(int64_t offset, int origin) override;
    int64_t Tell() override;
    int64_t Size() override;
    bool Flush() override;
    bool Eof() override;
    int32_t Error() override;
    bool PutC(uint8_t c) override;
    int32_t GetC() override;
    char *GetS(char *buffer, int32_t n) override;
    int32_t Scanf(const char *format, void *output) override;

private:
    // Makes position + bytes addressable, zero-filling any gap left by a seek past the end.
    bool Reserve(size_t end);

    uint8_t *m_buffer;
    size_t m_size;
    bool m_freeOnClose;
    size_t m_position;
    size_t m_capacity;
};

// Where a writer that knows its length may put `bytes` bytes itself: in a memory file they become part of
// the file at its position, as a Write of them would make them, and the writer fills them in place;
// null for other files and when the memory file has no room (then nothing changed).
uint8_t *WriteInPlace(CxFile *file, size_t bytes);
