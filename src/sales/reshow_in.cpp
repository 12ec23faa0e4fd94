#include "reshow_in.h"

namespace {
Tshow_inForm::Mode g_mode = Tshow_inForm::RateGivesMoney;
}

// The sales dialog's target line: the window's current one, blank or not.
Treshow_inForm::Treshow_inForm(documents::LineHost& host, QWidget* parent)
    : Tshow_inForm(host, false, true, g_mode, documents::LineTarget::InPlace, parent)
{
}
