#pragma once
// What the windows count as a box: a control the operator types into or
// chooses in (line edits, drop-down lists, spin and date boxes, text areas).
class QWidget;

namespace ui {

// The line edit inside a drop-down list or a spin box is not a box of its
// own: it is named through its owner.
bool isBox(const QWidget* w);

}  // namespace ui
