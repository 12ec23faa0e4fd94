#include "buy1_in.h"

#include <QPushButton>

// The line keeps its place, the order's blank line included.
Tbuy1_inForm::Tbuy1_inForm(documents::LineHost& host, QWidget* parent)
    : Tin_inForm(host, taxBoxes(false), documents::LineTarget::InPlace, documents::RefusedStore::Recomputes, parent)
{
    bindEscape(deleteBitBtn);  // Esc is 取消
}
