/*
 * Runs a modal, screen-centred dialog until a button calls finish or the window is closed.
 */
#include "FltkDialogWindow.h"

#include <FL/Fl.H>

FltkDialogWindow::FltkDialogWindow(int width, int height, const char *title) : Fl_Double_Window(width, height)
{
    copy_label(title);
    set_modal();
    // The close button and Escape only hide the window, leaving m_finished false, so run returns
    // closeAnswer.
    callback([](Fl_Widget *window, void *) { window->hide(); });
}

void FltkDialogWindow::centre(Fl_Window &window)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Fl::screen_xywh(x, y, width, height, 0);
    window.position(x + (width - window.w()) / 2, y + (height - window.h()) / 2);
}

int FltkDialogWindow::run(int closeAnswer)
{
    centre(*this);
    show();
    while (shown())
        Fl::wait();
    return m_finished ? m_answer : closeAnswer;
}

void FltkDialogWindow::finish(int answer)
{
    m_answer = answer;
    m_finished = true;
    hide();
}
