// The Edit window on courses of 250, 1,000, 2,000 and 5,000 screens of 20 components each, beside the
// document's own open of the same project. Each size runs in a process of its own (this program started again
// with "--screens N"), so that one size's memory does not count in another's. In that process, in this order:
//   1. an empty Edit window is made, shown and painted once (fonts, styles and the canvas are then loaded);
//   2. the document alone opens the project five times; the resident memory is read (after giving freed
//      memory back) while the first of them is still open, then it is closed;
//   3. the Edit window opens the project five times, each time until its thumbnails, outline and first
//      screen are ready and painted; the resident memory is read after the first, minus that of step 2;
//   4. on the last one, 50 screens spread over the project are made current one after the other in the
//      order of the list, as a click on their thumbnails does, each until its events are processed and the
//      canvas painted (median, best and worst); then 50 more in a jumping order (each about 0.618 of the
//      list away from the one before, so that most bring a page of thumbnails not drawn yet into view, some
//      come back near pictures drawn before); the shown screen is painted 10 times (best); then a text box of
//      the shown screen is selected and 40 characters are typed into it one key at a time, each until the
//      window has handled its events and repainted what the key changed (median and worst). The thumbnails
//      a switch brings into view are drawn on several threads, so the processor time of a switch (all
//      threads) is printed too, on a line of its own.
// The 1,000-screen size runs once more in a process held to one processor (as `taskset -c` holds it): its
// line "edit_window_one_core" gives what a switch and a key cost there. Then, in one more process held to one
// processor ("--typing", which can be run alone), keys are typed into the middle of text boxes of 2,000 and
// 8,000 characters in one paragraph (and of 8,000 in 16), each plain and with 50 and 200 raised runs (a
// footnote number every 40 characters, as an imported document has them): lines
// "edit_window_typing_one_core" give a key's best, median and worst. Every figure is the best of five opens
// or a median over 50 switches in one process; run it on a quiet machine, or compare figures of one run only.
// A profile of the switches and the typing alone, or of the opens: CORV_PERF_CTL (see Profile below).
// Then the program's own start-up is measured by startup_bench, a process of its own beside this one, and
// its figures printed. Run with QT_QPA_PLATFORM=offscreen where there is no display; on a display (xvfb-run
// too) the pointer is put over the thumbnail list before the switches.

#include "BenchCourse.h"
#include "document/ProjectFile.h"
#include "editor/EditController.h"
#include "editor/ui/DragDropListCtrl.h"
#include "editor/ui/EditFrmVw.h"
#include "editor/ui/RichEditCtrlEx.h"
#include "editor/ui/ScrollViewEx.h"
#include "editor/ui/WndTextbox.h"
#include "model/ComponentType.h"
#include "platform/Notices.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

namespace {

// What the timed opens and saves would tell the author; a bench course has nothing to tell.
CNotices g_notices;

constexpr int kRuns = 5;
constexpr int kSwitches = 50;
constexpr int kDraws = 10;
constexpr int kKeys = 40;
const int kSizes[] = {250, 1000, 2000, 5000};
constexpr int kOneCoreSize = 1000;

// Resident memory in megabytes, once the heap has given back what is free.
double ResidentMb()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// Processor time of the whole process (every thread), in milliseconds.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// With CORV_PERF_CTL naming the control pipe of `perf record --control fifo:<pipe> -D -1`, the profile
// takes in the switches and the typing only, or with CORV_PERF_PART=open the opens in the Edit window only.
void Profile(const char *command, const char *part)
{
    static const QByteArray pipe = qgetenv("CORV_PERF_CTL");
    static const QByteArray chosen = qEnvironmentVariableIsSet("CORV_PERF_PART") ? qgetenv("CORV_PERF_PART") : "switch";
    if (pipe.isEmpty() || chosen != part)
        return;
    QFile control(QString::fromLocal8Bit(pipe));
    if (control.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        control.write(QByteArray(command) + '\n');
}

void Settle(CEditFrmVw &view)
{
    view.repaint();
    QApplication::processEvents();
}

// Wall and processor times of screen switches.
struct Switches {
    std::vector<double> ms, cpuMs;
};

void SwitchTo(CEditFrmVw &view, int index, Switches &into)
{
    const double cpuBefore = ProcessCpuMs();
    into.ms.push_back(BenchCourse::TimeMs([&] {
        view.Controller().SelectThumbnail(index);
        Settle(view);
    }));
    into.cpuMs.push_back(ProcessCpuMs() - cpuBefore);
}

// Keys typed into the text box (selected on the canvas first), each until the window has handled its events
// and repainted what the key changed. With caret at 0 or more the caret is put there first; else it stays
// where selecting the box left it.
std::vector<double> TypeKeysInto(CEditFrmVw &view, CComponentBase &box, int caret = -1)
{
    std::vector<double> keys;
    view.Canvas()->SelectComponent(&box);
    Settle(view);
    auto *window = dynamic_cast<CWndTextbox *>(box.GetComponentWindow());
    if (!window)
        return keys;
    CRichEditCtrlEx *editor = window->Editor();
    editor->setFocus();
    if (caret >= 0)
        editor->SetDocSelection(caret, caret);
    Settle(view);
    for (int k = 0; k < kKeys; ++k) {
        const QChar letter = QChar(u'a' + k % 26);
        const int key = Qt::Key_A + k % 26;
        keys.push_back(BenchCourse::TimeMs([&] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(letter));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(editor, &press);
            QApplication::sendEvent(editor, &release);
            // What the key changed is painted when the window's pending events are handled.
            QApplication::processEvents();
        }));
    }
    view.Canvas()->SelectComponent(nullptr);
    Settle(view);
    return keys;
}

// Keys typed into the first text box of the shown screen.
std::vector<double> TypeKeys(CEditFrmVw &view)
{
    CCorvPage *screen = view.Controller().GetCurrentPage();
    if (!screen)
        return {};
    for (const auto &component : screen->GetComponentList())
        if (component->GetType() == ct_textbox)
            return TypeKeysInto(view, *component);
    return {};
}

// The text boxes of the typing case: their length, how many raised runs and paragraphs they hold.
struct TypingBox {
    int chars;
    int raisedRuns;
    int paragraphs;
};
const TypingBox kTypingBoxes[] = {{2000, 0, 1},  {2000, 50, 1},  {8000, 0, 1},
                                  {8000, 200, 1}, {8000, 0, 16}, {8000, 200, 16}};

// A box of 480 x 300 holding chars characters of course text in paragraphs of equal length, in Arial 12; the
// raised runs are footnote numbers of two characters in 8 points, raised by 6 points, spread evenly over the
// text.
std::unique_ptr<CComponentTextbox> MakeTypingBox(const TypingBox &shape)
{
    const QString sentence = QStringLiteral("Leave the building by the nearest marked exit and wait at the assembly point. ");
    const int paragraphChars = shape.chars / shape.paragraphs;
    QString text;
    while (text.size() < shape.chars)
        text += (text.size() + 1) % paragraphChars == 0 ? QString(QChar(CRichText::kParagraphEnd))
                                                       : QString(sentence[text.size() % sentence.size()]);
    text.truncate(shape.chars - 1);
    auto box = std::make_unique<CComponentTextbox>();
    box->SetDefaultFont(QStringLiteral("Arial"), 12, 0);
    box->GetRichText().ReplaceAll(text);
    CCharFormat raised;
    raised.mask = CFM_SIZE | CFM_OFFSET;
    raised.height = 8 * 20;
    raised.offset = 6 * 20;
    for (int r = 0; r < shape.raisedRuns; ++r) {
        const int at = int((long long)(2 * r + 1) * shape.chars / (2 * shape.raisedRuns));
        box->GetRichText().SetCharFormat(at, at + 2, raised);
    }
    box->GetRichText().SetSel(0, 0);
    box->SetBounds(CRect(40, 40, 520, 340), false);
    return box;
}

// One screen a typing box, each box typed into in the middle of its text.
int MeasureTyping()
{
    CCorvessaDoc doc(CCorvContext::Empty());
    doc.OnNewDocument();
    for (const TypingBox &shape : kTypingBoxes) {
        auto screen = std::make_unique<CCorvPage>(doc.TakeNextScreenNumber(), QStringLiteral("Typing"), QString(),
                                                  QString(), 0, QString(), pt_document, -1);
        screen->AddComponent(MakeTypingBox(shape));
        doc.AddScreen(std::move(screen));
    }
    CEditFrmVw view(doc);
    view.resize(1200, 800);
    view.show();
    doc.UpdateAllViews();
    Settle(view);
    for (size_t i = 0; i < std::size(kTypingBoxes); ++i) {
        view.Controller().SelectThumbnail(int(i));
        Settle(view);
        CCorvPage *screen = view.Controller().GetCurrentPage();
        if (!screen || screen->GetComponentList().empty())
            return 1;
        const std::vector<double> keys = TypeKeysInto(view, *screen->GetComponentList().front(), kTypingBoxes[i].chars / 2);
        const TypingBox &shape = kTypingBoxes[i];
        std::printf("edit_window_typing_one_core chars=%d raised_runs=%d paragraphs=%d type_best_ms=%.2f "
                    "type_median_ms=%.2f type_worst_ms=%.2f\n",
                    shape.chars, shape.raisedRuns, shape.paragraphs, BenchCourse::Best(keys), Median(keys),
                    Worst(keys));
    }
    return 0;
}

int MeasureSize(int screens, bool oneCore)
{
    QTemporaryDir dir;
    const QString project = dir.path() + QStringLiteral("/Course.kvx");
    {
        CCorvessaDoc doc(CCorvContext::Empty());
        const QString pictures = dir.path() + QStringLiteral("/pictures");
        if (!BenchCourse::WritePictures(pictures, screens))
            return 1;
        BenchCourse::Fill(doc, screens, pictures);
        if (!CProjectFile::Save(doc, project, g_notices))
            return 1;
    }
    {
        CCorvessaDoc empty(CCorvContext::Empty());
        CEditFrmVw warm(empty);
        warm.resize(1200, 800);
        warm.show();
        Settle(warm);
    }

    std::vector<double> open;
    double documentMb = 0;
    for (int run = 0; run < kRuns; ++run) {
        CCorvessaDoc plain(CCorvContext::Empty());
        open.push_back(BenchCourse::TimeMs([&] { CProjectFile::Open(plain, project, g_notices); }));
        if (run == 0)
            documentMb = ResidentMb();
    }

    std::vector<double> openInWindow, draws, keys;
    Switches forward, jumping;
    double windowMb = 0;
    for (int run = 0; run < kRuns; ++run) {
        CCorvessaDoc doc(CCorvContext::Empty());
        CEditFrmVw view(doc);
        view.resize(1200, 800);
        view.show();
        QApplication::processEvents();
        Profile("enable", "open");
        openInWindow.push_back(BenchCourse::TimeMs([&] {
            CProjectFile::Open(doc, project, g_notices);
            doc.UpdateAllViews();
            Settle(view);
        }));
        Profile("disable", "open");
        if (view.Controller().Thumbs().GetItemCount() != screens)
            std::printf("the thumbnail list holds %d items, not %d\n", view.Controller().Thumbs().GetItemCount(),
                        screens);
        if (run == 0)
            windowMb = ResidentMb();
        if (run != kRuns - 1)
            continue;
        // The pointer rests on the thumbnail list, as after a click on a thumbnail: on a display, what a
        // switch asks the display server about the pointer counts then.
        QCursor::setPos(view.ThumbnailList()->mapToGlobal(view.ThumbnailList()->rect().center()));
        QApplication::processEvents();
        Profile("enable", "switch");
        for (int s = 1; s <= kSwitches; ++s)
            SwitchTo(view, int((long long)s * (screens - 1) / kSwitches), forward);
        // Each jump about 0.618 of the list on from the one before (wrapping round), from the list's middle.
        double at = 0.5;
        for (int s = 0; s < kSwitches; ++s) {
            at += 0.6180339887;
            at -= int(at);
            SwitchTo(view, std::clamp(int(at * screens), 0, screens - 1), jumping);
        }
        // One screen painted whole, the windows on it included, into a picture (as every platform paints it,
        // the offscreen one too).
        for (int d = 0; d < kDraws; ++d)
            draws.push_back(BenchCourse::TimeMs([&] { (void)view.Canvas()->Page()->grab(); }));
        keys = TypeKeys(view);
        Profile("disable", "switch");
    }
    const double best = BenchCourse::Best(open);
    const double inWindow = BenchCourse::Best(openInWindow);
    if (oneCore) {
        std::printf("edit_window_one_core screens=%d open_ms=%.1f switch_median_ms=%.1f switch_worst_ms=%.1f "
                    "jump_median_ms=%.1f jump_worst_ms=%.1f type_median_ms=%.2f type_worst_ms=%.2f\n",
                    screens, inWindow, Median(forward.ms), Worst(forward.ms), Median(jumping.ms), Worst(jumping.ms),
                    Median(keys), Worst(keys));
        return 0;
    }
    std::printf("edit_window screens=%d open_ms=%.1f document_open_ms=%.1f ratio=%.2f switch_median_ms=%.1f "
                "switch_best_ms=%.1f switch_worst_ms=%.1f jump_median_ms=%.1f jump_worst_ms=%.1f draw_ms=%.1f "
                "type_median_ms=%.2f type_worst_ms=%.2f rss_over_document_mb=%.0f\n",
                screens, inWindow, best, best > 0 ? inWindow / best : 0.0, Median(forward.ms),
                BenchCourse::Best(forward.ms), Worst(forward.ms), Median(jumping.ms), Worst(jumping.ms),
                BenchCourse::Best(draws), Median(keys), Worst(keys), windowMb - documentMb);
    std::printf("edit_window_cpu screens=%d switch_cpu_median_ms=%.1f switch_cpu_worst_ms=%.1f "
                "jump_cpu_median_ms=%.1f jump_cpu_worst_ms=%.1f\n",
                screens, Median(forward.cpuMs), Worst(forward.cpuMs), Median(jumping.cpuMs), Worst(jumping.cpuMs));
    return 0;
}

// Runs a program beside this one and passes on what it printed.
void RunBeside(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        std::printf("%s did not finish: %s\n", qPrintable(program), qPrintable(process.errorString()));
    std::fputs(process.readAllStandardOutput().constData(), stdout);
    std::fflush(stdout);
}

// Holds this process, and every thread it starts from now on, to the processor it runs on.
bool HoldToOneProcessor()
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Held before the application starts, so that no thread of Qt's runs elsewhere.
    const bool oneCore = argc > 1 && std::string_view(argv[1]) == "--one-core";
    const bool typing = argc > 1 && std::string_view(argv[1]) == "--typing";
    if ((oneCore || typing) && !HoldToOneProcessor())
        return 1;
    QApplication app(argc, argv);
    if (typing)
        return MeasureTyping();
    const QStringList arguments = QApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--screens"));
    if (at >= 0 && at + 1 < arguments.size())
        return MeasureSize(arguments[at + 1].toInt(), oneCore);

    std::printf("Edit window with projects of 20 components a screen: open best of %d, %d switches in list order "
                "and %d jumping, %d paints, %d keys; one process a size (order in the header of "
                "edit_window_bench.cpp)\n",
                kRuns, kSwitches, kSwitches, kDraws, kKeys);
    std::fflush(stdout);
    const QString self = QApplication::applicationFilePath();
    for (int screens : kSizes)
        RunBeside(self, {QStringLiteral("--screens"), QString::number(screens)});
    RunBeside(self, {QStringLiteral("--one-core"), QStringLiteral("--screens"), QString::number(kOneCoreSize)});
    RunBeside(self, {QStringLiteral("--typing")});
    const QString startup = QFileInfo(self).dir().filePath(QStringLiteral("startup_bench"));
    if (QFileInfo::exists(startup))
        RunBeside(startup, {});
    else
        std::printf("startup_bench is not built beside this program\n");
    return 0;
}
