#include "buy1_in.h"

Tbuy1_inForm::Tbuy1_inForm(documents::LineHost& host, QWidget* parent) : Tin_inForm(host, taxBoxes(false), parent)
{
    inPlace = true;
}
