#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// The date fields of a presentation. A date field holds the date it showed when the file was last saved, and
// that is the date it shows here. LibreOffice, reading the file, shows the day it reads it instead: a copy
// in which every date field is plain text holding its date is what it is given to draw or convert.
class CPptxDateFields
{
public:
    // What a date field is to show, from the text it holds.
    using TextOf = std::function<QString(const QString &held)>;
    enum class Outcome
    {
        none,    // the presentation holds no date field; nothing was written
        written, // the copy is written
        failed,  // the copy could not be written (error says why); nothing is left of it
    };

    // Writes a copy of the package at source to target in which every date field of its slides, layouts,
    // masters, notes and handouts is a plain run holding textOf(what it holds), its character format kept.
    // Parts that hold no date field are copied as they are.
    static Outcome WriteAsText(const QString &source, const QString &target, const TextOf &textOf, QString *error);

    // The day the presentation at path was last saved, as its core properties hold it; invalid when they hold
    // none.
    static QDate SavedDay(const QString &path);

    // A date field's text that shows one of the days in one of the date formats a presentation program
    // writes, made to show the day instead in the same format; any other text as it is.
    static QString Redated(const QString &text, const QList<QDate> &shownDays, const QDate &day);
};
