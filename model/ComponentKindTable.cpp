/*
 * Holds the table of component kinds and the two lookups over it. There is one constant row per
 * type code, and each row's position in the array must equal its type code, because Of indexes the
 * array by the code directly. A row builds its kind through a plain function pointer: an instance
 * of the Make template, the remediation maker, or null for media. Every kind's header is included
 * here, so ComponentKind.h itself needs none of them.
 */
#include "model/ComponentKind.h"

#include "model/ComponentAudio.h"
#include "model/ComponentButton.h"
#include "model/ComponentCompleteParagraph.h"
#include "model/ComponentEllipse.h"
#include "model/ComponentFillBlanks.h"
#include "model/ComponentFlashQuestion.h"
#include "model/ComponentFlashVideo.h"
#include "model/ComponentFreeFormText.h"
#include "model/ComponentHTMLEditor.h"
#include "model/ComponentImage.h"
#include "model/ComponentLargeTopic.h"
#include "model/ComponentLikert.h"
#include "model/ComponentLine.h"
#include "model/ComponentLink.h"
#include "model/ComponentMatchPairs.h"
#include "model/ComponentMultipleChoice.h"
#include "model/ComponentPartIdentification.h"
#include "model/ComponentRectangle.h"
#include "model/ComponentRemediation.h"
#include "model/ComponentSmallTopic.h"
#include "model/ComponentTable.h"
#include "model/ComponentTextbox.h"
#include "model/ComponentVideo.h"
#include "model/ComponentYouTube.h"

namespace {

// One instance of this template is made for each kind, and each instance fits the Creator pointer
// type. Each kind's class must therefore have a constructor that takes the canvas as its parent.
template <class Kind>
std::unique_ptr<CComponentBase> Make(CEditCanvas *parent)
{
    return std::make_unique<Kind>(parent);
}

// Remediation settings have no window: they are made without a canvas.
std::unique_ptr<CComponentBase> MakeRemediation(CEditCanvas *)
{
    // The parent argument is ignored, so the function still has the Creator signature and can
    // stand in its row.
    return std::make_unique<CComponentRemediation>();
}

using K = CComponentKind;
using T = CComponentKind::Tracker;

// These traits are shared by the six question rows: complete the paragraph, fill in the blanks,
// match the pairs, multiple choice, part identification and slider. Each has a window, is shown as
// a panel, is what Edit question edits, and can be pasted.
constexpr unsigned kQuestion = K::kCanvasWindow | K::kQuestionPanel | K::kScreenQuestion | K::kPastable;
// Rectangles and ellipses take both colour commands, while the line row takes only the line
// colour.
constexpr unsigned kShapeCommands = K::kFillColour | K::kLineColour;

// One row per type code, in code order.
constexpr CComponentKind kKinds[] = {
    {ct_complete_paragraph, "CComponentCompleteParagraph", "Complete the paragraph question",
     &Make<CComponentCompleteParagraph>, kQuestion, T::rect, 0},
    {ct_fill_blanks, "CComponentFillBlanks", "Fill in the blanks question", &Make<CComponentFillBlanks>, kQuestion,
     T::rect, 0},
    {ct_match_pairs, "CComponentMatchPairs", "Match the pairs question", &Make<CComponentMatchPairs>, kQuestion,
     T::rect, 0},
    {ct_multiple_choice, "CComponentMultipleChoice", "Multiple choice question", &Make<CComponentMultipleChoice>,
     kQuestion, T::rect, 0},
    {ct_part_identification, "CComponentPartIdentification", "Part identification question",
     &Make<CComponentPartIdentification>, kQuestion, T::rect, 0},
    {ct_button, "CComponentButton", "Button", &Make<CComponentButton>, K::kCanvasWindow, T::rect, 0},
    {ct_textbox, "CComponentTextbox", "Text box", &Make<CComponentTextbox>,
     K::kCanvasWindow | K::kPastable | K::kEditingWindow, T::rect,
     K::kEditsText | K::kCutCopy | K::kMenuLink | K::kBarLink | K::kFormatsText},
    {ct_image, "CComponentImage", "Picture", &Make<CComponentImage>,
     K::kCanvasWindow | K::kPastable | K::kKeepsAspect, T::rect,
     K::kCutCopy | K::kPicture | K::kMenuLink | K::kBarLink},
    {ct_video, "CComponentVideo", "Video", &Make<CComponentVideo>,
     K::kCanvasWindow | K::kScreenQuestion | K::kPastable, T::rect, K::kCutCopy | K::kEditVideo},
    {ct_audio, "CComponentAudio", "Audio", &Make<CComponentAudio>, K::kCanvasWindow | K::kPastable | K::kKeepsSize,
     T::rect, K::kCutCopy | K::kEditAudio},
    {ct_rectangle, "CComponentRectangle", "Rectangle", &Make<CComponentRectangle>, K::kCanvasWindow | K::kPastable,
     T::rect, kShapeCommands},
    // The canvas draws lines itself: they have no window.
    {ct_line, "CComponentLine", "Line", &Make<CComponentLine>, 0, T::line, K::kLineColour},
    {ct_ellipse, "CComponentEllipse", "Ellipse", &Make<CComponentEllipse>, K::kCanvasWindow | K::kPastable, T::rect,
     kShapeCommands},
    {ct_small_topic, "CComponentSmallTopic", "Small topic button", &Make<CComponentSmallTopic>,
     K::kCanvasWindow | K::kTopicButton, T::none, 0},
    {ct_large_topic, "CComponentLargeTopic", "Large topic button", &Make<CComponentLargeTopic>,
     K::kCanvasWindow | K::kTopicButton, T::none, 0},
    {ct_link, "CComponentLink", "Link", &Make<CComponentLink>, K::kCanvasWindow, T::rect, K::kReplaceLinkText},
    {ct_table, "CComponentTable", "Table", &Make<CComponentTable>, K::kCanvasWindow | K::kPastable | K::kEditingWindow,
     T::rect, K::kBarLink | K::kFormatsText},
    // Never written by the system, and not made here.
    {ct_media, "CComponentMedia", "Media", nullptr, K::kNotStored, T::rect, 0},
    {ct_free_form_text, "CComponentFreeFormText", "Free form text question", &Make<CComponentFreeFormText>,
     K::kCanvasWindow | K::kScreenQuestion, T::rect, 0},
    {ct_html_editor, "CComponentHTMLEditor", "HTML text", &Make<CComponentHTMLEditor>,
     K::kCanvasWindow | K::kPastable | K::kEditingWindow, T::rect,
     K::kEditsText | K::kCutCopy | K::kListsWhileEditing | K::kHtmlText},
    {ct_flash_question, "CComponentFlashQuestion", "Flash question", &Make<CComponentFlashQuestion>,
     K::kCanvasWindow | K::kScreenQuestion | K::kPastable, T::rect, K::kEditVideo},
    {ct_youtube, "CComponentYouTube", "YouTube video", &Make<CComponentYouTube>,
     K::kCanvasWindow | K::kPastable | K::kKeepsSize, T::moveOnly, K::kEditVideo},
    {ct_remediation, "CComponentRemediation", "Remediation", &MakeRemediation, K::kMainListOnly, T::rect, 0},
    {ct_flash_video, "CComponentFlashVideo", "Flash video", &Make<CComponentFlashVideo>,
     K::kCanvasWindow | K::kScreenQuestion | K::kPastable, T::rect, K::kEditVideo},
    {ct_likert, "CComponentLikert", "Slider question", &Make<CComponentLikert>, kQuestion, T::rect, 0},
};

// This row is returned for codes that have no row. It has type -1, empty names and a null creator,
// so callers must test create before they call it. Because its traits and commands are 0, every
// Has and Takes test on it is false.
const CComponentKind kUnknown{-1, "", "", nullptr, 0, T::rect, 0};

} // namespace

const CComponentKind &CComponentKind::Of(int type)
{
    // The size is cast to int so that the comparison stays signed. A negative code fails the first
    // test, and 25 or more fails the second: Of(25) gives kUnknown, while Of(ct_image) gives the
    // picture row.
    if (type < 0 || type >= int(std::size(kKinds)))
        return kUnknown;
    return kKinds[type];
}

// The span covers the static array, so it stays valid for the whole run and lists the rows in code
// order.
std::span<const CComponentKind> CComponentKind::All() { return kKinds; }
