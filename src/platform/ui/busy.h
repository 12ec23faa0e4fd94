#pragma once
// The busy cursor over every window while a long step runs; the windows
// repaint once it shows and wherever the step calls breathe().
namespace ui {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    // Lets pending paints through; typing and clicks wait for the step.
    static void breathe();
};

}  // namespace ui
