#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One reading of a folder's entries, in the order the file system gives them ("." and ".." left out), each
// with the kind the listing gives where it gives one. The folder stays open while the reader lives, so that
// its entries can be opened and asked about by name without resolving its path again.
class CFolderReader
{
public:
    enum class Kind : uint8_t { Unknown, Regular, Folder, Link, Other };
    struct Entry
    {
        const char *name = nullptr; // in the file system's encoding, valid until the next entry is read
        std::size_t length = 0;
        Kind kind = Kind::Unknown; // as the listing gave it
        std::string_view Name() const { return std::string_view(name, length); }
    };

    // The folder at path (in the file system's encoding); a link to a folder is followed.
    explicit CFolderReader(const char *path);
    ~CFolderReader();
    CFolderReader(const CFolderReader &) = delete;
    CFolderReader &operator=(const CFolderReader &) = delete;

    // False when the folder could not be opened (errno tells why).
    bool IsOpen() const { return m_dir != nullptr; }
    // The next entry; false at the end of the listing, or where reading it failed (Failed tells).
    bool Next(Entry &entry);
    // Whether the listing could not be read to its end.
    bool Failed() const { return m_failed; }
    // The folder as a descriptor, to open or ask about entries by name; -1 when it is not open.
    int Folder() const;
    // The entry's kind as the listing gave it; where it gave none, as the entry itself says (a link is not
    // followed), Unknown when it cannot be asked.
    Kind KindOf(const Entry &entry) const;

private:
    void *m_dir = nullptr;
    bool m_failed = false;
};
