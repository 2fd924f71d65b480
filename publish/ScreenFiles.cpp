#include "publish/ScreenFiles.h"

#include "model/CorvPage.h"
#include "platform/system/FileDescriptor.h"
#include "publish/LinkScripts.h"
#include "publish/OutputFolder.h"
#include "publish/PublishContext.h"
#include "publish/PublishThreads.h"
#include "publish/ScreenScriptWriter.h"

#include <QFile>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// Below this many screens that stand alone, one thread writes them all.
constexpr std::size_t kSharedFrom = 32;

} // namespace

bool CScreenFiles::Write()
{
    m_screens = CScreenScriptWriter::ScreensWithFiles(m_context.GetCourseTree());
    const std::vector<CCorvPage *> &screens = m_screens;
    // Screens whose components read more than the course (media, templates) are written on this thread;
    // the others may be shared out among a few threads, each with a writer of its own. With one thread
    // there is nothing to share out: every screen is written here, in the walk's order.
    std::vector<std::size_t> own;
    std::vector<std::size_t> shared;
    const bool oneThread = CorvPublishThreads::Count() == 1;
    for (std::size_t i = 0; i < screens.size(); ++i)
        (!oneThread && CScreenScriptWriter::StandsAlone(*screens[i]) ? shared : own).push_back(i);

    // The content folder is checked and opened once; each screen's file is made by name in it.
    const QString &output = m_context.GetTargetFolder();
    const QString content = output + QStringLiteral("/content");
    const bool inside = CorvOutputFolder::FolderOfStaysInside(output, content + QStringLiteral("/-"));
    const CorvFs::Descriptor contentFolder = inside ? CorvFs::OpenFolder(QFile::encodeName(content).constData()) : CorvFs::Descriptor();
    const int folder = contentFolder.Get();
    std::vector<std::unique_ptr<CScreenScriptWriter>> writers;
    for (int slot = 0; slot < CorvPublishThreads::Count(); ++slot) {
        writers.push_back(std::make_unique<CScreenScriptWriter>(m_context));
        writers.back()->SetContentFolder(folder);
    }
    // The script links of each screen are taken while its components are at hand, by each thread apart.
    std::vector<QStringList> scripts(writers.size());
    // The failure latest in the walk's order names the step's error, as when one writer walks them all.
    std::mutex mutex;
    bool failed = false;
    std::size_t latest = 0;
    QString errorText;
    const auto write = [&](std::size_t index, std::size_t slot) {
        CScreenScriptWriter &writer = *writers[slot];
        const bool written = writer.WriteScreenFile(screens[index]);
        if (screens[index])
            CLinkScripts::AddScreenScripts(*screens[index], scripts[slot]);
        if (written)
            return;
        const std::lock_guard lock(mutex);
        if (!failed || index > latest) {
            latest = index;
            errorText = writer.GetFileErrorText();
        }
        failed = true;
    };
    for (const std::size_t index : own)
        write(index, 0);
    CorvPublishThreads::ForEach(shared.size(), kSharedFrom,
                                [&](std::size_t k, int slot) { write(shared[k], std::size_t(slot)); });
    m_scripts.clear();
    for (const QStringList &found : scripts)
        m_scripts += found;

    bool missingPieces = false;
    for (const auto &writer : writers)
        missingPieces = missingPieces || writer->HasMissingPieces();
    if (!failed && !missingPieces)
        return true;
    m_context.AddError(errorText);
    return false;
}
