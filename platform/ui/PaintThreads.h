#pragma once

// Qt's raster painting splits a fill or an image conversion of more than about a hundred lines into pieces
// that it hands to the process's shared thread pool, then waits for them. The program's windows paint such
// areas on every redraw (scroll bars, tab frames, the canvas), each piece a few microseconds of work, so
// the threads woken for them cost far more processor time than the filling: a fifth of a screen switch in
// the Edit window. With one thread in that pool the pieces run one after the other on a single thread,
// woken once a paint. The program hands none of its own work to that pool.
void KeepQtPaintingOnOneHelper();
