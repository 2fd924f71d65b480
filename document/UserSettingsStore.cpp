/*
 * Loads and saves a user's default course settings in two files of one folder: a section of named
 * ini keys and a binary settings file. Apply reads the ini keys over the given settings and then
 * the binary file over those, but only while the ini's UseCustomised key reads TRUE. SaveAsDefault
 * writes that flag, then every key and the binary file, and Reset writes only the flag as FALSE.
 * The one key list drives both reading and writing: each key maps to a setting descriptor whose
 * kind chooses how its text is parsed or formatted. An empty folder makes IsCustomised false and
 * both writes fail.
 */
#include "document/UserSettingsStore.h"

#include "document/CourseSettings.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"

#include <QRegularExpression>

namespace {

const QString kUseCustomised = QStringLiteral("UseCustomised");
const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");

// Reads and writes take the section name from the class's one constant, so they always use the
// same section.
QString Section() { return QString::fromLatin1(CUserSettingsStore::kSection); }

// The setting a key stands for: the plain setting of that name, or slot 0 of the font arrays.
const CourseSettingDescriptor &SettingOfKey(const QString &key)
{
    const CourseSettingDescriptor *d = FindCourseSetting(key);
    // A key with no setting of its own name is tried with "[0]" appended. Every key in IniKeys
    // must resolve one way or the other, and Q_ASSERT checks that only in debug builds.
    if (!d)
        d = FindCourseSetting(key + QStringLiteral("[0]"));
    Q_ASSERT(d);
    return *d;
}

// Any case counts, so "true" and "True" both pass. Any other text is false, including the empty
// text an absent key reads as.
bool IsTrue(const QString &text) { return text.compare(kTrue, Qt::CaseInsensitive) == 0; }

} // namespace

CUserSettingsStore::CUserSettingsStore(QString appDataFolder) : m_folder(std::move(appDataFolder)) {}

QString CUserSettingsStore::IniPath() const { return CorvPath::Join(m_folder, QStringLiteral("kvx.ini")); }

QString CUserSettingsStore::SettingsFilePath() const
{
    return CorvPath::Join(m_folder, QStringLiteral("setting.bin"));
}

bool CUserSettingsStore::IsCustomised() const
{
    // An empty folder counts as not customised, and no file is opened for it.
    return !m_folder.isEmpty() && IsTrue(CIniFile(IniPath()).ReadString(Section(), kUseCustomised));
}

void CUserSettingsStore::Apply(CCourseSettings &s) const
{
    if (!IsCustomised())
        return;
    // The ini goes first, so for a setting both files hold, the binary file's value wins.
    ReadIniSettings(CIniFile(IniPath()), s);
    // What the file held before it ended is kept; the rest keeps the ini's values.
    CSettingsFile::Load(SettingsFilePath(), s);
}

const QStringList &CUserSettingsStore::IniKeys()
{
    // Built once on the first call. The order of this list is the order in which IniEntries writes
    // the keys.
    static const QStringList keys = {
        "CourseName", "ShowCourseName", "CourseCode", "ShowCourseCode", "CourseAuthor", "ShowCourseAuthor",
        "Theme", "UseCustomBackground", "BgColor", "BgImage", "UseBgImgTile", "LogoImage",
        "SwapTopAndNavigationBars", "HideTopBar", "RemoveTopBarSpace", "HideNavigationBar",
        "RemoveNavigationBarSpace", "TemplateType", "FontName", "FontSize", "FontSizePoints", "FontColor",
        "FontFamily", "UseSourceDocumentFonts", "FastPowerpointImport", "ImportPowerpointAsImages", "GraphicSize",
        "IncludeSourceDocGraphics", "AddBorderToImages", "ImageBorderType", "AutoGenerateGraphics",
        "UseColorPhotos", "UseBWPhotos", "UsePhotoObjects", "UseClipArt", "UseRandomlyDisplayMatchingGraphics",
        "UsePrioritiseGraphicsCategories", "UseBtnNext", "UseBtnBack", "UseBtnMenu", "UseBtnQuit", "LblNext",
        "LblBack", "LblMenu", "LblQuit", "LblDone", "LblPlay", "LblStop", "UseProgressBar", "TimeBetweenScreens",
        "McToggleType", "QuestResponse", "UseQuestFeedback", "FeedBackCorrect", "FeedBackWrong", "DisableNextBtn",
        "IncEvalBtn", "AutoCreateDragDropQuest", "DragDropQuestInterval", "DragDropQuestWordCount",
        "UseRandScreensQuest", "LastAssessmentTopic", "ShowCorrectAnswer", "ProvideFeedback",
        "AssmntFeedBackCorrect", "AssmntFeedBackWrong", "SetTimeLimitPerQuestion", "ShowTimer", "TimeLimitType",
        "TimeLimitEachQuestion", "TimeLimitAllQuestions", "SetQuestionCountFromPool", "QuestionCountFromPool",
        "SetPercentagePassMark", "PercentagePassMark", "IncEvalBtn4Assessment", "PresentRandomQuestions",
        "PresentRandomMultiChoice", "CreateFinalFeedbackScreen", "DisableNextBtn2", "DisableBackBtn2",
        "DisableMenuBtn2", "CreateObjectivePages", "WarnInteractTooLow", "ContentScreenCount", "ForceNewPage",
        "UseSrcPageBreaks", "UseSrcWordHeadings", "LeftAlignBulletedLists", "LeftAlignNumberedLists",
        "RecordData", "SignIn", "MaySelfRegister", "UseSignInName", "SignInName", "UseSignInID", "SignInID",
        "UseSignInPassword", "SignInPassword", "UseSendEmail", "EmailAddress", "LANDbTableName", "UseLANDbDSN",
        "LANDbDSN", "LANDbUID", "LANDbPassword", "LANDbProvider", "LANDbDataSource", "LANDbSundry", "UseASP",
        "WebASPDbTableName", "UseWebDbASPDSN", "WebASPDbDSN", "WebASPDbUID", "WebASPDbPassword",
        "WebASPDbProvider", "WebASPDbDataSource", "UseWebASPDbRelativePath", "WebASPDbSundry",
        "WebPHPDbTableName", "WebPHPDbType", "WebPHPDbType4Publish", "UseWebPHPStandardParameters",
        "WebPHPServer", "WebPHPDatabase", "UseWebPHPPersistence", "WebPHPUserID", "WebPHPPassword",
        "WebPHPConnectionString", "SCORM12", "CreateZip", "InternationalProfileFilename", "PreviewUsingHTM",
        "PublishImagesAtStandardResolution"};
    return keys;
}

void CUserSettingsStore::ReadIniSettings(const CIniFile &ini, CCourseSettings &s)
{
    const QString section = Section();
    for (const QString &key : IniKeys()) {
        const CourseSettingDescriptor &d = SettingOfKey(key);
        switch (d.kind) {
        case SettingKind::text: {
            const bool points = key == QLatin1String("FontSizePoints");
            // Only FontSizePoints has a non-empty fallback, so an absent key gives "12" rather
            // than empty text.
            const QString value = ini.ReadString(section, key, points ? QStringLiteral("12") : QString());
            // An empty profile filename leaves the path already in s instead of clearing it.
            if (key == QLatin1String("InternationalProfileFilename") && value.isEmpty())
                break;
            d.Set(s, value);
            break;
        }
        case SettingKind::flag:
            d.Set(s, IsTrue(ini.ReadString(section, key)) ? 1 : 0);
            break;
        case SettingKind::colour:
            // The stored number is signed and is reinterpreted as unsigned, which mirrors the
            // int32_t cast in IniEntries. For example, -1 read here becomes 0xFFFFFFFF, and that
            // writes back as -1.
            d.Set(s, uint(ini.ReadInt(section, key, 0)));
            break;
        default:
            d.Set(s, ini.ReadInt(section, key, 0));
            break;
        }
    }
}

QList<std::pair<QString, QString>> CUserSettingsStore::IniEntries(const CCourseSettings &s)
{
    QList<std::pair<QString, QString>> entries;
    for (const QString &key : IniKeys()) {
        const CourseSettingDescriptor &d = SettingOfKey(key);
        const QVariant value = d.Get(s);
        QString text;
        switch (d.kind) {
        case SettingKind::text:
            // A line of the file ends the value; the whole text is kept in setting.bin.
            text = value.toString().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
            break;
        case SettingKind::flag:
            // Any value other than 1, such as 0 or 2, is written as FALSE.
            text = value.toInt() == 1 ? kTrue : kFalse;
            break;
        case SettingKind::colour:
            text = QString::number(int32_t(value.toUInt()));
            break;
        default:
            text = QString::number(value.toInt());
            break;
        }
        // One pair per key, in IniKeys order. No key is skipped, even when its text is empty.
        entries.append({key, text});
    }
    return entries;
}

static QString CannotWriteText(const QString &path)
{
    return QStringLiteral("ERROR:\nFail to open file %1\nTo save current setting as a default").arg(path);
}

CStatus CUserSettingsStore::SaveAsDefault(const CCourseSettings *settings) const
{
    const auto report = [](const QString &path) -> CStatus { return CFailure(CannotWriteText(path)); };
    // The flag is listed first. A call without settings therefore writes only TRUE and switches on
    // whatever files the folder already holds.
    QList<std::pair<QString, QString>> entries = {{kUseCustomised, kTrue}};
    if (settings)
        entries += IniEntries(*settings);
    CIniFile ini(IniPath());
    // The file holds the database and sign-in passwords of the settings.
    ini.SetOwnerOnly(true);
    // The ini is written before setting.bin. If setting.bin then fails, the ini already holds TRUE
    // and the new keys, and the error names the binary file's path.
    if (m_folder.isEmpty() || !ini.WriteStrings(Section(), entries))
        return report(IniPath());
    // With null settings, setting.bin is left as it is.
    if (settings && !CSettingsFile::Save(SettingsFilePath(), *settings))
        return report(SettingsFilePath());
    return {};
}

CStatus CUserSettingsStore::Reset() const
{
    CIniFile ini(IniPath());
    ini.SetOwnerOnly(true);
    // Only the flag changes, so both files keep their contents, and a later SaveAsDefault
    // overwrites them.
    if (m_folder.isEmpty() || !ini.WriteString(Section(), kUseCustomised, kFalse))
        return CFailure(CannotWriteText(IniPath()));
    return {};
}
