#pragma once

// Command numbers of the main frame's menus, bars and keys, of the canvas's context menu and of the windows'
// own menus. Views, bars and tests name commands by them.
namespace CorvCommand {
enum : int {
    // File
    FileNew = 57600,
    FileOpen = 57601,
    FileSave = 57603,
    FileSaveAs = 57604,
    FileMruFirst = 57616,
    AppExit = 57665,
    PublishStandaloneMenu = 32981,
    PublishLanMenu = 32982,
    PublishWebMenu = 32983,
    PublishLmsMenu = 32984,
    // Edit
    EditUndo = 57643,
    EditCut = 57635,
    EditCopy = 57634,
    EditPaste = 57637,
    EditFind = 57636,
    // View
    ViewTabBar = 59392,
    ViewStandardBar = 32888,
    ViewFormattingBar = 32889,
    ViewEditBar = 32890,
    ViewStatusBar = 59393,
    // The four main views: mode bar, aliases, Windows menu.
    ModeSettings = 32775,
    ModeImport = 32776,
    ModeEdit = 32777,
    ModePublish = 32778,
    AliasSettings = 32771,
    AliasImport = 32772,
    AliasEdit = 32773,
    AliasPublish = 32774,
    WindowSettings = 32911,
    WindowImport = 32912,
    WindowEdit = 32913,
    WindowPublish = 32914,
    // Preferences
    PublishSettings = 32926,
    GraphicsLibraryLocation = 32929,
    PreviewUsingHtm = 33071,
    PublishImagesAtStandardResolution = 33087,
    SaveSettingsAsDefault = 32930,
    ResetSettings = 32931,
    AutoBackupSettings = 32943,
    // View toggles of the Edit window
    ViewSorter = 32840,
    ViewBackground = 33082,
    ViewGrid = 33084,
    // Insert
    NewScreen = 32896,
    NewDocument = 32897,
    // The edit bar's screen popup runs the two commands above under numbers and texts of its own.
    ScreenPopupNewScreen = 32779,
    ScreenPopupImportDocument = 32795,
    InsertCompleteParagraph = 32898,
    InsertFillBlanks = 32899,
    InsertMatchPairs = 32900,
    InsertMultipleChoice = 32901,
    InsertTrueFalse = 33002,
    InsertPartIdentification = 32902,
    InsertFreeFormText = 32985,
    InsertFlashQuestion = 32994,
    InsertLikert = 33024,
    // The Edit window's own numbers of five question kinds, beside their Insert menu numbers.
    QuestionCompleteParagraph = 32790,
    QuestionFillBlanks = 32791,
    QuestionMatchPairs = 32792,
    QuestionMultipleChoice = 32793,
    QuestionPartIdentification = 32794,
    SaveScreenToLibraryFile = 33059,
    InsertLibraryItems = 33060,
    // Tools
    ToolsAddTable = 32903,
    MediaAudio = 32949,
    MediaVideo = 32950,
    MediaYouTube = 33010,
    MediaFlash = 32951,
    MediaFlashVideo = 33019,
    MediaAnimatedGif = 32952,
    MediaAcrobat = 32953,
    ToolsAddLink = 32905,
    AddGraphicFromFile = 32906,
    AddGraphicFromLibrary = 32907,
    ReplaceGraphicFromFile = 32908,
    ReplaceGraphicFromLibrary = 32909,
    ReplaceAltText = 32910,
    Keywords = 32788,
    KenBurnsEffect = 33079,
    AddFinalPerformanceScreens = 32927,
    AddPopupsOnlyFolder = 33008,
    AddGlossaryFolder = 33050,
    SaveToLibrary = 33061,
    LanguageAmerican = 32958,
    LanguageCanadian = 32959,
    LanguageUk = 32960,
    EditRemediation = 33017,
    // Windows
    WindowPreview = 32915,
    // Help
    AppHelp = 32916,
    AppAbout = 57664,
    // Buttons of the Publish window that the Publish menu presses.
    PublishStandaloneButton = 1160,
    PublishLanButton = 1386,
    PublishWebButton = 1161,
    PublishLmsButton = 1162,
    // Spelling
    SpellCurrentScreen = 32948,
    SpellProject = 32947,
    RecordNarration = 32954,
    // Formatting bar
    AddTextBox = 32784,
    AddHtmlTextBox = 32988,
    FontName = 32828,
    FontSize = 33078,
    Bold = 32829,
    Italic = 32819,
    Underline = 32821,
    Strikeout = 33072,
    TextColour = 33077,
    Bulleting = 32886,
    Numbering = 32992,
    DecreaseIndent = 33028,
    IncreaseIndent = 33029,
    AlignLeft = 33034,
    AlignCentre = 33035,
    AlignRight = 33037,
    Justify = 33044,
    DrawLine = 32820,
    DrawRectangle = 32830,
    DrawCircle = 32833,
    FillColour = 32837,
    LineColour = 32838,
    LineStyle = 32839,
    // Edit bar
    AddScreenMenu = 1194,
    AddQuestionMenu = 1195,
    EditQuestion = 32782,
    AddTable = 32783,
    AddMediaMenu = 32785,
    EditGraphicMenu = 32786,
    AddLink = 32787,
    PreviewScreen = 32789,
};

// The entries of the canvas's context menu. The canvas greys them by its own rule (CorvCommandTable::
// CanvasMenuGreyed) and hands them to the Edit window, Paste apart, which it carries out itself.
namespace CanvasMenu {
enum : int {
    Cut = 32850,
    Copy = 32851,
    Paste = 32852,
    ImportDocument = 32854,
    NewScreen = 32855,
    CompleteParagraph = 32856,
    FillBlanks = 32857,
    MatchPairs = 32858,
    MultipleChoice = 32859,
    PartIdentification = 32860,
    AddTable = 32861,
    // The Edit window's media menu; no entry of the menu, greyed with the picture and table entries.
    MediaMenu = 32862,
    GraphicFromFile = 32863,
    GraphicFromLibrary = 32864,
    MediaAudio = 32974,
    MediaVideo = 32975,
    MediaFlash = 32976,
    MediaAnimatedGif = 32977,
    MediaAcrobat = 32978,
    MediaNarration = 32979,
    FreeFormText = 32986,
    FlashQuestion = 32999,
    TrueFalse = 33007,
    MediaYouTube = 33013,
    MediaFlashVideo = 33022,
    // The Edit window's Likert question; no entry of the menu.
    LikertQuestion = 33027,
};
} // namespace CanvasMenu

// The kinds' own entries of the components' context menus that the Edit window carries out, on the component
// selected.
namespace ComponentMenu {
enum : int {
    EditAudio = 32811,
    EditVideo = 32814,
    ReplaceFromFile = 32800,
    ReplaceAltText = 32801,
    ReplaceFromLibrary = 32842,
    DeleteLink = 32895,
    ReplaceTopicFromFile = 32884,
    ReplaceTopicFromLibrary = 32885,
    ReplaceLinkText = 32892,
    // Cut, Copy, Paste, Bring to top, Send to back and Properties of each kind's menu.
    AudioCut = 32870,
    AudioCopy = 32871,
    AudioPaste = 32872,
    AudioToTop = 32812,
    AudioToBack = 32813,
    AudioProperties = 33067,
    QuestionCut = 32873,
    QuestionCopy = 32874,
    QuestionPaste = 32875,
    EllipseCut = 32865,
    EllipseCopy = 32866,
    EllipsePaste = 32867,
    EllipseToTop = 32834,
    EllipseToBack = 32835,
    PictureCut = 32844,
    PictureCopy = 32845,
    PicturePaste = 32846,
    PictureToTop = 32808,
    PictureToBack = 32809,
    PictureProperties = 33062,
    RectangleCut = 32876,
    RectangleCopy = 32877,
    RectanglePaste = 32878,
    RectangleToTop = 32831,
    RectangleToBack = 32832,
    VideoCut = 32879,
    VideoCopy = 32880,
    VideoPaste = 32881,
    VideoToTop = 32815,
    VideoToBack = 32816,
    VideoProperties = 33065,
};
} // namespace ComponentMenu

// The in-place menu of a text box, and of an HTML text box, which greys most of it.
namespace TextboxMenu {
enum : int {
    CutTextbox = 32847,
    CopyTextbox = 32848,
    PasteTextbox = 32849,
    CutText = 32932,
    CopyText = 32933,
    PasteText = 32934,
    Font = 32805,
    Bold = 32802,
    Italic = 32803,
    Underline = 32804,
    Strikeout = 33073,
    Bullet = 32887,
    LeftAlign = 33038,
    Centre = 33040,
    RightAlign = 33039,
    Justify = 33045,
    DecreaseIndent = 33033,
    IncreaseIndent = 33031,
    LeftToRight = 33046,
    RightToLeft = 33047,
    DeleteLink = 32894,
    BringToTop = 32806,
    SendToBack = 32807,
    Properties = 33063,
};
} // namespace TextboxMenu

// The menu of a table's cell.
namespace CellMenu {
enum : int {
    CutTable = 32918,
    CopyTable = 32917,
    PasteTable = 32919,
    CutText = 32937,
    CopyText = 32938,
    PasteText = 32939,
    Font = 32920,
    Bold = 32921,
    Italic = 32922,
    Underline = 65535,
    Strikeout = 33075,
    Bullet = 32923,
    LeftJustify = 33041,
    Centre = 33042,
    RightJustify = 33043,
    UpdateTable = 32942,
    DeleteLink = 33058,
    BringToTop = 32940,
    SendToBack = 32941,
};
} // namespace CellMenu

// The menu of the outline's items and of the thumbnails.
namespace ScreenListMenu {
enum : int {
    Copy = 32935,
    Paste = 32936,
    Edit = 33016,
};
} // namespace ScreenListMenu
} // namespace CorvCommand
