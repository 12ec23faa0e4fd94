#pragma once
// The busy cursor over every window while a long step runs; the windows
// repaint once it shows and wherever the step calls breathe().
namespace ui {

class BusyCursor {
public:
    // repaint: the windows repaint at once, to show the cursor.
    explicit BusyCursor(bool repaint = true);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    // Lets pending paints through; typing and clicks wait for the step.
    static void breathe();
};

}  // namespace ui
