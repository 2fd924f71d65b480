/*
 * Limits Qt's shared thread pool to one thread for the whole process.
 */
#include "platform/ui/PaintThreads.h"

#include <QThreadPool>

void KeepQtPaintingOnOneHelper()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}
