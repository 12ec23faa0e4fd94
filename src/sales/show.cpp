/*
 * Builds the window for a sale on account by adding payment, collector and invoice controls, and
 * buttons to related windows, to the shared sales form. The base form runs the document and calls
 * back through the overridden hooks; the two that empty boxes let the base finish first.
 */
#include "show.h"

#include "saleskinds.h"
#include "show_in.h"

#include "shell/openers.h"

#include <QLineEdit>
#include <QPushButton>

TshowForm* showForm = nullptr;

TshowForm::TshowForm(QWidget* parent) : TshowForm(sales::showKind(), parent) {}

// The public constructor delegates here with the sales kind; a derived window passes its own kind
// and gets the same controls.
TshowForm::TshowForm(const documents::Kind& kind, QWidget* parent) : sales::SalesForm(kind, true, parent)
{
    // One widget under two member names: the base's order box also takes the object name used
    // here.
    reshow_codeBox = orderBox;
    reshow_codeBox->setObjectName(QStringLiteral("reshow_codeBox"));
    sfkBox = addCombo(QStringLiteral("收款方式"), QStringLiteral("sfkBox"), QStringLiteral("sfk"));
    checkcodeEdit = addEdit(QStringLiteral("支票号"), QStringLiteral("checkcodeEdit"), QStringLiteral("check_code"));
    sk_departmentBox = addCombo(QStringLiteral("收款部门"), QStringLiteral("sk_departmentBox"), QStringLiteral("sk_department"));
    sk_nameBox = addCombo(QStringLiteral("收款人"), QStringLiteral("sk_nameBox"), QStringLiteral("sk_name"));
    fpdmEdit = addEdit(QStringLiteral("所属增值税专用发票代码"), QStringLiteral("fpdmEdit"), QStringLiteral("fpdm"));
    fphmEdit = addEdit(QStringLiteral("发票号码"), QStringLiteral("fphmEdit"), QStringLiteral("fphm"));
    listsPayments(sfkBox);
    listsDepartments(sk_departmentBox);
    listsEmployees(sk_nameBox);
    addCalcButton();

    show_skBitBtn = sideButton(QStringLiteral("销售收款"), QStringLiteral("show_skBitBtn"));
    gfdm_priceBitBtn = sideButton(QStringLiteral("进货单价查询"), QStringLiteral("gfdm_priceBitBtn"));
    xfdm_priceBitBtn = sideButton(QStringLiteral("销售单价查询"), QStringLiteral("xfdm_priceBitBtn"));
    kc_numBitBtn = sideButton(QStringLiteral("库存数量"), QStringLiteral("kc_numBitBtn"));
    connect(show_skBitBtn, &QPushButton::clicked, this, [] { openers::show(QStringLiteral("show_sk")); });
    connect(gfdm_priceBitBtn, &QPushButton::clicked, this, [] { openers::open(QStringLiteral("gfdm_price")); });
    connect(xfdm_priceBitBtn, &QPushButton::clicked, this, [] { openers::open(QStringLiteral("xfdm_price")); });
    connect(kc_numBitBtn, &QPushButton::clicked, this, [] { openers::open(QStringLiteral("kc_name")); });
}

void TshowForm::editfirst1()
{
    sales::SalesForm::editfirst1();
    fpdmEdit->clear();
    fphmEdit->clear();
}

void TshowForm::afterSave()
{
    sales::SalesForm::afterSave();
    fpdmEdit->clear();
    fphmEdit->clear();
}

void TshowForm::stateApplied(State s)
{
    // In other states the button stays as the base left it.
    if (s == State::NotFound)
        deleteBitBtn1->setEnabled(false);
    // Asked through a virtual, so a derived window can change the set of states without repeating
    // this method.
    keepLineButtons(keepsLineButtons(s));
}

// The form passes itself by reference as the line host; the caller owns the dialog.
std::unique_ptr<QDialog> TshowForm::createLineDialog() { return std::make_unique<Tshow_inForm>(*this); }
