#include "show_xk_in.h"

namespace {
Tshow_inForm::Mode g_mode = Tshow_inForm::RateGivesMoney;
}

Tshow_xk_inForm::Tshow_xk_inForm(documents::LineHost& host, QWidget* parent) : Tshow_inForm(host, false, false, g_mode, parent) {}
