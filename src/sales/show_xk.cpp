#include "show_xk.h"

#include "saleskinds.h"
#include "show_xk_in.h"

#include "shell/grobals.h"

#include <QPushButton>

Tshow_xkForm* show_xkForm = nullptr;

Tshow_xkForm::Tshow_xkForm(QWidget* parent) : TshowForm(sales::showXkKind(), parent)
{
    for (QPushButton* b : {in_bomBitBtn, gfdm_priceBitBtn, xfdm_priceBitBtn})
        b->hide();
}

void Tshow_xkForm::stateApplied(State s)
{
    TshowForm::stateApplied(s);
    keepLineButtonsWhenSaved(s);
}

std::unique_ptr<QDialog> Tshow_xkForm::createLineDialog() { return std::make_unique<Tshow_xk_inForm>(*this); }

void Tshow_xkForm::fillArticle(const QString& code)
{
    grobalsForm->seekwzdm2(workTable(), QStringLiteral("wz_code"), code);
}
