/*
 * Tests the course settings: the settings table (CourseSettingTable) is checked against
 * independently written expectations for default values and their kinds, ini keys, kinds of
 * integer settings, valid ranges and name lookup. Each test builds a CCourseSettings with
 * ApplyDefaults(construction, now, programFolder), then walks the table's descriptors and reads,
 * writes or validates that object through them (Get, Set, HoldsValidValue, DisplayName). The
 * table's order is checked against ExpectedDefaults index by index, so both lists must keep the
 * same order. Charset extraction from the encoding label and CStringTable lookups are tested on
 * their own.
 */
#include "document/CourseSettings.h"

#include "platform/CorvContext.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include "GoldenProject.h"

#include <QMap>
#include <QSet>

namespace {

// A fixed "now" handed to ApplyDefaults, so the ExpiryDate default is known in advance:
// ExpectedDefaults expects ExpiryDate to equal this value.
constexpr qint64 kSettingsNow = 1700000000;

// The built-in defaults, transcribed independently of the settings table: every setting by name, in
// declaration order. Texts are QString, flags/numbers int, colours uint, lists QStringList, dates qint64.
QList<QPair<QString, QVariant>> ExpectedDefaults()
{
    // Strings shared by many rows below; the font family and encoding label rows must match these
    // texts exactly.
    const QString arial = "Arial", family = "Arial, Helvetica, sans-serif", utf8 = "Unicode (UTF-8) - [utf-8]";
    // These helpers fix each expected value's QVariant type: i gives int (flags and numbers), u
    // gives uint (colours), t gives QString. The defaults test compares types as well as values,
    // so BgColor written with i instead of u(0xFFFFFF) would fail.
    auto i = [](int v) { return QVariant(v); };
    auto u = [](uint v) { return QVariant(v); };
    auto t = [](const QString &v) { return QVariant(v); };
    // The rows are in the table's declaration order, because the defaults test compares entry n
    // with table row n. InternationalProfileFilename expects the program folder "/opt/corvessa"
    // that the test passes to ApplyDefaults.
    return {
        {"DictionaryLanguage", i(32960)}, {"CourseName", t("")}, {"ShowCourseName", i(1)}, {"CourseCode", t("")},
        {"ShowCourseCode", i(1)}, {"CourseAuthor", t("")}, {"ShowCourseAuthor", i(1)}, {"CourseDate", t("")},
        {"ShowCourseDate", i(1)}, {"CourseDescription", t("")}, {"ShowCourseDescription", i(1)},
        {"UseSourceDocumentFonts", i(0)}, {"FastPowerpointImport", i(1)}, {"ImportPowerpointAsImages", i(0)},
        {"LomKeywords", t("")}, {"LomOrganization", t("")}, {"LomAddress", t("")}, {"LomTelephone", t("")},
        {"LomEmail", t("")}, {"LomCatalog", t("")}, {"LomEntry", t("")}, {"LomCost", i(0)}, {"LomCopyright", i(0)},
        {"LomRightsDescription", t("")}, {"LomVersion", t("")}, {"LomOrganizationTitle", t("")},
        {"LomItemTitle", t("")}, {"LomLanguage", i(1)}, {"LomStatus", i(0)}, {"LomPurpose", i(0)},
        {"LomResourceType", i(0)},
        {"Theme", t("")}, {"UseCustomBackground", i(0)}, {"BgColor", u(0xFFFFFF)}, {"BgImage", t("")},
        {"UseBgImgTile", i(0)}, {"LogoImage", t("")}, {"SwapTopAndNavigationBars", i(0)}, {"HideTopBar", i(0)},
        {"RemoveTopBarSpace", i(0)}, {"HideNavigationBar", i(0)}, {"RemoveNavigationBarSpace", i(0)},
        {"TemplateType", i(10)},
        {"FontName[0]", t(arial)}, {"FontName[1]", t(arial)}, {"FontName[2]", t(arial)},
        {"FontName[3]", t("Verdana")}, {"FontSize[0]", i(3)}, {"FontSize[1]", i(3)}, {"FontSize[2]", i(3)},
        {"FontSize[3]", i(3)}, {"FontSizePoints[0]", t("12")}, {"FontSizePoints[1]", t("36")},
        {"FontSizePoints[2]", t("10")}, {"FontSizePoints[3]", t("12")}, {"FontColor[0]", u(0)},
        {"FontColor[1]", u(0)}, {"FontColor[2]", u(0)}, {"FontColor[3]", u(0)}, {"FontFamily[0]", t(family)},
        {"FontFamily[1]", t(family)}, {"FontFamily[2]", t(family)}, {"FontFamily[3]", t(family)},
        {"FontWeight[0]", t("normal")}, {"FontWeight[1]", t("bold")}, {"FontWeight[2]", t("bold")},
        {"FontWeight[3]", t("normal")}, {"EncodingLabel", t(utf8)}, {"RightToLeft", i(0)},
        {"GraphicSize", i(1)}, {"IncludeSourceDocGraphics", i(1)}, {"AddBorderToImages", i(0)},
        {"ImageBorderType", i(0)}, {"AutoGenerateGraphics", i(1)}, {"UseColorPhotos", i(1)},
        {"UseBWPhotos", i(1)}, {"UsePhotoObjects", i(1)}, {"UseClipArt", i(0)},
        {"UseRandomlyDisplayMatchingGraphics", i(1)}, {"UsePrioritiseGraphicsCategories", i(0)},
        {"GraphicsCategories", QVariant(kBuiltInCategories)}, {"PriorityCategories", QVariant(QStringList())},
        {"RandomKenBurns", i(0)}, {"KenBurnsInterval", i(3)}, {"KenBurnsZoomIn", i(1)}, {"KenBurnsZoomOut", i(1)},
        {"KenBurnsPan", i(1)}, {"KenBurnsFadeIn", i(1)}, {"KenBurnsGrow", i(1)},
        {"UseBtnNext", i(1)}, {"UseBtnBack", i(1)}, {"UseBtnMenu", i(1)}, {"UseBtnQuit", i(1)},
        {"LblNext", t("Next")}, {"LblBack", t("Back")}, {"LblMenu", t("Menu")}, {"LblQuit", t("Quit")},
        {"LblDone", t("Done")}, {"LblPlay", t("Play")}, {"LblStop", t("Stop")}, {"UseProgressBar", i(1)},
        {"TimeBetweenScreens", i(6)}, {"McToggleType", i(0)}, {"NextButtonDelay", t("7")},
        {"DelayNextButton", i(0)}, {"NoNextAtTopicEnd", i(0)}, {"ShowGlossary", i(1)},
        {"HideGlossaryInAssessment", i(1)}, {"HideHelpInAssessment", i(1)}, {"HelpScreen", i(0)},
        {"QuestResponse", i(0)}, {"UseQuestFeedback", i(1)}, {"FeedBackCorrect", t("Yes, that is the correct answer.")},
        {"FeedBackWrong", t("No, the correct answer is now shown.")}, {"DisableNextBtn", i(1)}, {"IncEvalBtn", i(1)},
        {"AutoProgress", i(0)}, {"AutoProgressOnEvaluate", i(0)}, {"AutoCreateDragDropQuest", i(0)},
        {"DragDropQuestInterval", i(10)}, {"DragDropQuestWordCount", i(6)}, {"UseRandScreensQuest", i(0)},
        {"LastAssessmentTopic", i(0)}, {"ShowCorrectAnswer", i(0)}, {"ProvideFeedback", i(0)},
        {"AssmntFeedBackCorrect", t("Yes, that is the correct answer.")},
        {"AssmntFeedBackWrong", t("No, the correct answer is now shown.")}, {"SetTimeLimitPerQuestion", i(0)},
        {"ShowTimer", i(1)}, {"TimeLimitType", i(0)}, {"TimeLimitEachQuestion", i(60)},
        {"TimeLimitAllQuestions", i(600)}, {"SetQuestionCountFromPool", i(0)}, {"QuestionCountFromPool", i(80)},
        {"SetPercentagePassMark", i(1)}, {"PercentagePassMark", i(80)}, {"IncEvalBtn4Assessment", i(1)},
        {"PresentRandomQuestions", i(1)}, {"PresentRandomMultiChoice", i(1)}, {"CreateFinalFeedbackScreen", i(1)},
        {"DisableNextBtn2", i(0)}, {"DisableBackBtn2", i(1)}, {"DisableMenuBtn2", i(0)},
        {"AutoProgressOnEvaluateInAssessment", i(0)}, {"AutoProgressInAssessment", i(0)},
        {"CreateObjectivePages", i(0)}, {"WarnInteractTooLow", i(1)}, {"ContentScreenCount", i(4)},
        {"ForceNewPage", i(0)}, {"UseSrcPageBreaks", i(1)}, {"UseSrcWordHeadings", i(1)},
        {"LeftAlignBulletedLists", i(1)}, {"LeftAlignNumberedLists", i(1)}, {"CreateOutline", i(0)},
        {"OutlineCloseOnSelect", i(0)}, {"OutlineLabel", t("OUTLINE")}, {"OutlineFontName", t(arial)},
        {"OutlineFontWeight", t("bold")}, {"OutlineFontSize", i(8)}, {"OutlineFontColor", u(0)},
        {"OutlineFontFamily", t(family)}, {"OutlineEncodingLabel", t(utf8)}, {"OutlineLeft", i(12)},
        {"OutlineTop", i(4)}, {"OutlineWidth", i(300)}, {"OutlineHeight", i(560)}, {"OutlineLinkColor", u(0)},
        {"OutlineUseButton", i(0)}, {"OutlineHideInAssessment", i(0)}, {"SetExpiry", i(0)},
        {"ExpiryDate", QVariant(kSettingsNow)}, {"ExpiryMessage", t("This course has now expired")},
        {"RecordData", i(0)}, {"SignIn", i(0)}, {"MaySelfRegister", i(0)}, {"UseSignInName", i(1)},
        {"SignInName", t("Name")}, {"UseSignInID", i(1)}, {"SignInID", t("ID")}, {"UseSignInPassword", i(1)},
        {"SignInPassword", t("Password")}, {"UseSendEmail", i(0)}, {"EmailAddress", t("Enter email address here")},
        {"AllowResume", i(0)},
        {"LANDbTableName", t("Table1")}, {"UseLANDbDSN", i(1)}, {"LANDbDSN", t("")}, {"LANDbUID", t("Admin")},
        {"LANDbPassword", t("")}, {"LANDbProvider", t("")}, {"LANDbDataSource", t("")}, {"LANDbSundry", t("")},
        {"LANDbTableName2", t("Table2")}, {"UseASP", i(1)}, {"WebASPDbTableName", t("Table1")},
        {"UseWebDbASPDSN", i(1)}, {"WebASPDbDSN", t("")}, {"WebASPDbUID", t("Admin")}, {"WebASPDbPassword", t("")},
        {"WebASPDbProvider", t("")}, {"WebASPDbDataSource", t("")}, {"UseWebASPDbRelativePath", i(0)},
        {"WebASPDbSundry", t("")}, {"WebPHPDbTableName", t("Table1")}, {"WebPHPDbType", t("")},
        {"WebPHPDbType4Publish", t("")}, {"UseWebPHPStandardParameters", i(1)}, {"WebPHPServer", t("")},
        {"WebPHPDatabase", t("")}, {"UseWebPHPPersistence", i(0)}, {"WebPHPUserID", t("")},
        {"WebPHPPassword", t("")}, {"WebPHPConnectionString", t("")}, {"WebDbTableName2", t("Table2")},
        {"UseScorm", i(1)}, {"UseOstrelle", i(0)}, {"OstrelleLessonFolder", t("")}, {"SCORM12", i(1)},
        {"CreateZip", i(0)}, {"ScormExit12", t("\"suspend\"")}, {"ScormExit2004", t("\"suspend\"")},
        {"LmsCompatibility", t("Default")}, {"LmsOpensNewWindow", i(0)}, {"LmsProtectPassedStatus", i(0)},
        {"InternationalProfileFilename", t("/opt/corvessa/kv_profile.kvp")},
        {"UseDefaultOutputFolder[0]", i(1)}, {"UseDefaultOutputFolder[1]", i(1)},
        {"UseDefaultOutputFolder[2]", i(1)}, {"UseDefaultOutputFolder[3]", i(1)}, {"OutputFolder[0]", t("")},
        {"OutputFolder[1]", t("")}, {"OutputFolder[2]", t("")}, {"OutputFolder[3]", t("")}, {"EmulateIE7", i(1)},
        {"PreviewUsingHTM", i(0)}, {"PublishImagesAtStandardResolution", i(0)}, {"LastContentLibrary", t("")},
        {"CompleteTopicsInOrder", i(0)}, {"MainMenuOnlyListMenu", i(0)}, {"MainMenuNoImages", i(0)},
        {"MenuBasedCourse", i(0)}, {"LinearSourceDocument", t("")}, {"LinearSourceAssessable", i(0)},
    };
}

// The kvx.ini keys, in the order the settings store writes them.
const QStringList kIniKeys = {
    "CourseName", "ShowCourseName", "CourseCode", "ShowCourseCode", "CourseAuthor", "ShowCourseAuthor", "Theme",
    "UseCustomBackground", "BgColor", "BgImage", "UseBgImgTile", "LogoImage", "SwapTopAndNavigationBars",
    "HideTopBar", "RemoveTopBarSpace", "HideNavigationBar", "RemoveNavigationBarSpace", "TemplateType",
    "FontName", "FontSize", "FontSizePoints", "FontColor", "FontFamily", "UseSourceDocumentFonts",
    "FastPowerpointImport", "ImportPowerpointAsImages", "GraphicSize", "IncludeSourceDocGraphics",
    "AddBorderToImages", "ImageBorderType", "AutoGenerateGraphics", "UseColorPhotos", "UseBWPhotos",
    "UsePhotoObjects", "UseClipArt", "UseRandomlyDisplayMatchingGraphics", "UsePrioritiseGraphicsCategories",
    "UseBtnNext", "UseBtnBack", "UseBtnMenu", "UseBtnQuit", "LblNext", "LblBack", "LblMenu", "LblQuit", "LblDone",
    "LblPlay", "LblStop", "UseProgressBar", "TimeBetweenScreens", "McToggleType", "QuestResponse",
    "UseQuestFeedback", "FeedBackCorrect", "FeedBackWrong", "DisableNextBtn", "IncEvalBtn",
    "AutoCreateDragDropQuest", "DragDropQuestInterval", "DragDropQuestWordCount", "UseRandScreensQuest",
    "LastAssessmentTopic", "ShowCorrectAnswer", "ProvideFeedback", "AssmntFeedBackCorrect", "AssmntFeedBackWrong",
    "SetTimeLimitPerQuestion", "ShowTimer", "TimeLimitType", "TimeLimitEachQuestion", "TimeLimitAllQuestions",
    "SetQuestionCountFromPool", "QuestionCountFromPool", "SetPercentagePassMark", "PercentagePassMark",
    "IncEvalBtn4Assessment", "PresentRandomQuestions", "PresentRandomMultiChoice", "CreateFinalFeedbackScreen",
    "DisableNextBtn2", "DisableBackBtn2", "DisableMenuBtn2", "CreateObjectivePages", "WarnInteractTooLow",
    "ContentScreenCount", "ForceNewPage", "UseSrcPageBreaks", "UseSrcWordHeadings", "LeftAlignBulletedLists",
    "LeftAlignNumberedLists", "RecordData", "SignIn", "MaySelfRegister", "UseSignInName", "SignInName",
    "UseSignInID", "SignInID", "UseSignInPassword", "SignInPassword", "UseSendEmail", "EmailAddress",
    "LANDbTableName", "UseLANDbDSN", "LANDbDSN", "LANDbUID", "LANDbPassword", "LANDbProvider", "LANDbDataSource",
    "LANDbSundry", "UseASP", "WebASPDbTableName", "UseWebDbASPDSN", "WebASPDbDSN", "WebASPDbUID",
    "WebASPDbPassword", "WebASPDbProvider", "WebASPDbDataSource", "UseWebASPDbRelativePath", "WebASPDbSundry",
    "WebPHPDbTableName", "WebPHPDbType", "WebPHPDbType4Publish", "UseWebPHPStandardParameters", "WebPHPServer",
    "WebPHPDatabase", "UseWebPHPPersistence", "WebPHPUserID", "WebPHPPassword", "WebPHPConnectionString",
    "SCORM12", "CreateZip", "InternationalProfileFilename", "PreviewUsingHTM", "PublishImagesAtStandardResolution"};


} // namespace

// Guards every built-in default against slips of value, kind or order in the settings table.
TEST(CourseSettings, DefaultsEqualTheTableSettingBySetting)
{
    // With true as its first argument, ApplyDefaults also sets the options that only construction
    // sets, such as ShowGlossary and HelpScreen. The program folder given here yields the expected
    // profile path "/opt/corvessa/kv_profile.kvp".
    CCourseSettings s;
    s.ApplyDefaults(true, kSettingsNow, "/opt/corvessa");

    const auto expected = ExpectedDefaults();
    const auto &table = CourseSettingTable();
    // ASSERT rather than EXPECT: with different sizes, the indexed loop below would read past the
    // end of the shorter list.
    ASSERT_EQ(table.size(), size_t(expected.size()));
    for (size_t n = 0; n < table.size(); ++n) {
        // Names the setting in any failure, since rows are otherwise told apart only by their
        // index.
        SCOPED_TRACE(expected[qsizetype(n)].first.toStdString());
        EXPECT_EQ(table[n].DisplayName(), expected[qsizetype(n)].first);
        const QVariant actual = table[n].Get(s);
        // The type is checked separately from the value, so a default that is right in number but
        // held as the wrong kind (int for a uint colour) still fails.
        EXPECT_EQ(actual.metaType(), expected[qsizetype(n)].second.metaType());
        EXPECT_EQ(actual, expected[qsizetype(n)].second);
    }
}

// Guards the ini store's reach: exactly the 134 keys it writes map to settings, slot 0 of the font arrays.
TEST(CourseSettings, IniKeysAreExactlyTheStoresKeys)
{
    // Collects the ini key of every descriptor that has one; descriptors without a key are not
    // written to kvx.ini.
    QStringList fromTable;
    for (const auto &d : CourseSettingTable())
        if (d.iniKey) {
            // Only unslotted settings or slot 0 of an array may carry an ini key. For example, the
            // "FontName" key maps to FontName[0] alone, and slots 1 to 3 stay out of the ini file.
            EXPECT_TRUE(d.slot <= 0) << d.name;
            fromTable.append(QString::fromLatin1(d.iniKey));
        }
    // Pins the count, so a key dropped from both this list and the table is still caught.
    EXPECT_EQ(kIniKeys.size(), 134);
    // The sizes are compared besides the sets, because the set comparison alone would hide a key
    // that the table lists twice.
    EXPECT_EQ(fromTable.size(), kIniKeys.size());
    EXPECT_EQ(QSet<QString>(fromTable.begin(), fromTable.end()), QSet<QString>(kIniKeys.begin(), kIniKeys.end()));
}

// Guards the kind of every setting held as an int: the stores write flags as "TRUE"/"FALSE" and numbers in
// decimal, so a number taken for a flag (or the reverse) would be stored wrongly. Colours, texts, lists and
// the date are told apart by their value types in the defaults test above.
TEST(CourseSettings, IntSettingsAreFlagsUnlessTheTableSaysNumberOrScreen)
{
    // The display names of integer settings that hold a number rather than a flag; slotted arrays
    // are listed once per slot.
    const QSet<QString> numbers = {
        "DictionaryLanguage", "LomLanguage", "LomStatus", "LomPurpose", "LomResourceType", "TemplateType",
        "FontSize[0]", "FontSize[1]", "FontSize[2]", "FontSize[3]", "GraphicSize", "ImageBorderType",
        "KenBurnsInterval", "TimeBetweenScreens", "McToggleType", "QuestResponse", "DragDropQuestInterval",
        "DragDropQuestWordCount", "TimeLimitType", "TimeLimitEachQuestion", "TimeLimitAllQuestions",
        "QuestionCountFromPool", "PercentagePassMark", "ContentScreenCount", "OutlineFontSize", "OutlineLeft",
        "OutlineTop", "OutlineWidth", "OutlineHeight"};
    int flags = 0;
    for (const auto &d : CourseSettingTable()) {
        const QString name = d.DisplayName();
        SCOPED_TRACE(name.toStdString());
        // Descriptors that hold neither an int member nor int slots (texts, colours, lists, the
        // date) are outside this check.
        if (d.intMember == nullptr && d.intSlots == nullptr)
            continue;
        // HelpScreen is the one integer setting of kind screen; every integer not named in the set
        // above must be a flag.
        if (name == "HelpScreen")
            EXPECT_EQ(d.kind, SettingKind::screen);
        else if (numbers.contains(name))
            EXPECT_EQ(d.kind, SettingKind::number);
        else {
            EXPECT_EQ(d.kind, SettingKind::flag);
            ++flags;
        }
    }
    // Counting the flags catches a row that gained or lost an int member, which the per-row checks
    // above would not notice.
    EXPECT_EQ(flags, 110); // the flags of the tables, the four output-folder slots included
    // The ini keys read as decimal integers: exactly these 17 numbers and colours.
    const QSet<QString> integerKeys = {
        "BgColor", "TemplateType", "FontSize", "FontColor", "GraphicSize", "ImageBorderType", "TimeBetweenScreens",
        "McToggleType", "QuestResponse", "DragDropQuestInterval", "DragDropQuestWordCount", "TimeLimitType",
        "TimeLimitEachQuestion", "TimeLimitAllQuestions", "QuestionCountFromPool", "PercentagePassMark",
        "ContentScreenCount"};
    // Gathers the ini keys whose descriptors are numbers or colours. These must be exactly the 17
    // keys above, BgColor and FontColor being the colours, because the store reads and writes them
    // as decimal integers.
    QSet<QString> fromTable;
    for (const auto &d : CourseSettingTable())
        if (d.iniKey && (d.kind == SettingKind::number || d.kind == SettingKind::colour))
            fromTable.insert(QString::fromLatin1(d.iniKey));
    EXPECT_EQ(fromTable, integerKeys);
}

// Guards the values a number keeps when a damaged file is read only in part: every number and the help
// screen has its range (a row without one would keep no value at all), the range holds the default (or a
// new course would be "mended" on its first damaged read), and values one past either end are refused. The
// ranges are transcribed from what the pages offer: the Spelling menu's three dictionaries, the four
// metadata vocabularies, the layouts 0 to 13, the font-size list of 2 to 100 points, and so on.
TEST(CourseSettings, EveryNumberKeepsOnlyValuesOfItsRange)
{
    // Marks a range with no upper bound. Because the bounds are int64_t, high + 1 on INT32_MAX
    // does not overflow; the probe loop then skips that value.
    constexpr int64_t any = INT32_MAX;
    const QMap<QString, QPair<int64_t, int64_t>> ranges = {
        {"DictionaryLanguage", {32958, 32960}}, {"LomLanguage", {0, 10}}, {"LomStatus", {0, 3}},
        {"LomPurpose", {0, 8}}, {"LomResourceType", {0, 14}}, {"TemplateType", {0, 13}},
        {"FontSize[0]", {0, 98}}, {"FontSize[1]", {0, 98}}, {"FontSize[2]", {0, 98}}, {"FontSize[3]", {0, 98}},
        {"GraphicSize", {0, 3}}, {"ImageBorderType", {0, 1}}, {"KenBurnsInterval", {1, any}},
        {"TimeBetweenScreens", {0, any}}, {"McToggleType", {0, 1}}, {"HelpScreen", {0, any}},
        {"QuestResponse", {0, 2}}, {"DragDropQuestInterval", {0, any}}, {"DragDropQuestWordCount", {2, 10}},
        {"TimeLimitType", {0, 1}}, {"TimeLimitEachQuestion", {0, any}}, {"TimeLimitAllQuestions", {0, any}},
        {"QuestionCountFromPool", {0, any}}, {"PercentagePassMark", {0, 100}}, {"ContentScreenCount", {0, any}},
        {"OutlineFontSize", {1, any}}, {"OutlineLeft", {0, any}}, {"OutlineTop", {0, any}},
        {"OutlineWidth", {0, any}}, {"OutlineHeight", {0, any}}};
    // The program folder is left empty here; only range checks follow, and no range depends on a
    // path.
    CCourseSettings defaults;
    defaults.ApplyDefaults(true, kSettingsNow, {});
    QStringList seen;
    for (const auto &d : CourseSettingTable()) {
        if (d.kind != SettingKind::number && d.kind != SettingKind::screen)
            continue;
        const QString name = d.DisplayName();
        SCOPED_TRACE(name.toStdString());
        seen << name;
        // Stops at a number or screen setting with no range row, since ranges.value would
        // otherwise hand back {0, 0} and produce misleading failures.
        ASSERT_TRUE(ranges.contains(name));
        const auto [low, high] = ranges.value(name);
        EXPECT_EQ(d.validLow, low);
        EXPECT_EQ(d.validHigh, high);
        // Each default must lie inside its own range, so reading defaults never counts as damage.
        EXPECT_TRUE(d.HoldsValidValue(defaults));
        // A fresh copy per descriptor. The inner loop reuses it, each Set overwriting the same
        // member, so earlier probes cannot affect other settings.
        CCourseSettings s = defaults;
        // Probes one below, both ends and one above the range. For example, KenBurnsInterval {1,
        // any} tries 0 (refused), 1 and INT32_MAX (kept); INT32_MAX + 1 is skipped at the next
        // line.
        for (const auto &[value, valid] : {std::pair{low - 1, false}, {low, true}, {high, true}, {high + 1, false}}) {
            // Values outside int cannot be passed to Set as an int QVariant, so they are skipped
            // rather than wrapped.
            if (value < INT32_MIN || value > INT32_MAX)
                continue;
            d.Set(s, QVariant(int(value)));
            EXPECT_EQ(d.HoldsValidValue(s), valid) << value;
        }
    }
    // Every range row must belong to a current number or screen setting; a leftover row for a
    // setting that changed kind makes the counts differ.
    EXPECT_EQ(seen.size(), ranges.size());

    // The date: from 1970 to the last second of 9999, as the Construction page's calendar can show it.
    const CourseSettingDescriptor *expiry = FindCourseSetting(&CCourseSettings::ExpiryDate);
    ASSERT_TRUE(expiry);
    // The bounds are probed one inside and one outside at each end, as with the numbers.
    for (const auto &[date, valid] : {std::pair<qint64, bool>{-1, false}, {0, true}, {253402300799, true},
                                      {253402300800, false}}) {
        CCourseSettings s = defaults;
        s.ExpiryDate = date;
        EXPECT_EQ(expiry->HoldsValidValue(s), valid) << date;
    }
    // Texts and lists hold whatever they read.
    CCourseSettings texts = defaults;
    // Text settings are not validated: even a point size that is no number counts as holding a
    // valid value.
    texts.FontSizePoints[0] = QStringLiteral("\u6e67");
    EXPECT_TRUE(FindCourseSetting(QStringLiteral("FontSizePoints[0]"))->HoldsValidValue(texts));
}

// Guards that a later new course keeps the options only the document object's construction sets.
TEST(CourseSettings, ConstructedOnlySettingsSurviveLaterDefaults)
{
    // The first ApplyDefaults sets everything, including the options that only construction sets.
    // The lines that follow change six of those options and one ordinary setting.
    CCourseSettings s;
    s.ApplyDefaults(true, kSettingsNow, {});
    s.ShowGlossary = 0;
    s.HideGlossaryInAssessment = 0;
    s.HideHelpInAssessment = 0;
    s.HelpScreen = 5;
    s.InternationalProfileFilename = "/elsewhere/p.kvp";
    s.LastContentLibrary = "lib.kvxl";
    s.CourseName = "Old course";
    // A later, non-construction ApplyDefaults with a new time: it must reset CourseName and move
    // ExpiryDate to the new now, while the six construction-only values changed above stay as they
    // are.
    s.ApplyDefaults(false, kSettingsNow + 10, {});
    EXPECT_EQ(s.ShowGlossary, 0);
    EXPECT_EQ(s.HideGlossaryInAssessment, 0);
    EXPECT_EQ(s.HideHelpInAssessment, 0);
    EXPECT_EQ(s.HelpScreen, 5);
    EXPECT_EQ(s.InternationalProfileFilename, "/elsewhere/p.kvp");
    EXPECT_EQ(s.LastContentLibrary, "lib.kvxl");
    EXPECT_EQ(s.CourseName, "");
    EXPECT_EQ(s.ExpiryDate, kSettingsNow + 10);
}

// Guards the publisher's charset: never empty, so no page says "charset=".
TEST(CourseSettings, CharsetIsTheBracketedNameOrUtf8)
{
    // The charset is the text between "[" and a later "]". A label with no brackets, an empty
    // label, an unclosed bracket or brackets in reverse order all fall back to "utf-8".
    const struct { const char *label, *charset; } cases[] = {
        {"Unicode (UTF-8) - [utf-8]", "utf-8"},
        {"x [iso-8859-1] y", "iso-8859-1"},
        {"Western", "utf-8"},
        {"", "utf-8"},
        {"only [open", "utf-8"},
        {"wrong ]way[ round", "utf-8"},
    };
    // One settings object is reused across all cases; only EncodingLabel changes, and GetCharset
    // is read after each change.
    CCourseSettings s;
    for (const auto &c : cases) {
        s.EncodingLabel = c.label;
        EXPECT_EQ(s.GetCharset(), c.charset) << c.label;
    }
}

// Guards lookups by the names the stores use.
TEST(CourseSettings, FindsSettingsByNameAndSlot)
{
    // Array settings are found by their indexed display name, and the descriptor reports the slot
    // taken from it.
    ASSERT_NE(FindCourseSetting("FontWeight[3]"), nullptr);
    EXPECT_EQ(FindCourseSetting("FontWeight[3]")->slot, 3);
    EXPECT_NE(FindCourseSetting("LblStop"), nullptr);
    // The bare array name is not a setting: arrays are named only with an index, so lookup gives
    // null.
    EXPECT_EQ(FindCourseSetting("FontWeight"), nullptr);
    EXPECT_EQ(FindCourseSetting("NoSuchSetting"), nullptr);
}

// Guards the string table's search and the entries the defaults depend on.
TEST(StringTable, LoadsEntriesByNumber)
{
    // CStringTable::Load returns the stored text for a number. Some defaults come from these
    // entries, such as "Verdana" for FontName[3].
    EXPECT_EQ(CStringTable::Load(10562), "Verdana");
    EXPECT_EQ(CStringTable::Load(35004), "Click and add text.");
    EXPECT_TRUE(CStringTable::Load(10829).endsWith("{totalscore}%.  "));
    // Has tells a present number from an absent one without loading its text.
    EXPECT_TRUE(CStringTable::Has(15038));
    EXPECT_FALSE(CStringTable::Has(15040));
    // An unknown number loads as an empty QString rather than failing.
    EXPECT_EQ(CStringTable::Load(1), QString());
}
