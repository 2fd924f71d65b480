/*
 * Lists the screens with written files that carry at least one HTML editor component, and turns
 * that list into the paragraph that closes a publish message; Text builds on Screens and names at
 * most kScreensNamed of them.
 */
#include "publish/HtmlBoxNotice.h"

#include "model/ComponentBase.h"
#include "model/ComponentType.h"
#include "model/CorvPage.h"
#include "publish/ScreenScriptWriter.h"

#include <algorithm>

namespace CorvHtmlBoxNotice {

QStringList Screens(const COutlineTree *tree)
{
    QStringList screens;
    for (const CCorvPage *screen : CScreenScriptWriter::ScreensWithFiles(tree)) {
        const auto &components = screen->GetComponentList();
        if (std::none_of(components.begin(), components.end(),
                         [](const auto &component) { return component->GetType() == ct_html_editor; }))
            continue;
        const QString title = screen->GetTitle().simplified();
        // A title of "  Intro   page " simplifies to "Intro page", giving "3 Intro page" for label
        // "3"; a blank title leaves the label alone.
        screens.append(title.isEmpty() ? screen->GetLabel() : screen->GetLabel() + u' ' + title);
    }
    return screens;
}

QString Text(const COutlineTree *tree)
{
    const QStringList screens = Screens(tree);
    if (screens.isEmpty())
        return {};
    QString text = QStringLiteral("\n\nThese screens hold HTML text boxes, which are not part of a published course:\n\n")
        + screens.mid(0, kScreensNamed).join(u'\n');
    if (screens.size() > kScreensNamed)
        text += QStringLiteral("\nand %1 more").arg(screens.size() - kScreensNamed);
    return text;
}

} // namespace CorvHtmlBoxNotice
