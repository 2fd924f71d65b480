#pragma once

#include <QString>

struct _xmlNode;
using xmlNodePtr = _xmlNode *;

// An equation of a word-processing document (Office Math) as one line of text, in the linear form the word
// processor itself offers: the characters of its runs in reading order, with a fraction as "a/b" (one without
// a bar, as a binomial coefficient is set, as "n¦k"), powers and indices as "x^2" and "x_i", roots as "√x",
// delimiters with their own brackets and n-ary operators with their limits. A part of more than one
// character that is not a plain word or number is put in brackets: "(a+b)/2".
class COmmlText
{
public:
    static constexpr const char *kMathNs = "http://schemas.openxmlformats.org/officeDocument/2006/math";

    // Whether the node is an equation (m:oMath) or a paragraph of them (m:oMathPara).
    static bool IsEquation(xmlNodePtr node);
    // The linear text of an equation; empty when it has no characters.
    static QString Linear(xmlNodePtr equation);
};
