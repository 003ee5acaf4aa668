#pragma once

#include <FL/Fl_Double_Window.H>

// A modal dialog window of the restore program: placed at the centre of the primary screen (a box
// without an owner window opens there, not under the mouse pointer) and run until one of its
// buttons or the window's close button ends it.
class FltkDialogWindow : public Fl_Double_Window
{
  public:
    FltkDialogWindow(int width, int height, const char *title);

    // Shows the window centred and runs the toolkit until finish() is called or the window is
    // closed; returns the answer given to finish(), or closeAnswer when closed (or Escape pressed).
    int run(int closeAnswer);
    void finish(int answer);

    // Moves any window to the centre of the primary screen.
    static void centre(Fl_Window &window);

  private:
    int m_answer = 0;
    bool m_finished = false;
};
