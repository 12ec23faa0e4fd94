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
    statusPanel->hide();  // the cash sale has no status line
}

bool Tshow_xkForm::keepsLineButtons(State s) const
{
    // Within 查找单号 a new document is a number of another kind.
    return s == State::Saved || s == State::NotFound || (s == State::New && finding_);
}

void Tshow_xkForm::findBitBtnClick()
{
    finding_ = true;
    TshowForm::findBitBtnClick();
    finding_ = false;
}

std::unique_ptr<QDialog> Tshow_xkForm::createLineDialog() { return std::make_unique<Tshow_xk_inForm>(*this); }

void Tshow_xkForm::fillArticle(const QString& code)
{
    grobalsForm->seekwzdm2(workTable(), QStringLiteral("wz_code"), code);
}
