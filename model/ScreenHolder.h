#pragma once

class CCorvPage;

// Who holds a screen (the document, for the screens of its lists): it hears of every change made to the
// screen, so that no change of a screen it holds can pass without the project being marked changed.
class CScreenHolder
{
public:
    virtual void ScreenChanged(CCorvPage &screen) = 0;

protected:
    ~CScreenHolder() = default;
};
