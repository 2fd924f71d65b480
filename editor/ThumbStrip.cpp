/*
 * Keeps thumbnail items apart from their pictures: an item holds a screen, caption, states and an
 * index into two picture lists that grow together. Image draws a slot the first time it is read
 * and counts the draw; InvalidateImage empties it again. DrawSmallImages fills many empty small
 * slots at once on a helper pool kept between calls, so later reads find them drawn.
 */
#include "editor/ThumbStrip.h"

#include "editor/CanvasComponentPainter.h"
#include "editor/ThumbnailRenderer.h"
#include "model/CorvPage.h"

#include <algorithm>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {
constexpr size_t kThumbnailsPerThread = 4;
} // namespace

CThumbStrip::CThumbStrip() = default;

// The helpers finish what they draw before they go.
CThumbStrip::~CThumbStrip() = default;

CCorvPage *CThumbStrip::GetItemData(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[size_t(index)].screen : nullptr;
}

int CThumbStrip::InsertItem(int index, const QString &text, int image, CCorvPage *screen)
{
    // Out-of-range indexes go to the nearest end: -3 inserts first, any index past the end
    // appends.
    index = std::clamp(index, 0, GetItemCount());
    Thumb thumb;
    thumb.screen = screen;
    thumb.text = text;
    thumb.image = image;
    m_items.insert(m_items.begin() + index, thumb);
    return index;
}

void CThumbStrip::DeleteItem(int index)
{
    if (index >= 0 && index < GetItemCount())
        m_items.erase(m_items.begin() + index);
}

int CThumbStrip::FindItem(const CCorvPage *screen) const
{
    if (!screen)
        return -1;
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[size_t(i)].screen == screen)
            return i;
    return -1;
}

void CThumbStrip::MoveItem(int from, int to)
{
    if (from < 0 || from >= GetItemCount() || from == to)
        return;
    // The item is removed before the target is clamped against the shorter list: with 5 items,
    // moving 1 to 4 or to 10 both leave it last.
    const Thumb thumb = m_items[size_t(from)];
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + std::clamp(to, 0, GetItemCount()), thumb);
}

void CThumbStrip::ClearStates()
{
    for (Thumb &t : m_items)
        t.selected = t.focused = t.dropHighlighted = false;
}

void CThumbStrip::ClearDropHighlights()
{
    for (Thumb &t : m_items)
        t.dropHighlighted = false;
}

void CThumbStrip::SetStates(int index, bool selected, bool focused, bool dropHighlighted)
{
    if (index < 0 || index >= GetItemCount())
        return;
    Thumb &t = m_items[size_t(index)];
    t.selected = selected;
    t.focused = focused;
    t.dropHighlighted = dropHighlighted;
}

int CThumbStrip::GetSelectedItem() const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[size_t(i)].selected)
            return i;
    return -1;
}

void CThumbStrip::RelabelThumbnails()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        Thumb &t = m_items[size_t(i)];
        const QString label = t.screen ? t.screen->GetLabel() : QString();
        QString prefix;
        // Only the first letter counts, in either case; the number is the place in the whole list,
        // so a third item labelled "page" reads "P3".
        if (label.startsWith(u'P', Qt::CaseInsensitive))
            prefix = QStringLiteral("P");
        else if (label.startsWith(u'G', Qt::CaseInsensitive))
            prefix = QStringLiteral("G");
        t.text = prefix + QString::number(i + 1);
    }
}

void CThumbStrip::ResetImageLists()
{
    m_small.clear();
    m_large.clear();
    // Items go too, since their picture indexes would point at slots that no longer exist.
    m_items.clear();
    m_drawCount = 0;
}

int CThumbStrip::AddImage()
{
    // Both lists grow here together, so one index addresses a slot in each.
    m_small.emplace_back();
    m_large.emplace_back();
    return int(m_small.size()) - 1;
}

void CThumbStrip::InvalidateImage(int image)
{
    if (image < 0 || image >= GetImageCount())
        return;
    m_small[size_t(image)] = QImage();
    m_large[size_t(image)] = QImage();
}

bool CThumbStrip::IsImageDrawn(int image) const
{
    // Only the small picture is checked; the large one may still be undrawn.
    return image >= 0 && image < GetImageCount() && !m_small[size_t(image)].isNull();
}

const QImage &CThumbStrip::Image(std::vector<QImage> &list, int image, const CCorvPage &screen, QSize size)
{
    // Static, so a missing slot still yields a lasting reference; a slot's reference lasts only
    // until its list is grown or reset.
    static const QImage none;
    if (image < 0 || image >= int(list.size()))
        return none;
    QImage &slot = list[size_t(image)];
    if (slot.isNull()) {
        // Without a renderer the thumbnail renderer draws; the count rises only when a slot was
        // empty.
        slot = m_renderer ? m_renderer(screen, size) : CThumbnailRenderer::Render(screen, size);
        ++m_drawCount;
    }
    return slot;
}

const QImage &CThumbStrip::SmallImage(int image, const CCorvPage &screen)
{
    return Image(m_small, image, screen, kSmallSize);
}

const QImage &CThumbStrip::LargeImage(int image, const CCorvPage &screen)
{
    return Image(m_large, image, screen, kLargeSize);
}

void CThumbStrip::DrawSmallImages(const std::vector<int> &items)
{
    // Without both, the slots are left for Image to draw one by one, as they are when fewer than
    // two jobs remain.
    if (!m_renderer || !m_offThread)
        return;
    struct Job {
        const CCorvPage *screen;
        QImage *slot;
    };
    std::vector<Job> jobs;
    for (int item : items) {
        if (item < 0 || item >= GetItemCount())
            continue;
        const Thumb &thumb = m_items[size_t(item)];
        if (!thumb.screen || thumb.image < 0 || thumb.image >= GetImageCount() || !m_small[size_t(thumb.image)].isNull())
            continue;
        // Items sharing a picture index give one job, so no slot is written by two threads.
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job &j) { return j.slot == &m_small[size_t(thumb.image)]; }))
            continue;
        if (m_offThread(*thumb.screen))
            jobs.push_back({thumb.screen, &m_small[size_t(thumb.image)]});
    }
    if (jobs.size() < 2)
        return;
    // Each job draws one screen into its own slot; no two jobs share a screen or a slot. The helpers are
    // kept from one call to the next: each thread loads the fonts it draws with once.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // One scratch text document and one set of text formats for all the screens this thread draws.
        const CanvasComponentPainter::TextScratch scratch(true);
        // next++ is atomic, so each index is handed out once across all threads; a thread stops at
        // the first index past the end.
        for (size_t j = next++; j < jobs.size(); j = next++)
            *jobs[j].slot = m_renderer(*jobs[j].screen, kSmallSize);
    };
    // A thread woken costs processor time of its own, and threads laying out text at once wait on each
    // other for the fonts: one thread for every few thumbnails draws a page of them in the time of a few.
    const int cores = std::max(1, QThread::idealThreadCount());
    // 10 jobs on 8 cores: (10 + 3) / 4 = 3 threads, so 2 helpers join the caller; with 4 jobs or
    // fewer, or one core, the caller draws all.
    const size_t threads = (jobs.size() + kThumbnailsPerThread - 1) / kThumbnailsPerThread;
    const int helpers = int(std::min(threads, size_t(std::min(cores, 8)))) - 1;
    if (!m_helpers) {
        m_helpers = std::make_unique<QThreadPool>();
        // Threads never expire, and the pool holds one fewer than the cores used, as the caller
        // works too.
        m_helpers->setExpiryTimeout(-1);
        m_helpers->setMaxThreadCount(std::max(1, std::min(cores, 8) - 1));
    }
    QSemaphore finished;
    for (int h = 0; h < helpers; ++h)
        m_helpers->start([&] {
            work();
            finished.release();
        });
    work();
    // Each helper releases once when done; waiting for all keeps jobs, next and the semaphore
    // alive while helpers use them.
    finished.acquire(helpers);
    // Counted on the calling thread, after every helper has finished.
    m_drawCount += int(jobs.size());
}
