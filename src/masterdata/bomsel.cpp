/*
 * Lets the user choose a product and lists the bom rows stored under its code, using the paging
 * and ticking of PickerWindow. Each activation starts with an empty list; the button then runs the
 * article picker and passes its first choice to showProduct, which fills the boxes and sets the
 * filter. The article picker and this window share code.txt, so it is emptied between the two
 * choices.
 */
#include "bomsel.h"

#include "pickers.h"

#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"

#include <QLabel>
#include <QSqlQuery>

TbomselForm* bomselForm = nullptr;

TbomselForm::TbomselForm(QWidget* parent)
    : masterdata::PickerWindow(
          {.caption = QStringLiteral("选择bom商品"),
           .table = QStringLiteral("bom"),
           .columns = {QStringLiteral("wz_code"), QStringLiteral("wz_name"), QStringLiteral("wz_type"), QStringLiteral("wz_unit")},
           .captions = {QStringLiteral("商品代码"), QStringLiteral("商品名称"), QStringLiteral("规格"), QStringLiteral("单位"),
                        QStringLiteral("库存数量")},
           .pageRows = 10,
           .orderBy = QStringLiteral("_rid")},
          parent)
{
    // These members are second names for widgets the base class already made, not new ones.
    wzdmGrid = StringGrid1;
    page_alllabel = pagesLabel;
    page_nowlabel = pageLabel;
    priorSpeedButton = priorBitBtn;
    allBitBtn->hide();
    noneBitBtn->hide();
    wzdmEdit = new QLineEdit(this);
    wzdmEdit->setObjectName(QStringLiteral("wzdmEdit"));
    wzmcEdit = new QLineEdit(this);
    wzmcEdit->setObjectName(QStringLiteral("wzmcEdit"));
    NewgfdmBitBtn = new QPushButton(QStringLiteral("选择"), this);
    NewgfdmBitBtn->setObjectName(QStringLiteral("NewgfdmBitBtn"));
    NewgfdmBitBtn->setAutoDefault(false);
    filterRow()->addWidget(new QLabel(QStringLiteral("商品代码"), this));
    filterRow()->addWidget(wzdmEdit, 1);
    filterRow()->addWidget(NewgfdmBitBtn);
    filterRow()->addWidget(new QLabel(QStringLiteral("商品名称"), this));
    filterRow()->addWidget(wzmcEdit, 2);
    connect(NewgfdmBitBtn, &QPushButton::clicked, this, &TbomselForm::NewgfdmBitBtnClick);
}

void TbomselForm::activate()
{
    // The base activation runs first, so the clearing below has the last word on boxes, list and
    // page labels. The boxes are unlocked here because showProduct locks them once a product is
    // found.
    PickerWindow::activate();
    wzdmEdit->clear();
    wzmcEdit->clear();
    wzdmEdit->setReadOnly(false);
    wzmcEdit->setReadOnly(false);
    // Nothing is listed before a product is chosen.
    setResult(QStringLiteral("1 = 0"), {});
    // Cleared after setResult, so no page count stands beside the empty list.
    pagesLabel->clear();
    pageLabel->clear();
}

void TbomselForm::NewgfdmBitBtnClick()
{
    wzmcEdit->clear();
    const QString store = os::readFirstLine(os::workFile(QStringLiteral("code1.txt")));
    // value(0) gives an empty text when no article was chosen, and showProduct then runs with
    // that. Of several chosen articles the first counts.
    showProduct(masterdata::pickArticles(store).value(0));
    // The article picker's choice is not this picker's: nothing is handed
    // over until 确定.
    const QString codeFile = os::workFile(QStringLiteral("code.txt"));
    ui::written(codeFile, os::writeLines(codeFile, {}));
}

void TbomselForm::showProduct(const QString& product)
{
    wzdmEdit->setText(product);
    try {
        // The article table supplies just the display text, name and shape with three spaces
        // between. If no row is found or the query fails, the name box is not filled, but the
        // components are still listed below, since that filter needs the code alone.
        QSqlQuery q = db::Connection::main()->run(QStringLiteral("select name, shape from wzdm where code = ?"), {product});
        if (q.next()) {
            wzmcEdit->setText(q.value(0).toString() + QStringLiteral("   ") + q.value(1).toString());
            wzdmEdit->setReadOnly(true);
            wzmcEdit->setReadOnly(true);
        }
    } catch (const db::Error&) {
    }
    // In bom, code is the product and wz_code the component, so this filters by the owner of the
    // rows and not by what is listed.
    setResult(QStringLiteral("code = ?"), {product});
}
