#pragma once

#include "model/OutlineTree.h"
#include "platform/Result.h"
#include "publish/PublishedKind.h"
#include "publish/RichTextHtml.h"
#include "publish/Utf8Text.h"

#include <QString>

#include <map>
#include <vector>

class CComponentAudio;
class CComponentBase;
class CComponentLink;
class CComponentYouTube;
class CCorvPage;
class CPublishContext;

// The script files of the screens: content/<prefix>_<publish id>.js for every screen a learner can land on.
// Each file is one call, kvx.updatePage({...}), whose object holds the header fields of the screen (its
// publish id, its title, the start-up entries the run-time runs when it shows the screen) and, under
// "contents", the whole markup of the screen as script string literals joined by " + ", one piece per
// component in drawing order. The embed codes the author pasted follow under "embeds", one string each, in
// the order of the boxes that hold them in the contents. Files are UTF-8, with a byte-order mark except for
// the web target with PHP pages.
class CScreenScriptWriter
{
public:
    explicit CScreenScriptWriter(const CPublishContext &context);

    // Walks the outline in pre-order from item and the siblings after it (null: the whole outline), writing
    // the file of every screen of the page types that have one; screens below a glossary folder have none.
    // False when a file could not be written whole or a component's piece was missing; the walk goes on
    // with the other screens either way.
    bool WriteScreenFiles(const COutlineTree::Item *item = nullptr);
    // The screens WriteScreenFiles writes, in the order it writes them.
    static std::vector<CCorvPage *> ScreensWithFiles(const COutlineTree *tree, const COutlineTree::Item *item = nullptr);
    // Whether the screen's file can be made on any thread while other screens' files are made: its
    // components only read the course (no media copied, no template read, no failure added to the
    // publish's errors, no component window touched).
    static bool StandsAlone(const CCorvPage &screen);
    // The file of one screen, whatever its page type. A null screen writes nothing and succeeds.
    bool WriteScreenFile(CCorvPage *screen);
    // The output's content folder, opened by the caller once it was found inside the output folder: the
    // screen files are made by name in it. -1 (as at first): each file's path is resolved and checked.
    void SetContentFolder(int descriptor) { m_contentFolder = descriptor; }

    // Whether screens of the page type get a file: folders, documents, questions and final performance
    // screens.
    static bool HasScreenFile(int pageType);

    // The file's text as the file holds it (UTF-8, without the byte-order mark), valid until the writer
    // makes the next one.
    QByteArrayView ScreenFileBytes(CCorvPage &screen);
    // The file's two parts, read back as strings; the contents with the screen's embed codes after them.
    QString ScreenHeader(CCorvPage &screen);
    QString ScreenContents(CCorvPage &screen);
    // The header and the contents (with the embed codes) appended to text.
    void AppendHeader(CUtf8Text &text, CCorvPage &screen);
    void AppendContents(CUtf8Text &text, CCorvPage &screen);

    // The system's text for the last file that could not be written ("" when none).
    const QString &GetFileErrorText() const { return m_fileErrorText; }
    // Whether a component was left out of a screen because no writer made its piece.
    bool HasMissingPieces() const { return m_missingPieces; }

private:
    // The start-up entries of the screen's components into m_list and their argues into m_argues.
    void CollectEntries(CCorvPage &screen);
    friend struct CPublishedKind;

    // The kinds' pieces of the contents, appended to the text; false when a kind's piece came out empty.
    static bool AppendPiece(CUtf8Text &text, const QString &piece);
    bool AppendTextbox(CComponentBase &textbox, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendTable(CComponentBase &table, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendImage(CComponentBase &image, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendButton(CComponentBase &button, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendQuestionPanel(CComponentBase &question, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendLink(CComponentBase &link, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendAudio(CComponentBase &audio, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendFlashVideo(CComponentBase &video, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendVideo(CComponentBase &video, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendYouTube(CComponentBase &video, CUtf8Text &text, CPublishedKind::Numbers &numbers);
    bool AppendFreeFormText(CComponentBase &question, CUtf8Text &text, CPublishedKind::Numbers &numbers);

    QString LinkToHtml(const CComponentLink &link) const;
    QString AudioToHtml(CComponentAudio &audio);
    // The box of the screen's embed code of this number, which the run-time fills with the code.
    static QString EmbedBoxHtml(const CComponentYouTube &video, int number);
    // A piece from a writer that belongs to another part of the publisher; a missing one is noted.
    QString Noted(bool made, const QString &piece);
    // The markup a component built, or none when it could not, with the reason added to the publish's errors.
    QString Markup(const CResult<QString> &built) const;

    const CPublishContext &m_context;
    CRichTextHtml m_richText;
    // The next clip number of the screen, and the numbers given to the first member of each Play/Stop pair.
    int m_audioNumber = 0;
    std::map<const CComponentAudio *, int> m_pairNumbers;
    bool m_missingPieces = false;
    QString m_fileErrorText;
    int m_contentFolder = -1;
    // Kept from screen to screen, so that their memory serves every file: the file's text, and the
    // header's start-up entries, arguments and shapes while they are gathered.
    CUtf8Text m_text;
    CUtf8Text m_list;
    CUtf8Text m_argues;
    CUtf8Text m_shapes;
    // The screen's embed codes as script strings, in the order of their boxes in the contents.
    CUtf8Text m_embeds;
    int m_embedCount = 0;
};
