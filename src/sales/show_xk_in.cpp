#include "show_xk_in.h"

#include "amounts.h"

#include "platform/db/value.h"
#include "shell/grobals.h"

namespace {
Tshow_inForm::Mode g_mode = Tshow_inForm::RateGivesMoney;
}

// The sales dialog's target line: the window's current one, blank or not.
Tshow_xk_inForm::Tshow_xk_inForm(documents::LineHost& host, QWidget* parent)
    : Tshow_inForm(host, false, false, g_mode, documents::LineTarget::InPlace, parent)
{
}

QString Tshow_xk_inForm::written(const QString& column, const QString& text) const
{
    // A line brought in with an unrounded tax keeps it in the box until a
    // recomputation; the line itself gets cents.
    if (column == QLatin1String("tax_money") && grobalsForm->isfloat(text))
        return db::floatText(helpers::lineAmount(static_cast<long double>(text.toDouble()) * 100));
    return text;
}
