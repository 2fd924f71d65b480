#pragma once

#include <QDir>
#include <QString>

#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// A disk of its own, a few kilobytes large, for the length of a scope: a size-limited tmpfs, which fills
// up as a real disk does (a write cut short, then "No space left on device"). The calling thread enters a
// mount namespace of its own for it, so the machine's mounts and the other threads never see it, and goes
// back to the one it came from (and to its working folder) at the end of the scope. Only a process that
// may mount can have one: elsewhere IsSet() is false and the test takes another way. A read-only disk is
// one that nobody may write, not even the superuser.
class SmallDisk
{
public:
    explicit SmallDisk(int kilobytes, bool readOnly = false)
    {
        char folder[] = "/tmp/corv-small-disk-XXXXXX";
        if (!mkdtemp(folder))
            return;
        m_mountPoint = folder;
        m_original = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
        m_workingFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A namespace of this thread's own (its file-system context is unshared with it), whose mounts
        // stay private to it.
        if (m_original < 0 || m_workingFolder < 0 || unshare(CLONE_NEWNS) != 0)
            return;
        m_entered = true;
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
        if (mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            return;
        m_mounted = true;
        if (readOnly && mount(nullptr, folder, nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
            return;
        m_ready = true;
        m_path = QString::fromLocal8Bit(folder);
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(m_mountPoint.c_str(), MNT_DETACH);
        if (m_entered && setns(m_original, CLONE_NEWNS) == 0 && m_workingFolder >= 0)
            (void)!fchdir(m_workingFolder);
        if (m_original >= 0)
            close(m_original);
        if (m_workingFolder >= 0)
            close(m_workingFolder);
        if (!m_mountPoint.empty())
            rmdir(m_mountPoint.c_str());
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool IsSet() const { return m_ready; }
    // The disk's root folder.
    const QString &Path() const { return m_path; }
    QString operator/(const QString &relative) const { return m_path + u'/' + relative; }

private:
    std::string m_mountPoint;
    int m_original = -1;
    int m_workingFolder = -1;
    bool m_entered = false;
    bool m_mounted = false;
    bool m_ready = false;
    QString m_path;
};
