/*
 * Sets up the stock-in window on the shared document form: supplier control names, two side
 * buttons, its line dialog and a recalculation of stored totals on closing. The button wiring is a
 * free function, so another stock-in window can use it.
 */
#include "in.h"

#include "in_in.h"
#include "inkind.h"

#include "platform/db/connection.h"
#include "shell/grobals.h"
#include "shell/openers.h"

#include <QLineEdit>
#include <QPushButton>

TinForm* inForm = nullptr;

TinForm::TinForm(QWidget* parent) : documents::DocumentForm(purchasing::inKind(), parent)
{
    gfmcEdit->setObjectName(QStringLiteral("gfmcEdit"));
    selegfdmBitBtn->setObjectName(QStringLiteral("selegfdmBitBtn"));
    buy1_codeBox->setObjectName(QStringLiteral("buy1_codeBox"));
    // Neither button pointer has an initial value, so both must be created before they are passed
    // on to be connected.
    in_fkBitBtn = sideButton(QStringLiteral("进仓付款"), QStringLiteral("in_fkBitBtn"));
    gfdm_priceBitBtn = sideButton(QStringLiteral("进货单价查询"), QStringLiteral("gfdm_priceBitBtn"));
    purchasing::connectStockInButtons(in_fkBitBtn, gfdm_priceBitBtn);
}

void purchasing::connectStockInButtons(QPushButton* in_fkBitBtn, QPushButton* gfdm_priceBitBtn)
{
    // The button is its own context object, so the connection ends with it.
    QObject::connect(in_fkBitBtn, &QPushButton::clicked, in_fkBitBtn, [] { openers::show(QStringLiteral("in_fk")); });
    QObject::connect(gfdm_priceBitBtn, &QPushButton::clicked, gfdm_priceBitBtn,
                     [] { openers::open(QStringLiteral("gfdm_price")); });
}

std::unique_ptr<QDialog> TinForm::createLineDialog() { return std::make_unique<Tin_inForm>(*this); }

void TinForm::closing()
{
    update_all_money();
}

void TinForm::update_all_money()
{
    updateStoredAllMoney();
}
