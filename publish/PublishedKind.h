#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <utility>

class CComponentBase;
class CCorvPage;
class CScreenPreview;
class CScreenScriptWriter;
class CUtf8Text;

// What the publisher makes of a component kind: one row per type code, in code order (PublishedKindTable.cpp;
// a kind without its row fails the publisher's tests). The screen files, the pages and options scripts, the
// link scripts and the screen preview read it; what a piece holds is the kind's writer's own business. The
// rows stand in a source of their own, the one that includes the writers, so that the writers may read the
// table without a circle of includes.
struct CPublishedKind
{
    // The pictures and tables of a screen, counted in drawing order: a number names the picture's or the
    // table's markup and its start-up entry alike.
    struct Numbers {
        int images = 0;
        int tables = 0;
    };

    int type = -1;
    // A screen of such kinds only can have its file written on any thread while other screens' are: the
    // kind's writers only read the course (no media copied, no template read, no failure added to the
    // publish's errors, no component window touched).
    bool standsAlone = false;
    // Appends the component's piece of the screen's contents; false when there is none (nothing of it
    // stays). Null for the kinds without markup.
    bool (CScreenScriptWriter::*contents)(CComponentBase &component, CUtf8Text &text, Numbers &numbers) = nullptr;
    // Adds the component's start-up entries to the screen's list and arguments.
    void (*script)(CComponentBase &component, CUtf8Text &list, CUtf8Text &argues, Numbers &numbers) = nullptr;
    // Adds the component's entry to the shapes the run-time draws; null for the kinds it does not draw.
    void (*shape)(const CComponentBase &component, CUtf8Text &shapes) = nullptr;
    // The markup of a question's panel.
    void (*panel)(CComponentBase &question, QString &piece) = nullptr;
    // The pages script's line with a question's answer ("" when it has none).
    QString (*answer)(const CComponentBase &question, const QString &screenId) = nullptr;
    // Whether a question counts for the learner's score (a slider or a free-form text may be set not to be
    // judged); null for the kinds that never do: the components that are no questions, and the Flash
    // question, whose answer the course never learns.
    bool (*scores)(const CComponentBase &question) = nullptr;
    // A question's own feedback texts: wrong, correct.
    std::pair<QString, QString> (*feedback)(const CComponentBase &question) = nullptr;
    // Adds the scripts the component's links run to the list, each once.
    void (*linkScripts)(const CComponentBase &component, QStringList &scripts) = nullptr;
    // What the screen preview copies beside its page for the component (number: its place among the
    // screen's components of the kind), and when: the kinds go in the order of previewOrder, 1 first.
    void (CScreenPreview::*previewCopy)(CComponentBase &component, const CCorvPage &screen, int number) = nullptr;
    int previewOrder = 0;

    // The row of a type code; an empty row for a code outside 0-24.
    static const CPublishedKind &Of(int type);
    static std::span<const CPublishedKind> All();

private:
    static const CPublishedKind kKinds[];
};
