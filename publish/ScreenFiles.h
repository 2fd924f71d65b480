#pragma once

#include <QStringList>

#include <vector>

class CCorvPage;
class CPublishContext;

// The script files of the screens (content/<prefix>_<publish id>.js), one for every screen a learner can
// land on.
class CScreenFiles
{
public:
    explicit CScreenFiles(CPublishContext &context) : m_context(context) {}

    // A screen file that cannot be written does not stop the others; the step fails at the end, so that a
    // course missing a screen is never reported as published.
    bool Write();

    // The screens the last Write walked (each with a file, or a failed try), and the script links their
    // components hold (once for each thread that met one).
    const std::vector<CCorvPage *> &Screens() const { return m_screens; }
    const QStringList &Scripts() const { return m_scripts; }

private:
    CPublishContext &m_context;
    std::vector<CCorvPage *> m_screens;
    QStringList m_scripts;
};
