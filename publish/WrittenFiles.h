#pragma once

#include "platform/KeptFiles.h"

#include <optional>

// The bytes of the files a publish has just written, kept in memory while the publish runs so that the
// package it ends with takes them from there instead of reading every file back. A kept file is used only
// while the file on disk is still the one written (same file, size and times); anything else (a file
// replaced or changed since, one never kept) is read from the disk.
namespace CorvWrittenFiles {

// What the disk says of a file that the package needs beside its bytes.
using FileFacts = CKeptFiles::Facts;
using Store = CKeptFiles;

// The store of the publish running on this thread (and on the threads it shares work with); null when
// none keeps files.
Store *Current();

// Makes a store current on this thread while it lives (none when keep is false); scopes do not nest: an
// inner one leaves the outer store current.
class Scope
{
public:
    explicit Scope(bool keep);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    std::optional<Store> m_store;
    bool m_active = false;
};

// Makes another thread's store current on this thread while it lives (a helper of a shared piece of work).
class Borrow
{
public:
    explicit Borrow(Store *store);
    ~Borrow();
    Borrow(const Borrow &) = delete;
    Borrow &operator=(const Borrow &) = delete;

private:
    Store *m_previous;
};

} // namespace CorvWrittenFiles
