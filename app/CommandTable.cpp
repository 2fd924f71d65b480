/*
 * Holds the static command table and every menu layout of the main frame, the edit bar's popups
 * and the windows' context menus, and evaluates commands against a CUiState snapshot. kCommands
 * keeps each command's texts, keys, enabling rule, check rule and handler kind once, while the
 * menu arrays hold only numbers and layout. IsEnabled, IsChecked and Dispatch work from a command
 * or number and the snapshot; CanvasMenuGreyed works from the current screen itself. Registrations
 * objects add runners to a process-wide registry keyed by command number, in which the newest
 * registration stands in front; HandlerOf reports it and Run runs only the caller's own.
 */
#include "app/CommandTable.h"

#include "app/CommandIds.h"
#include "app/ViewSwitcher.h"
#include "model/ComponentKind.h"
#include "model/CorvPage.h"
#include "model/GlobalHelpers.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>

using namespace CorvCommand;

namespace CorvCommandTable {

namespace {

using R = Rule;
using C = Check;
using H = Handler;

// Each entry gives a command number, a menu text with & before the access key, a tip in two parts
// split by a newline, zero or more key sequences separated by "; ", the enabling Rule, the Check
// rule and the Handler kind. A null menu text marks the commands named only by bar buttons. Find
// returns the first entry with a number, so a second entry under the same number would never be
// found.
const Command kCommands[] = {
    // File
    {FileNew, "&New Project", "Create a new project.\nNew Project", "Ctrl+N", R::always, C::none, H::application},
    {FileOpen, "&Open Project...", "Open an existing project.\nOpen Project", "Ctrl+O",
     R::always, C::none, H::application},
    {FileSave, "&Save Project", "Save the project.\nSave Project", "Ctrl+S", R::always, C::none, H::application},
    {FileSaveAs, "Save Project &as...", "Save the project under a new name.\nSave Project As", "Ctrl+Shift+S",
     R::always, C::none, H::application},
    {PublishStandaloneMenu, "Standalone", "Publish the course to run on its own.\nPublish standalone", "",
     R::always, C::none, H::application},
    {PublishLanMenu, "LAN-based database", "Publish the course for a LAN-based database.\nPublish for a LAN", "",
     R::always, C::none, H::application},
    {PublishWebMenu, "Web-based database", "Publish the course for a web-based database.\nPublish for the web", "",
     R::always, C::none, H::application},
    {PublishLmsMenu, "LMS", "Publish the course as a learning management system package.\nPublish for an LMS", "",
     R::always, C::none, H::application},
    {PublishSettings, "&Publish settings...",
     "Choose the folder each kind of course is published into.\nPublish settings", "", R::always, C::none, H::frame},
    {GraphicsLibraryLocation, "&Set graphics library location...",
     "Choose the folder of the graphics library.\nGraphics library location", "", R::always, C::none, H::application},
    {PreviewUsingHtm, "Preview course using the .HTM file",
     "Preview the course through its .HTM start page.\nPreview using the .HTM file", "",
     R::always, C::previewUsingHtm, H::frame},
    {PublishImagesAtStandardResolution, "Publish images at standard resolution (faster)",
     "Publish pictures at standard resolution, which is faster.\nStandard resolution", "",
     R::always, C::standardResolution, H::frame},
    {SaveSettingsAsDefault, "Set the &current settings as default",
     "Make the settings of this project the settings of every new project.\nSet settings as default", "",
     R::always, C::none, H::application},
    {ResetSettings, "&Reset settings", "New projects start with the built-in settings again.\nReset settings", "",
     R::always, C::none, H::application},
    {AutoBackupSettings, "Auto-backup settings...", "Choose whether and how often saving keeps a backup.\nAuto-backup",
     "", R::always, C::none, H::application},
    {AppExit, "E&xit", "Quit Corvessa; a project with unsaved changes is asked for first.\nExit", "Ctrl+Q",
     R::always, C::none, H::frame},
    // Edit
    {EditUndo, "&Undo", "Undo the last change to the selected text.\nUndo", "Ctrl+Z; Alt+Backspace",
     R::undo, C::none, H::frame},
    {EditCut, "Cu&t", "Cut the selection to the clipboard.\nCut", "Ctrl+X; Shift+Del", R::cutCopy, C::none, H::frame},
    {EditCopy, "&Copy", "Copy the selection to the clipboard.\nCopy", "Ctrl+C; Ctrl+Ins",
     R::cutCopy, C::none, H::frame},
    {EditPaste, "&Paste", "Insert the contents of the clipboard.\nPaste", "Ctrl+V; Shift+Ins",
     R::paste, C::none, H::frame},
    {EditFind, "&Find...", "Find and replace text on the current screen.\nFind", "Ctrl+F",
     R::find, C::none, H::editWindow},
    // View
    {ViewTabBar, "&Tab bar", "Show or hide the tab bar of the four windows.\nTab bar", "",
     R::always, C::framework, H::frame},
    {ViewStandardBar, "Stan&dard toolbar", "Show or hide the standard toolbar.\nStandard toolbar", "",
     R::always, C::framework, H::frame},
    {ViewFormattingBar, "&Formatting and drawing toolbar",
     "Show or hide the formatting and drawing toolbar of the Edit window.\nFormatting and drawing toolbar", "",
     R::always, C::framework, H::frame},
    {ViewSorter, "S&orter", "Show or hide the screen sorter of the Edit window.\nSorter", "",
     R::always, C::sorter, H::frame},
    {ViewEditBar, "&Edit toolbar", "Show or hide the edit toolbar of the Edit window.\nEdit toolbar", "",
     R::always, C::framework, H::frame},
    {ViewBackground, "&Background", "Show or hide the screen background in the Edit window.\nBackground", "",
     R::editCurrent, C::background, H::frame},
    {ViewGrid, "&Grid", "Show or hide the grid in the Edit window.\nGrid", "", R::editCurrent, C::grid, H::frame},
    {ViewStatusBar, "&Status Bar", "Show or hide the status bar.\nStatus bar", "", R::always, C::framework, H::frame},
    // Insert
    {NewScreen, "New Screen...", "Add a new screen to the course.\nNew screen", "F5",
     R::screenAllowed, C::none, H::editWindow},
    {NewDocument, "New Document...", "Import a new document into the course.\nNew document", "F6",
     R::newDocument, C::none, H::editWindow},
    {ScreenPopupNewScreen, "New screen...", "Add a new screen to the course.\nNew screen", "", R::screenAllowed,
     C::none, H::editWindow},
    {ScreenPopupImportDocument, "Import new document...", "Import a new document into the course.\nNew document", "",
     R::newDocument, C::none, H::editWindow},
    {InsertCompleteParagraph, "Complete the paragraph...",
     "Insert a complete-the-paragraph question.\nComplete the paragraph", "Ctrl+Shift+F1; Ctrl+Alt+F1",
     R::questionAllowed, C::none, H::editWindow},
    {InsertFillBlanks, "Fill in the blanks...", "Insert a fill-in-the-blanks question.\nFill in the blanks",
     "Ctrl+Shift+F2; Ctrl+Alt+F2", R::questionAllowed, C::none, H::editWindow},
    {InsertMatchPairs, "Match the pairs...", "Insert a match-the-pairs question.\nMatch the pairs",
     "Ctrl+Shift+F3; Ctrl+Alt+F3", R::questionAllowed, C::none, H::editWindow},
    {InsertMultipleChoice, "Multiple choice...", "Insert a multiple-choice question.\nMultiple choice",
     "Ctrl+Shift+F4; Ctrl+Alt+F4", R::questionAllowed, C::none, H::editWindow},
    {InsertTrueFalse, "True false...", "Insert a true-or-false question.\nTrue false", "Ctrl+Shift+F5; Ctrl+Alt+F5",
     R::questionAllowed, C::none, H::editWindow},
    {InsertPartIdentification, "Part identification...", "Insert a part-identification question.\nPart identification",
     "Ctrl+Shift+F6; Ctrl+Alt+F6", R::questionAllowed, C::none, H::editWindow},
    {InsertFreeFormText, "Free form text...", "Insert a free-form text question.\nFree form text",
     "Ctrl+Shift+F7; Ctrl+Alt+F7", R::questionAllowed, C::none, H::editWindow},
    {InsertFlashQuestion, "Flash question...", "Insert a Flash question.\nFlash question", "Ctrl+Shift+F8; Ctrl+Alt+F8",
     R::questionAllowed, C::none, H::editWindow},
    {InsertLikert, "Likert (slider) question ...", "Insert a Likert (slider) question.\nLikert question",
     "Ctrl+Shift+F9; Ctrl+Alt+F9", R::questionAllowed, C::none, H::editWindow},
    {InsertLibraryItems, "Library item(s)...", "Insert items saved to the library.\nLibrary items", "",
     R::screenAllowed, C::none, H::editWindow},
    {AddHtmlTextBox, "Insert HTML Text box", "Insert an HTML text box to the current screen.\nInsert HTML text box", "",
     R::editOrdinary, C::none, H::editWindow},
    // Tools
    {ToolsAddTable, "Add &table...", "Add a table to the current screen.\nAdd table", "",
     R::editOrdinary, C::none, H::editWindow},
    {MediaAudio, "Audio", "Add audio to the current screen.\nAudio", "", R::editOrdinary, C::none, H::editWindow},
    {MediaVideo, "Video", "Add a video to the current screen.\nVideo", "", R::editOrdinary, C::none, H::editWindow},
    {MediaYouTube, "YouTube", "Add a YouTube video to the current screen.\nYouTube", "",
     R::editOrdinary, C::none, H::editWindow},
    {MediaFlash, "Flash", "Add a Flash movie to the current screen.\nFlash", "",
     R::editOrdinary, C::none, H::editWindow},
    {MediaFlashVideo, "Flash video", "Add a Flash video to the current screen.\nFlash video", "",
     R::flashVideo, C::none, H::editWindow},
    {MediaAnimatedGif, "Animated GIF", "Add an animated GIF to the current screen.\nAnimated GIF", "",
     R::editOrdinary, C::none, H::editWindow},
    {MediaAcrobat, "Acrobat", "Add an Acrobat document to the current screen.\nAcrobat", "",
     R::editOrdinary, C::none, H::editWindow},
    {RecordNarration, "Record narration", "Record narration\nRecord narration", "",
     R::editOrdinary, C::none, H::editWindow},
    {ToolsAddLink, "Add &link...", "Link the selection to a screen, a file or a web page.\nAdd link", "",
     R::menuLink, C::none, H::editWindow},
    {AddGraphicFromFile, "Add graphic from file...", "Add a graphic from a file.\nAdd graphic from file", "",
     R::editOrdinary, C::none, H::editWindow},
    {AddGraphicFromLibrary, "Add graphic from library...",
     "Add a graphic from the graphics library.\nAdd graphic from library", "", R::editOrdinary, C::none, H::editWindow},
    {ReplaceGraphicFromFile, "Replace graphic from file...",
     "Replace the selected graphic from a file.\nReplace from file", "", R::picture, C::none, H::editWindow},
    {ReplaceGraphicFromLibrary, "Replace graphic from library...",
     "Replace the selected graphic from the graphics library.\nReplace from library", "",
     R::picture, C::none, H::editWindow},
    {ReplaceAltText, "Replace alt. text...", "Replace the alternative text of the selected graphic.\nAlt. text", "",
     R::picture, C::none, H::editWindow},
    {Keywords, "Keywords...", "Edit the keywords of the selected graphic.\nKeywords", "",
     R::editOrdinary, C::none, H::editWindow},
    {KenBurnsEffect, "Ken Burns effect...", "Pan and zoom over the selected graphic.\nKen Burns effect", "",
     R::picture, C::none, H::editWindow},
    {AddFinalPerformanceScreens, "Add final &performance screens",
     "Add the screens of the final performance assessment.\nFinal performance screens", "",
     R::noAssessment, C::none, H::editWindow},
    {AddPopupsOnlyFolder, "Add popups only folder", "Add the folder of popup screens.\nPopups only folder", "",
     R::noPopupsFolder, C::none, H::editWindow},
    {AddGlossaryFolder, "Add glossary folder", "Add the folder of glossary screens.\nGlossary folder", "",
     R::noGlossaryFolder, C::none, H::editWindow},
    {SaveToLibrary, "Save to Library...", "Save items of the current screen to the library.\nSave to library", "",
     R::editScreen, C::none, H::editWindow},
    {SpellProject, "Entire project", "Check the spelling of the entire project.\nSpell check project", "",
     R::editCurrent, C::none, H::frame},
    {SpellCurrentScreen, "Current screen", "Check the spelling of the current screen.\nSpell check screen", "",
     R::editCurrent, C::none, H::frame},
    {LanguageAmerican, "English/American", "Check spelling in American English.\nEnglish/American", "",
     R::always, C::language, H::frame},
    {LanguageCanadian, "English/Canadian", "Check spelling in Canadian English.\nEnglish/Canadian", "",
     R::always, C::language, H::frame},
    {LanguageUk, "English/UK", "Check spelling in British English.\nEnglish/UK", "", R::always, C::language, H::frame},
    {EditRemediation, "&Edit remeditation...", "Edit the remediation of the current screen.\nEdit remediation", "",
     R::remediation, C::none, H::editWindow},
    // Views, Windows and Help
    {ModeSettings, "Settings", "Show the Settings window.\nSettings", "", R::otherView, C::none, H::application},
    {ModeImport, "Import", "Show the Import window.\nImport", "", R::otherView, C::none, H::application},
    {ModeEdit, "Edit", "Show the Edit window.\nEdit", "", R::otherView, C::none, H::application},
    {ModePublish, "Publish", "Show the Publish window.\nPublish", "", R::otherView, C::none, H::application},
    {WindowSettings, "1. Settings", "Show the Settings window.\nSettings", "Ctrl+1",
     R::otherView, C::none, H::application},
    {WindowImport, "2. Import", "Show the Import window.\nImport", "Ctrl+2", R::otherView, C::none, H::application},
    {WindowEdit, "3. Edit", "Show the Edit window.\nEdit", "Ctrl+3", R::otherView, C::none, H::application},
    {WindowPublish, "4. Publish", "Show the Publish window.\nPublish", "Ctrl+4", R::otherView, C::none, H::application},
    {WindowPreview, "Preview", "Preview the current screen in the browser.\nPreview", "F12",
     R::editOrdinary, C::none, H::editWindow},
    {AppHelp, "&Corvessa Help", "Open the help of Corvessa.\nHelp", "F1", R::always, C::none, H::frame},
    {AppAbout, "&About Corvessa...", "Show the program's version and copyright.\nAbout", "",
     R::always, C::none, H::application},
    // Buttons of the bars only
    {AddTextBox, nullptr, "Insert a text box to the current screen.\nInsert textbox", "",
     R::ordinary, C::none, H::editWindow},
    {FontName, nullptr, "Change the font name of the selected text.\nFont  name", "",
     R::textSelection, C::none, H::fontBox},
    {FontSize, nullptr, "Change size of selected font.\nFont size", "", R::textSelection, C::none, H::fontBox},
    {Bold, nullptr, "Make selected text bold.\nBold", "", R::textSelection, C::none, H::editWindow},
    {Italic, nullptr, "Make selected text italic.\nItalic", "", R::textSelection, C::none, H::editWindow},
    {Underline, nullptr, "Make selected text underline.\nUnderline", "", R::textSelection, C::none, H::editWindow},
    {Strikeout, nullptr, "Strikeout selected text.\nStrikeout", "", R::textSelection, C::none, H::editWindow},
    {TextColour, nullptr, "Change color of selected text.\nText color", "", R::textSelection, C::none, H::editWindow},
    {Bulleting, nullptr, "Bulleted list on/off\nBulleting", "", R::listSelection, C::none, H::editWindow},
    {Numbering, nullptr, "Numbered list on/off\nNumbering", "", R::listSelection, C::none, H::editWindow},
    {DecreaseIndent, nullptr, "Decrease text indentation\nDecrease indent", "",
     R::textSelection, C::none, H::editWindow},
    {IncreaseIndent, nullptr, "Increase text indentation\nIncrease indent", "",
     R::textSelection, C::none, H::editWindow},
    {AlignLeft, nullptr, "Align text left\nAlign left", "", R::textSelection, C::none, H::editWindow},
    {AlignCentre, nullptr, "Centre text\nCentre", "", R::textSelection, C::none, H::editWindow},
    {AlignRight, nullptr, "Align text right\nAlign right", "", R::textSelection, C::none, H::editWindow},
    {Justify, nullptr, "Justify text\nJustify", "", R::textSelection, C::none, H::editWindow},
    {DrawLine, nullptr, "Draw a new line.\nLine", "", R::ordinary, C::lineTool, H::editWindow},
    {DrawRectangle, nullptr, "Draw a new rectangle.\nRectangle", "", R::ordinary, C::rectangleTool, H::editWindow},
    {DrawCircle, nullptr, "Draw a new circle.\nCircle", "", R::ordinary, C::circleTool, H::editWindow},
    {FillColour, nullptr, "Change the fill color of the selected shape.\nFill Color", "",
     R::filledShape, C::none, H::editWindow},
    {LineColour, nullptr, "Change the line color of the selected shape.\nLine Color", "",
     R::outlinedShape, C::none, H::editWindow},
    {LineStyle, nullptr, "Change the line style of the selected shape.\nLine Style", "",
     R::outlinedShape, C::none, H::editWindow},
    {AddScreenMenu, nullptr, "Add screen.\nAdd screen", "", R::editWindowShown, C::none, H::editWindow},
    {AddQuestionMenu, nullptr, "Add a question to the current screen.\nAdd question", "",
     R::questionScreen, C::none, H::editWindow},
    {EditQuestion, nullptr, "Edit the question of the current screen.\nEdit question", "",
     R::questionPage, C::none, H::editWindow},
    {AddTable, nullptr, "Add a table to the current screen.\nAdd table", "", R::ordinary, C::none, H::editWindow},
    {AddMediaMenu, nullptr, "Add audio, video or other media to the current screen.\nAdd media", "",
     R::ordinary, C::none, H::editWindow},
    {EditGraphicMenu, nullptr, "Add or replace a graphic on the current screen.\nEdit graphic", "",
     R::ordinary, C::none, H::editWindow},
    {AddLink, nullptr, "Link the selection to a screen, a file or a web page.\nAdd link", "",
     R::barLink, C::none, H::editWindow},
    {PreviewScreen, nullptr, "Preview the current screen in the browser.\nPreview", "",
     R::ordinary, C::none, H::editWindow},
};

// Rows are {depth, command number, text}. A row with number 0 and a text opens a menu at depth 0,
// or a submenu whose rows follow one level deeper. A row with number 0 and no text separates
// groups. Command rows carry no text here; the texts are in kCommands.
const MenuLine kMenuBar[] = {
    {0, 0, "&File"},
    {1, FileNew, nullptr}, {1, FileOpen, nullptr}, {1, FileSave, nullptr}, {1, FileSaveAs, nullptr},
    {1, 0, nullptr}, {1, kRecentFilesLine, nullptr},
    {1, 0, "Publish"},
    {2, PublishStandaloneMenu, nullptr}, {2, PublishLanMenu, nullptr}, {2, PublishWebMenu, nullptr},
    {2, PublishLmsMenu, nullptr},
    {1, 0, "&Preferences"},
    {2, PublishSettings, nullptr}, {2, GraphicsLibraryLocation, nullptr}, {2, PreviewUsingHtm, nullptr},
    {2, PublishImagesAtStandardResolution, nullptr}, {2, 0, nullptr}, {2, SaveSettingsAsDefault, nullptr},
    {2, ResetSettings, nullptr}, {2, 0, nullptr}, {2, AutoBackupSettings, nullptr},
    {1, 0, nullptr}, {1, AppExit, nullptr},
    {0, 0, "&Edit"},
    {1, EditUndo, nullptr}, {1, 0, nullptr}, {1, EditCut, nullptr}, {1, EditCopy, nullptr}, {1, EditPaste, nullptr},
    {1, 0, nullptr}, {1, EditFind, nullptr},
    {0, 0, "&View"},
    {1, ViewTabBar, nullptr}, {1, ViewStandardBar, nullptr}, {1, 0, nullptr}, {1, ViewFormattingBar, nullptr},
    {1, ViewSorter, nullptr}, {1, ViewEditBar, nullptr}, {1, ViewBackground, nullptr}, {1, ViewGrid, nullptr},
    {1, 0, nullptr}, {1, ViewStatusBar, nullptr},
    {0, 0, "&Insert"},
    {1, NewScreen, nullptr}, {1, NewDocument, nullptr},
    {1, 0, "Question"},
    {2, InsertCompleteParagraph, nullptr}, {2, InsertFillBlanks, nullptr}, {2, InsertMatchPairs, nullptr},
    {2, InsertMultipleChoice, nullptr}, {2, InsertTrueFalse, nullptr}, {2, InsertPartIdentification, nullptr},
    {2, InsertFreeFormText, nullptr}, {2, InsertFlashQuestion, nullptr}, {2, InsertLikert, nullptr},
    {1, InsertLibraryItems, nullptr}, {1, AddHtmlTextBox, nullptr},
    {0, 0, "&Tools"},
    {1, ToolsAddTable, nullptr},
    {1, 0, "Add &media"},
    {2, MediaAudio, nullptr}, {2, MediaVideo, nullptr}, {2, MediaYouTube, nullptr}, {2, MediaFlash, nullptr},
    {2, MediaFlashVideo, nullptr}, {2, MediaAnimatedGif, nullptr}, {2, MediaAcrobat, nullptr},
    {2, RecordNarration, nullptr},
    {1, ToolsAddLink, nullptr},
    {1, 0, "Add/Replace &graphics"},
    {2, AddGraphicFromFile, nullptr}, {2, AddGraphicFromLibrary, nullptr}, {2, 0, nullptr},
    {2, ReplaceGraphicFromFile, nullptr}, {2, ReplaceGraphicFromLibrary, nullptr}, {2, 0, nullptr},
    {2, ReplaceAltText, nullptr}, {2, Keywords, nullptr}, {2, 0, nullptr}, {2, KenBurnsEffect, nullptr},
    {1, 0, nullptr},
    {1, AddFinalPerformanceScreens, nullptr}, {1, AddPopupsOnlyFolder, nullptr}, {1, AddGlossaryFolder, nullptr},
    {1, 0, nullptr}, {1, SaveToLibrary, nullptr}, {1, 0, nullptr},
    {1, 0, "Spelling"},
    {2, SpellProject, nullptr}, {2, SpellCurrentScreen, nullptr}, {2, 0, nullptr},
    {2, 0, "Language"},
    {3, LanguageAmerican, nullptr}, {3, LanguageCanadian, nullptr}, {3, LanguageUk, nullptr},
    {1, 0, nullptr}, {1, EditRemediation, nullptr},
    {0, 0, "&Windows"},
    {1, WindowSettings, nullptr}, {1, WindowImport, nullptr}, {1, WindowEdit, nullptr}, {1, WindowPublish, nullptr},
    {1, 0, nullptr}, {1, WindowPreview, nullptr},
    {0, 0, "&Help"},
    {1, AppHelp, nullptr}, {1, AppAbout, nullptr},
};

// The edit bar's popup menus, each under its button.
const MenuLine kScreenPopup[] = {{0, ScreenPopupNewScreen, nullptr}, {0, ScreenPopupImportDocument, nullptr}};
// Uses the same numbers as the Insert menu's Question submenu, so each popup row shares its twin's
// kCommands entry, with its rule and its handler.
const MenuLine kQuestionPopup[] = {
    {0, InsertCompleteParagraph, nullptr}, {0, InsertFillBlanks, nullptr}, {0, InsertMatchPairs, nullptr},
    {0, InsertMultipleChoice, nullptr}, {0, InsertTrueFalse, nullptr}, {0, InsertPartIdentification, nullptr},
    {0, InsertFreeFormText, nullptr}, {0, InsertFlashQuestion, nullptr}, {0, InsertLikert, nullptr},
};
// Uses the same numbers, in the same order, as Tools > Add media, RecordNarration included.
const MenuLine kMediaPopup[] = {
    {0, MediaAudio, nullptr}, {0, MediaVideo, nullptr}, {0, MediaYouTube, nullptr}, {0, MediaFlash, nullptr},
    {0, MediaFlashVideo, nullptr}, {0, MediaAnimatedGif, nullptr}, {0, MediaAcrobat, nullptr},
    {0, RecordNarration, nullptr},
};
// Follows Tools > Add/Replace graphics under the same numbers, except Keywords, which only the
// menu has.
const MenuLine kGraphicPopup[] = {
    {0, AddGraphicFromFile, nullptr}, {0, AddGraphicFromLibrary, nullptr}, {0, 0, nullptr},
    {0, ReplaceGraphicFromFile, nullptr}, {0, ReplaceGraphicFromLibrary, nullptr}, {0, 0, nullptr},
    {0, ReplaceAltText, nullptr}, {0, 0, nullptr}, {0, KenBurnsEffect, nullptr},
};
// Each edit bar button number is paired with a name string and its rows; BarPopup finds a popup by
// that button number.
const PopupMenu kBarPopups[] = {
    {AddScreenMenu, "AddScreenMenu", kScreenPopup},
    {AddQuestionMenu, "AddQuestionMenu", kQuestionPopup},
    {AddMediaMenu, "AddMediaMenu", kMediaPopup},
    {EditGraphicMenu, "EditGraphicMenu", kGraphicPopup},
};

// The canvas's context menu: entries of its own, with texts of their own.
const MenuLine kCanvasMenu[] = {
    {0, CanvasMenu::Cut, "Cu&t"}, {0, CanvasMenu::Copy, "&Copy"}, {0, CanvasMenu::Paste, "&Paste"},
    {0, 0, nullptr},
    {0, CanvasMenu::NewScreen, "Add new screen..."}, {0, CanvasMenu::ImportDocument, "Import new document..."},
    {0, 0, nullptr},
    {0, 0, "Add question"},
    {1, CanvasMenu::CompleteParagraph, "Complete the paragraph..."}, {1, CanvasMenu::FillBlanks, "Fill in the blanks..."},
    {1, CanvasMenu::MatchPairs, "Match the pairs..."}, {1, CanvasMenu::MultipleChoice, "Multiple choice..."},
    {1, CanvasMenu::TrueFalse, "True false..."}, {1, CanvasMenu::PartIdentification, "Part identification..."},
    {1, CanvasMenu::FreeFormText, "Free form text..."}, {1, CanvasMenu::FlashQuestion, "Flash question..."},
    {0, CanvasMenu::GraphicFromFile, "Add graphic from file..."},
    {0, CanvasMenu::GraphicFromLibrary, "Add graphic from library..."},
    {0, CanvasMenu::AddTable, "Add table..."},
    {0, 0, "Add media"},
    {1, CanvasMenu::MediaAudio, "Audio"}, {1, CanvasMenu::MediaVideo, "Video"}, {1, CanvasMenu::MediaYouTube, "YouTube"},
    {1, CanvasMenu::MediaFlash, "Flash"}, {1, CanvasMenu::MediaFlashVideo, "Flash Video"},
    {1, CanvasMenu::MediaAnimatedGif, "Animated GIF"}, {1, CanvasMenu::MediaAcrobat, "Acrobat"},
    {1, CanvasMenu::MediaNarration, "Record narration"},
};

// The windows' own menus: entries with texts of their own, which the windows grey and carry out themselves.
const MenuLine kTextboxMenu[] = {
    {0, TextboxMenu::CutTextbox, "Cu&t Textbox"}, {0, TextboxMenu::CopyTextbox, "&Copy Textbox"},
    {0, TextboxMenu::PasteTextbox, "&Paste Textbox"},
    {0, 0, nullptr},
    {0, TextboxMenu::CutText, "Cut T&ext"}, {0, TextboxMenu::CopyText, "Copy Te&xt"},
    {0, TextboxMenu::PasteText, "Pa&ste Text"},
    {0, 0, nullptr},
    {0, TextboxMenu::Font, "&Font..."}, {0, TextboxMenu::Bold, "&Bold"}, {0, TextboxMenu::Italic, "&Italic"},
    {0, TextboxMenu::Underline, "&Underline"}, {0, TextboxMenu::Strikeout, "&Strikeout"},
    {0, TextboxMenu::Bullet, "Bu&llet"},
    {0, 0, nullptr},
    {0, TextboxMenu::LeftAlign, "Left align"}, {0, TextboxMenu::Centre, "Centre"},
    {0, TextboxMenu::RightAlign, "Right align"}, {0, TextboxMenu::Justify, "Justify"},
    {0, TextboxMenu::DecreaseIndent, "De&crease Indent"}, {0, TextboxMenu::IncreaseIndent, "I&ncrease Indent"},
    {0, TextboxMenu::LeftToRight, "Left to right"}, {0, TextboxMenu::RightToLeft, "Right to left"},
    {0, 0, nullptr},
    {0, TextboxMenu::DeleteLink, "&Delete Link"},
    {0, 0, nullptr},
    {0, TextboxMenu::BringToTop, "B&ring to top"}, {0, TextboxMenu::SendToBack, "Send to bac&k"},
    {0, TextboxMenu::Properties, "Properties..."},
};

// Follows kTextboxMenu for a table's cell: the whole-object entries name the table, there are
// three justify entries and no indent, direction or Properties entries, and Update Table is added.
const MenuLine kCellMenu[] = {
    {0, CellMenu::CutTable, "Cu&t Table"}, {0, CellMenu::CopyTable, "&Copy Table"},
    {0, CellMenu::PasteTable, "&Paste Table"},
    {0, 0, nullptr},
    {0, CellMenu::CutText, "Cut T&ext"}, {0, CellMenu::CopyText, "Copy Te&xt"}, {0, CellMenu::PasteText, "Pa&ste Text"},
    {0, 0, nullptr},
    {0, CellMenu::Font, "&Font..."}, {0, CellMenu::Bold, "&Bold"}, {0, CellMenu::Italic, "&Italic"},
    {0, CellMenu::Underline, "&Underline"}, {0, CellMenu::Strikeout, "&Strikeout"}, {0, CellMenu::Bullet, "Bu&llet"},
    {0, 0, nullptr},
    {0, CellMenu::LeftJustify, "Left justify"}, {0, CellMenu::Centre, "Centre"},
    {0, CellMenu::RightJustify, "Right justify"},
    {0, 0, nullptr},
    {0, CellMenu::UpdateTable, "Update &Table..."}, {0, CellMenu::DeleteLink, "Delete Link"},
    {0, 0, nullptr},
    {0, CellMenu::BringToTop, "B&ring to top"}, {0, CellMenu::SendToBack, "Send to bac&k"},
};

// Three rows with texts of their own; none of their numbers appears in kCommands.
const MenuLine kScreenListMenu[] = {
    {0, ScreenListMenu::Copy, "&Copy"}, {0, ScreenListMenu::Paste, "&Paste"}, {0, ScreenListMenu::Edit, "&Edit"},
};

// The components' windows' menus: Cut, Copy and Paste, the kind's own entries, Bring to top and Send to
// back, Properties, as far as the kind has them.
namespace CM = ComponentMenu;
// Audio and video have an Edit entry and Properties; the ellipse and rectangle menus have neither,
// only the clipboard entries and the ordering pair.
const MenuLine kAudioMenu[] = {
    {0, CM::AudioCut, "Cu&t"}, {0, CM::AudioCopy, "&Copy"}, {0, CM::AudioPaste, "&Paste"},
    {0, CM::EditAudio, "Edit"},
    {0, CM::AudioToTop, "Bring to top"}, {0, CM::AudioToBack, "Send to back"},
    {0, CM::AudioProperties, "Properties..."},
};
// Only the three clipboard entries; a question has no ordering or properties entries here.
const MenuLine kQuestionMenu[] = {
    {0, CM::QuestionCut, "Cu&t"}, {0, CM::QuestionCopy, "&Copy"}, {0, CM::QuestionPaste, "&Paste"},
};
const MenuLine kEllipseMenu[] = {
    {0, CM::EllipseCut, "Cu&t"}, {0, CM::EllipseCopy, "&Copy"}, {0, CM::EllipsePaste, "&Paste"},
    {0, CM::EllipseToTop, "Bring to Top"}, {0, CM::EllipseToBack, "Send to Back"},
};
// The Ken Burns row reuses the Tools number KenBurnsEffect rather than a ComponentMenu number, so
// Find gives it the Tools command's entry.
const MenuLine kPictureMenu[] = {
    {0, CM::PictureCut, "Cu&t"}, {0, CM::PictureCopy, "&Copy"}, {0, CM::PicturePaste, "&Paste"},
    {0, CM::ReplaceFromFile, "Replace graphic from file..."},
    {0, CM::ReplaceFromLibrary, "Replace graphic from library..."},
    {0, CM::ReplaceAltText, "Replace Alt Text..."}, {0, KenBurnsEffect, "Ken Burns effect..."},
    {0, CM::DeleteLink, "Delete link"},
    {0, CM::PictureToTop, "Bring to Top"}, {0, CM::PictureToBack, "Send to Back"},
    {0, CM::PictureProperties, "Properties..."},
};
const MenuLine kRectangleMenu[] = {
    {0, CM::RectangleCut, "Cu&t"}, {0, CM::RectangleCopy, "&Copy"}, {0, CM::RectanglePaste, "&Paste"},
    {0, CM::RectangleToTop, "Bring to Top"}, {0, CM::RectangleToBack, "Send to Back"},
};
const MenuLine kVideoMenu[] = {
    {0, CM::VideoCut, "Cu&t"}, {0, CM::VideoCopy, "&Copy"}, {0, CM::VideoPaste, "&Paste"},
    {0, CM::EditVideo, "Edit"},
    {0, CM::VideoToTop, "Bring to Top"}, {0, CM::VideoToBack, "Send to Back"},
    {0, CM::VideoProperties, "Properties..."},
};
// Two replace rows only. Their numbers differ from the picture menu's ReplaceFromFile and
// ReplaceFromLibrary.
const MenuLine kTopicMenu[] = {
    {0, CM::ReplaceTopicFromFile, "Replace graphic from file..."},
    {0, CM::ReplaceTopicFromLibrary, "Replace graphic from library..."},
};
// A single row: replacing the link's text.
const MenuLine kLinkMenu[] = {{0, CM::ReplaceLinkText, "&Replace Link Text..."}};

// Whether the command applies to the kind of the selected component (the kind table's command sets).
bool Selected(const CUiState &s, CComponentKind::Command command)
{
    return CComponentKind::Takes(s.selectedType, command);
}

// True only with a current screen whose type IsOrdinaryScreenType accepts; without a current
// screen, screenType is never read.
bool Ordinary(const CUiState &s) { return s.hasCurrentScreen && IsOrdinaryScreenType(s.screenType); }

bool ScreenOfType(const CUiState &s, std::initializer_list<int> types)
{
    // Example: ScreenOfType(s, {pt_remediation}) is false whenever hasCurrentScreen is false,
    // whatever screenType holds.
    return s.hasCurrentScreen && std::find(types.begin(), types.end(), s.screenType) != types.end();
}

// The screens a question may be inserted at.
bool QuestionPlace(const CUiState &s) { return ScreenOfType(s, {pt_container, pt_document, pt_question}); }

// Counts as a text selection when the selected kind takes kEditsText; this test feeds the undo and
// paste rules and Dispatch.
bool TextSelected(const CUiState &s) { return Selected(s, CComponentKind::kEditsText); }

} // namespace

// These spans cover file-scope arrays, so they stay valid for the life of the program; callers
// read the rows in order.
std::span<const Command> Commands() { return kCommands; }

std::span<const MenuLine> MenuBar() { return kMenuBar; }

// Searches the four popups one by one; a number without a popup, such as AddTable, gives nullptr.
const PopupMenu *BarPopup(int commandId)
{
    for (const PopupMenu &popup : kBarPopups)
        if (popup.command == commandId)
            return &popup;
    return nullptr;
}

std::span<const MenuLine> CanvasContextMenu() { return kCanvasMenu; }

std::span<const MenuLine> TextboxContextMenu() { return kTextboxMenu; }

std::span<const MenuLine> TableCellContextMenu() { return kCellMenu; }

std::span<const MenuLine> ScreenListContextMenu() { return kScreenListMenu; }

// Each enumerator has its own case; a value outside the enum falls past the switch to an empty
// span.
std::span<const MenuLine> ComponentContextMenu(ComponentMenuKind kind)
{
    switch (kind) {
    case ComponentMenuKind::audio: return kAudioMenu;
    case ComponentMenuKind::question: return kQuestionMenu;
    case ComponentMenuKind::ellipse: return kEllipseMenu;
    case ComponentMenuKind::picture: return kPictureMenu;
    case ComponentMenuKind::rectangle: return kRectangleMenu;
    case ComponentMenuKind::video: return kVideoMenu;
    case ComponentMenuKind::topic: return kTopicMenu;
    case ComponentMenuKind::link: return kLinkMenu;
    }
    return {};
}

// Builds the list of greyed entry numbers. Cut and Copy are always greyed and Paste is greyed on
// an empty clipboard. With no screen, all table, picture and media entries are greyed; on a
// container, popups-only or glossary screen, only the table and picture entries and the MediaMenu
// number are. Import is greyed while one is pending, and question entries are never greyed here.
// Example: a glossary screen, a full clipboard and no pending import give {Cut, Copy,
// GraphicFromFile, GraphicFromLibrary, AddTable, MediaMenu}.
std::vector<int> CanvasMenuGreyed(const CCorvPage *screen, bool clipboardEmpty, bool importPending)
{
    namespace M = CanvasMenu;
    std::vector<int> greyed{M::Cut, M::Copy};
    if (clipboardEmpty)
        greyed.push_back(M::Paste);
    if (!screen) {
        greyed.insert(greyed.end(), {M::AddTable, M::MediaMenu, M::GraphicFromFile, M::GraphicFromLibrary, M::MediaAudio,
                                     M::MediaVideo, M::MediaYouTube, M::MediaFlash, M::MediaFlashVideo,
                                     M::MediaAnimatedGif, M::MediaAcrobat, M::MediaNarration});
    } else {
        // GetPageType is read only for a non-null screen; a remediation screen adds nothing to the
        // list here.
        const int type = screen->GetPageType();
        if (type == pt_container || type == pt_popups_only || type == pt_glossary)
            greyed.insert(greyed.end(), {M::GraphicFromFile, M::GraphicFromLibrary, M::AddTable, M::MediaMenu});
    }
    if (importPending)
        greyed.push_back(M::ImportDocument);
    return greyed;
}

// Searches kCommands one by one. Numbers found only in context menus, such as CanvasMenu::Cut,
// give nullptr, and so does 0.
const Command *Find(int commandId)
{
    for (const Command &c : kCommands)
        if (c.id == commandId)
            return &c;
    return nullptr;
}

// Question and document screens count as ordinary. Example: pt_question passes and pt_glossary
// fails.
bool IsOrdinaryScreenType(int pageType)
{
    return pageType != pt_container && pageType != pt_popups_only && pageType != pt_remediation &&
           pageType != pt_glossary;
}

// Evaluates the command's Rule on the snapshot. Rules that test edit hold only while the Edit view
// is current. The three folder rules and the rules from remediation on never read the current
// view, so they give the same answer in every view.
bool IsEnabled(const Command &command, const CUiState &s)
{
    const bool edit = s.currentViewIndex == EditViewIndex;
    switch (command.enabled) {
    case Rule::none: return false;
    case Rule::always: return true;
    case Rule::otherView:
        return CViewSwitcher::IsViewCommandEnabled(s.currentViewIndex, CViewSwitcher::ViewIndexOfCommand(command.id));
    case Rule::editCurrent: return edit;
    // Undo needs a text-editing kind selected and a selection that reports it can undo; holding a
    // copied component does not enable it.
    case Rule::undo: return edit && s.hasCurrentScreen && TextSelected(s) && s.selectionCanUndo;
    case Rule::cutCopy:
        return edit && s.hasCurrentScreen && Selected(s, CComponentKind::kCutCopy);
    // Enabled by a text selection or a held copy; these are the two cases in which Dispatch
    // returns something for EditPaste.
    case Rule::paste: return edit && s.hasCurrentScreen && (TextSelected(s) || s.holdsCopiedComponent);
    case Rule::find: return edit && s.courseHasScreens;
    case Rule::screenAllowed: return edit && s.canAddScreenHere;
    // importPending is compared with 0, so any nonzero value disables New Document.
    case Rule::newDocument: return edit && s.importPending == 0;
    case Rule::questionAllowed: return edit && QuestionPlace(s);
    case Rule::editOrdinary: return edit && Ordinary(s);
    case Rule::flashVideo:
        // Wider than editOrdinary, since popups-only and glossary screens allow it. Example: on a
        // pt_glossary screen in the Edit view, MediaFlashVideo is enabled but MediaFlash is not.
        return edit && s.hasCurrentScreen && s.screenType != pt_container && s.screenType != pt_remediation;
    // The link dialog links the words selected in a text box, or a whole picture.
    case Rule::menuLink: return edit && Ordinary(s) && Selected(s, CComponentKind::kMenuLink);
    case Rule::picture: return edit && Ordinary(s) && Selected(s, CComponentKind::kPicture);
    // These three rules read only the course's flags, so their Tools entries stay enabled from any
    // view until the assessment screens or the folder exist.
    case Rule::noAssessment: return !s.hasAssessmentPages;
    case Rule::noPopupsFolder: return !s.hasPopupsOnlyFolder;
    case Rule::noGlossaryFolder: return !s.hasGlossaryFolder;
    case Rule::editScreen: return edit && s.hasCurrentScreen && s.courseHasScreens;
    // Only a current remediation screen enables EditRemediation, in any view.
    case Rule::remediation: return ScreenOfType(s, {pt_remediation});
    case Rule::questionScreen: return QuestionPlace(s);
    case Rule::questionPage: return ScreenOfType(s, {pt_question});
    case Rule::ordinary: return Ordinary(s);
    case Rule::barLink: return Ordinary(s) && Selected(s, CComponentKind::kBarLink);
    // The formatting commands work on the selection of a text box or of a table's cell; an HTML text box
    // makes lists of its own text while it is being edited.
    case Rule::textSelection: return s.hasCurrentScreen && Selected(s, CComponentKind::kFormatsText);
    // Example: a selected kind that takes only kListsWhileEditing enables Bulleting and Numbering
    // only while htmlTextBeingEdited is true.
    case Rule::listSelection:
        return s.hasCurrentScreen && (Selected(s, CComponentKind::kFormatsText) ||
                                      (Selected(s, CComponentKind::kListsWhileEditing) && s.htmlTextBeingEdited));
    case Rule::filledShape: return Ordinary(s) && Selected(s, CComponentKind::kFillColour);
    case Rule::outlinedShape: return Ordinary(s) && Selected(s, CComponentKind::kLineColour);
    case Rule::editWindowShown: return s.editWindowShown;
    }
    // Reached only for a Rule value outside the enumerators.
    return false;
}

// Check::none and Check::framework give false here, so this function never reports the bar toggles
// as checked.
bool IsChecked(const Command &command, const CUiState &s)
{
    const bool edit = s.currentViewIndex == EditViewIndex;
    switch (command.checked) {
    case Check::none:
    case Check::framework: return false;
    case Check::previewUsingHtm: return s.previewUsingHtm != 0;
    case Check::standardResolution: return s.publishImagesAtStandardResolution != 0;
    // showSorter must equal 1 exactly; any other value, 2 included, leaves Sorter unchecked.
    case Check::sorter: return s.showSorter == 1;
    case Check::background: return edit && s.showBackground != 0;
    case Check::grid: return edit && s.showGrid != 0;
    // Checked when the dictionary setting holds this command's own number, so at most one of the
    // three language entries is checked.
    case Check::language: return s.dictionaryLanguage == command.id;
    case Check::lineTool: return s.lineToolArmed;
    case Check::rectangleTool: return s.rectangleToolArmed;
    case Check::circleTool: return s.circleToolArmed;
    }
    return false;
}

// Tells what an Edit command does with the clipboard; outside the Edit view, or without a current
// screen, the answer is none. Copy takes HTML text before the selected component. Paste pastes
// text unless the text is HTML and a component is held. Example: HTML text selected with a copy
// held gives pasteComponent, the same without a copy gives pasteText, and plain text with a copy
// held gives pasteText.
ClipboardAction Dispatch(int commandId, const CUiState &s)
{
    using A = ClipboardAction;
    if (s.currentViewIndex != EditViewIndex || !s.hasCurrentScreen)
        return A::none;
    const bool component = Selected(s, CComponentKind::kCutCopy);
    const bool text = TextSelected(s);
    const bool html = Selected(s, CComponentKind::kHtmlText);
    switch (commandId) {
    case EditUndo:
        // Undo never acts on components; without a text selection it returns none.
        if (!text)
            return A::none;
        return html ? A::undoHtml : A::undoText;
    // Cut has no text case: only a selected kind that takes kCutCopy gives an action.
    case EditCut: return component ? A::cutComponent : A::none;
    case EditCopy:
        if (html)
            return A::copySelectedText;
        return component ? A::copyComponent : A::none;
    case EditPaste:
        if (text && !html)
            return A::pasteText;
        if (s.holdsCopiedComponent)
            return A::pasteComponent;
        return text ? A::pasteText : A::none;
    // Any other number, the canvas's own Cut and Copy included, gives none.
    default: return A::none;
    }
}

// ---- Handlers ----

namespace {

// Every registration of a number, the one in front last.
std::unordered_map<int, std::vector<Registered>> &Registry()
{
    // This is a function-local static, built on its first call, so registrations made during other
    // statics' construction still find it. Each vector is kept in registration order, and its last
    // element is the one HandlerOf returns.
    static std::unordered_map<int, std::vector<Registered>> registry;
    return registry;
}

} // namespace

// Removes every registration this object made, under every number, and erases numbers left with
// none. HandlerOf then reports the newest registration still alive, or nullptr. The loop takes its
// next iterator from erase because the erased one is no longer valid.
Registrations::~Registrations()
{
    auto &registry = Registry();
    for (auto it = registry.begin(); it != registry.end();) {
        std::erase_if(it->second, [this](const Registered &r) { return r.registrations == this; });
        it = it->second.empty() ? registry.erase(it) : std::next(it);
    }
}

// Appends, so the latest Add of a number stands in front for HandlerOf, even ahead of older
// registrations by other objects. Adding the same number twice keeps both; Run uses the later one.
void Registrations::Add(int commandId, Runner run)
{
    Registry()[commandId].push_back({this, m_owner, std::move(run)});
}

// Each number gets its own copy of run.
void Registrations::Add(std::initializer_list<int> commandIds, const Runner &run)
{
    for (int id : commandIds)
        Add(id, run);
}

// Runs this object's latest runner for the number, scanning from the back. It returns false when
// the number is unknown or only other objects registered it, even though HandlerOf would report
// one of theirs.
bool Registrations::Run(int commandId) const
{
    const auto found = Registry().find(commandId);
    if (found == Registry().end())
        return false;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        if (it->registrations == this) {
            // A copy: the handler may register or remove others.
            const Runner run = it->run;
            // The runner may have changed this number's vector, so the loop returns at once
            // instead of touching it again.
            run(commandId);
            return true;
        }
    }
    return false;
}

// Gives the newest registration by any object, or nullptr. The pointer points into the number's
// vector, so it stays valid only until the next Add or removal for that number.
const Registered *HandlerOf(int commandId)
{
    const auto found = Registry().find(commandId);
    return found == Registry().end() || found->second.empty() ? nullptr : &found->second.back();
}

} // namespace CorvCommandTable
