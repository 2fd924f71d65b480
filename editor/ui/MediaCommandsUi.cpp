/*
 * Drives the media context-menu commands from one table, kMediaCommands, whose rows pair a command
 * number with a predicate on the selected component and a runner. Find looks a row up by number;
 * CanRun and IsEnabled apply its predicate, and each handler from Register checks IsEnabled again
 * on the canvas it gets at run time before calling the runner and then ran. Each runner downcasts
 * the selection to the kind its predicate admitted and runs a dialog through RunDialog. On OK it
 * applies the values through MediaEditCommands and calls Changed. The pickers and the list-picture
 * source are process-wide statics that the host sets.
 */
#include "editor/ui/MediaCommandsUi.h"

#include "dialogs/ui/DlgAddFlashQuestion.h"
#include "dialogs/ui/DlgAddLink.h"
#include "dialogs/ui/MediaDialogs.h"
#include "document/CorvessaDoc.h"
#include "editor/MediaEditCommands.h"
#include "editor/ui/ComponentCanvas.h"
#include "model/ComponentAudio.h"
#include "model/ComponentKind.h"
#include "model/ComponentLink.h"
#include "model/ComponentTopicButton.h"
#include "model/ComponentVideo.h"
#include "model/ComponentYouTube.h"
#include "model/CorvPage.h"

#include <QFileDialog>

namespace {

// A function-local static, so it exists on first use; SetListPictureSource replaces it, and an
// empty function means there is no source.
std::function<QImage(int)> &ListSource()
{
    static std::function<QImage(int)> source;
    return source;
}

// Null when nothing, or a component of another kind, is selected.
template <class Kind>
Kind *Selected(const CComponentCanvas &canvas)
{
    return dynamic_cast<Kind *>(canvas.GetSelectedComponent());
}

// The dialog's values on OK; none when the author cancelled.
template <class Dialog, class Values>
std::optional<decltype(Dialog::values)> RunDialog(Dialog &dialog, const Values &preset)
{
    // The preset is copied in before exec, so the dialog opens on the component's current values;
    // on Cancel the edited values are dropped.
    dialog.values = preset;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.values;
}

// Marks the document, not a screen, and repaints the canvas.
void Changed(CComponentCanvas &canvas, CCorvessaDoc &doc)
{
    doc.SetModifiedFlag(true);
    canvas.Invalidate();
}

// Every edit function here returns true in every case; a cancelled dialog changes nothing and
// skips Changed.
bool EditAudio(CComponentAudio &audio, CComponentCanvas &canvas, CCorvessaDoc &doc, QWidget *parent)
{
    CDlgUpdateAudio dialog(parent);
    dialog.prompt = &doc.GetContext().Prompt();
    const auto values = RunDialog(dialog, MediaEditCommands::AudioPreset(audio));
    if (!values)
        return true;
    MediaEditCommands::ApplyAudio(audio, *values, doc.GetContext().Prompt());
    Changed(canvas, doc);
    return true;
}

bool EditVideo(CComponentVideo &video, CComponentCanvas &canvas, CCorvessaDoc &doc, QWidget *parent)
{
    using namespace MediaEditCommands;
    // The dialog is chosen from the video's file path and type; in each case only an accepted
    // dialog applies its values and sets accepted.
    const SVideoDialogChoice choice = ChooseVideoDialog(video.GetFilePath(), video.GetType());
    bool accepted = false;
    switch (choice.dialog) {
    case VideoDialog::ImportMedia: {
        CDlgImportMedia dialog(choice.mediaKind, parent, &doc.GetContext().Prompt());
        // ImportMediaPreset is given the dialog's default values as well as the video.
        if (const auto values = RunDialog(dialog, ImportMediaPreset(video, dialog.values))) {
            ApplyImportMedia(video, *values);
            accepted = true;
        }
        break;
    }
    case VideoDialog::FlashVideo: {
        CDlgFlashVideo dialog(parent);
        dialog.prompt = &doc.GetContext().Prompt();
        if (const auto values = RunDialog(dialog, FlashVideoPreset(video))) {
            ApplyFlashVideo(video, *values);
            accepted = true;
        }
        break;
    }
    case VideoDialog::Pdf: {
        DlgAddPDF dialog(parent);
        dialog.prompt = &doc.GetContext().Prompt();
        if (const auto values = RunDialog(dialog, PdfPreset(video))) {
            ApplyPdf(video, *values);
            accepted = true;
        }
        break;
    }
    case VideoDialog::FlashQuestion: {
        // The question's dialog stands on its own, without a parent window.
        DlgAddFlashQuestion dialog;
        dialog.prompt = &doc.GetContext().Prompt();
        if (const auto values = RunDialog(dialog, FlashQuestionPreset(video))) {
            ApplyFlashQuestion(video, *values);
            accepted = true;
        }
        break;
    }
    case VideoDialog::Flash: {
        DlgAddFlash dialog(parent);
        dialog.prompt = &doc.GetContext().Prompt();
        if (const auto values = RunDialog(dialog, FlashPreset(video))) {
            ApplyFlash(video, *values);
            accepted = true;
        }
        break;
    }
    }
    if (accepted)
        Changed(canvas, doc);
    return true;
}

bool EditYouTube(CComponentYouTube &youtube, CComponentCanvas &canvas, CCorvessaDoc &doc, QWidget *parent)
{
    DlgAddYouTube dialog(parent);
    dialog.prompt = &doc.GetContext().Prompt();
    if (const auto values = RunDialog(dialog, MediaEditCommands::YouTubePreset(youtube))) {
        MediaEditCommands::ApplyYouTube(youtube, *values);
        Changed(canvas, doc);
    }
    return true;
}

bool ReplaceLink(CComponentLink &link, CComponentCanvas &canvas, CCorvessaDoc &doc, QWidget *parent)
{
    CDlgUpdateLinkText dialog(parent);
    dialog.text = link.GetText();
    if (dialog.exec() != QDialog::Accepted)
        return true;
    // The trackers go: the link changes its size under them.
    canvas.DeleteTrackers();
    // Only a true result marks the document, even though the trackers were removed above.
    if (MediaEditCommands::ReplaceLinkText(link, dialog.text))
        Changed(canvas, doc);
    return true;
}

bool ReplaceTopic(bool fromLibrary, CComponentTopicButton &button, CComponentCanvas &canvas, CCorvessaDoc &doc,
                  QWidget *parent)
{
    using namespace MediaCommandsUi;
    if (!MediaEditCommands::CanReplaceTopicPicture(button))
        return true;
    const Pickers &pickers = GetPickers();
    bool replaced = false;
    if (!fromLibrary) {
        // Without a pictureFile picker the desktop's open-file dialog runs; a cancel there gives
        // an empty path, which goes on to ReplaceTopicPicture as it is.
        const QString path = pickers.pictureFile
                                 ? pickers.pictureFile(parent)
                                 : QFileDialog::getOpenFileName(parent, QStringLiteral("Replace graphic from file"), {},
                                                                QStringLiteral("Pictures (*.bmp *.gif *.jpg *.jpeg *.png *.wmf *.emf);;All files (*)"));
        replaced = MediaEditCommands::ReplaceTopicPicture(button, path, doc.GetContext(), doc.GetContext().Prompt());
    } else if (pickers.libraryPicture) {
        if (const auto name = pickers.libraryPicture(parent))
            replaced = MediaEditCommands::ReplaceTopicPictureFromLibrary(button, *name, doc.GetContext(), doc.GetContext().Prompt());
    }
    if (replaced)
        Changed(canvas, doc);
    return true;
}

bool IsTopic(const CComponentBase *component)
{
    return component && CComponentKind::Is(component->GetType(), CComponentKind::kTopicButton);
}

} // namespace

namespace MediaCommandsUi {

void SetListPictureSource(std::function<QImage(int)> source) { ListSource() = std::move(source); }

const std::function<QImage(int)> &ListPictureSource() { return ListSource(); }

Pickers &GetPickers()
{
    // One set of pickers for the whole process; the host fills them in, and the commands read them
    // at run time.
    static Pickers pickers;
    return pickers;
}

namespace {

// A media edit command: when it can run on the selected component, and what it does there.
struct MediaCommand {
    int command;
    bool (*canRun)(const CComponentBase &selected);
    void (*run)(CComponentCanvas &canvas, CCorvessaDoc &doc, QWidget *parent);
};

bool TakesKind(const CComponentBase &selected, CComponentKind::Command trait)
{
    return CComponentKind::Takes(selected.GetType(), trait);
}

bool TopicPictureReplaceable(const CComponentBase &selected)
{
    return IsTopic(&selected) &&
           MediaEditCommands::CanReplaceTopicPicture(static_cast<const CComponentTopicButton &>(selected));
}

// Each runner dereferences Selected only after its row's predicate has admitted that kind.
// Example: the EditVideo row admits the kEditVideo trait, and its runner tries a YouTube component
// first and treats anything else as a video.
const MediaCommand kMediaCommands[] = {
    {EditAudio, [](const CComponentBase &s) { return TakesKind(s, CComponentKind::kEditAudio); },
     [](CComponentCanvas &c, CCorvessaDoc &doc, QWidget *p) { ::EditAudio(*Selected<CComponentAudio>(c), c, doc, p); }},
    {EditVideo, [](const CComponentBase &s) { return TakesKind(s, CComponentKind::kEditVideo); },
     [](CComponentCanvas &c, CCorvessaDoc &doc, QWidget *p) {
         // An embedded video has a dialog of its own; the dialog of the others depends on their file.
         if (auto *youtube = Selected<CComponentYouTube>(c))
             EditYouTube(*youtube, c, doc, p);
         else
             ::EditVideo(*Selected<CComponentVideo>(c), c, doc, p);
     }},
    {ReplaceLinkText, [](const CComponentBase &s) { return TakesKind(s, CComponentKind::kReplaceLinkText); },
     [](CComponentCanvas &c, CCorvessaDoc &doc, QWidget *p) { ReplaceLink(*Selected<CComponentLink>(c), c, doc, p); }},
    {ReplaceTopicFromFile, TopicPictureReplaceable,
     [](CComponentCanvas &c, CCorvessaDoc &doc, QWidget *p) {
         ReplaceTopic(false, *Selected<CComponentTopicButton>(c), c, doc, p);
     }},
    {ReplaceTopicFromLibrary,
     [](const CComponentBase &s) { return bool(GetPickers().libraryPicture) && TopicPictureReplaceable(s); },
     [](CComponentCanvas &c, CCorvessaDoc &doc, QWidget *p) {
         ReplaceTopic(true, *Selected<CComponentTopicButton>(c), c, doc, p);
     }},
};

// A linear search over the five rows; the first match wins, and an unknown number gives null.
const MediaCommand *Find(int command)
{
    for (const MediaCommand &row : kMediaCommands)
        if (row.command == command)
            return &row;
    return nullptr;
}

} // namespace

bool IsMediaCommand(int command) { return Find(command) != nullptr; }

bool CanRun(int command, const CComponentBase &component)
{
    const MediaCommand *row = Find(command);
    return row && row->canRun(component);
}

bool IsEnabled(int command, const CComponentCanvas &canvas)
{
    const CComponentBase *selected = canvas.GetSelectedComponent();
    return selected && CanRun(command, *selected);
}

void Register(CorvCommandTable::Registrations &into, const std::function<CComponentCanvas *()> &canvas,
              CCorvessaDoc &doc, const std::function<QWidget *()> &parent, const std::function<void()> &ran)
{
    for (const MediaCommand &row : kMediaCommands) {
        // The canvas and the parent are asked for at each invocation; row refers into the static
        // table, which outlives every handler. A command whose selection does not fit does
        // nothing, and ran is not called.
        into.Add(row.command, [canvas, &doc, parent, ran, &row](int command) {
            CComponentCanvas *shown = canvas();
            if (!shown || !IsEnabled(command, *shown))
                return;
            row.run(*shown, doc, parent());
            ran();
        });
    }
}

} // namespace MediaCommandsUi
