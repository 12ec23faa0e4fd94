/*
 * Holds what supplier and customer windows share: the two kind descriptions, and a record form
 * whose boxes are tied to columns of the kind's table. Windows built on it read table names,
 * captions and exchange columns from the kind, so most differences between the two are data, not
 * code. The form also derives the short name, keeps the discount filled, and offers the duplicate
 * test used when a partner is added.
 */
#include "partners.h"

#include "common.h"

#include "platform/db/connection.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/pinyin.h"

namespace masterdata {

const PartnerKind& PartnerKind::supplier()
{
    // Built on the first call and kept to the end of the program, so windows may hold a reference
    // to it. exchangeColumns and exchangeHeader must stay in the same order and number, 19 each
    // here, because export writes the fields under these captions.
    static const PartnerKind k{
        .table = QStringLiteral("gfdm"),
        .masterCaption = QStringLiteral("供应商资料"),
        .totalCaption = QStringLiteral("供应商总数："),
        .pickerCaption = QStringLiteral("供应商选择 "),
        .addCaption = QStringLiteral("供应商资料-增加"),
        .usedTable = QStringLiteral("in_name"),
        .usedColumn = QStringLiteral("gfdm"),
        .member = false,
        .exchangeColumns = QStringLiteral("code,unitname,short,name,address,region,tel,mobil,fax,email,qq,unitnet,post,"
                                          "bankname,bankcode,taxcode,remark,bankname2,bankcode2")
                               .split(QLatin1Char(',')),
        .exchangeHeader = QStringLiteral("供应商代码,供应商名称,简称,联系人,地址,所属地区,电话,移动电话,传真,电子邮箱,qq号,"
                                         "单位网址,邮编,开户银行,银行账号,纳税号,备注,开户银行2,银行账号2"),
        .importMark = QStringLiteral("供应商名称"),
        .bankCaption1 = QStringLiteral("开户银行1"),
        .accountCaption1 = QStringLiteral("银行账号1"),
        .searchBoxEnter = SearchBoxEnter::AgainWhileFound,
        .searchGridKey = SearchGridKey::ShowsRow,
    };
    return k;
}

const PartnerKind& PartnerKind::customer()
{
    // The member flag gives the customer forms their card and discount boxes. In the exchange
    // order card and card_rate stand between name and address, which makes 21 columns.
    static const PartnerKind k{
        .table = QStringLiteral("xfdm"),
        .masterCaption = QStringLiteral("客户资料"),
        .totalCaption = QStringLiteral("客户总数："),
        .pickerCaption = QStringLiteral("客户选择 "),
        .addCaption = QStringLiteral("客户资料-增加"),
        .usedTable = QStringLiteral("show_name"),
        .usedColumn = QStringLiteral("xfdm"),
        .member = true,
        .exchangeColumns = QStringLiteral("code,unitname,short,name,card,card_rate,address,region,tel,mobil,fax,email,qq,"
                                          "unitnet,post,bankname,bankcode,taxcode,remark,bankname2,bankcode2")
                               .split(QLatin1Char(',')),
        .exchangeHeader = QStringLiteral("客户代码,客户名称,简称,联系人,会员卡号,会员折扣,地址,所属地区,电话,移动电话,传真,"
                                         "电子邮箱,qq号,单位网址,邮编,开户银行,银行账号,纳税号,备注,开户银行2,银行账号2"),
        .importMark = QStringLiteral("客户名称"),
        .bankCaption1 = QStringLiteral("开户银行"),
        .accountCaption1 = QStringLiteral("银行账号"),
        .searchBoxEnter = SearchBoxEnter::Always,
        .searchGridKey = SearchGridKey::EnterSearchesAgain,
    };
    return k;
}

PartnerRecord::PartnerRecord(const PartnerKind& kind, RecordSpec spec, bool secondBank, QWidget* parent)
    : RecordWindow(std::move(spec), parent), kind_(kind)
{
    codeEdit = addEdit(QStringLiteral("代码*"), "codeEdit", QStringLiteral("code"));
    unitnameEdit = addEdit(QStringLiteral("全称*"), "unitnameEdit", QStringLiteral("unitname"));
    shortEdit = addEdit(QStringLiteral("简称"), "shortEdit", QStringLiteral("short"));
    nameEdit = addEdit(QStringLiteral("联系人"), "nameEdit", QStringLiteral("name"));
    regionBox = addCombo(QStringLiteral("所属地区"), "regionBox", QStringLiteral("region"));
    TelEdit = addEdit(QStringLiteral("电话"), "TelEdit", QStringLiteral("tel"));
    MobilEdit = addEdit(QStringLiteral("移动电话"), "MobilEdit", QStringLiteral("mobil"));
    faxEdit = addEdit(QStringLiteral("传真"), "faxEdit", QStringLiteral("fax"));
    emailEdit = addEdit(QStringLiteral("电子邮箱"), "emailEdit", QStringLiteral("email"));
    unitnetEdit = addEdit(QStringLiteral("单位网址"), "unitnetEdit", QStringLiteral("unitnet"));
    taxcodeEdit = addEdit(QStringLiteral("纳税号"), "taxcodeEdit", QStringLiteral("taxcode"));
    // The kind's own captions are used when a second account is shown, so a supplier's first bank
    // reads 开户银行1 beside 开户银行2; with one account the caption has no number.
    banknameEdit = addEdit(secondBank ? kind.bankCaption1 : QStringLiteral("开户银行"), "banknameEdit", QStringLiteral("bankname"));
    bankcodeEdit = addEdit(secondBank ? kind.accountCaption1 : QStringLiteral("银行账号"), "bankcodeEdit", QStringLiteral("bankcode"));
    qqEdit = addEdit(QStringLiteral("QQ号"), "qqEdit", QStringLiteral("qq"));
    if (secondBank) {
        bankname2Edit = addEdit(QStringLiteral("开户银行2"), "bankname2Edit", QStringLiteral("bankname2"));
        bankcode2Edit = addEdit(QStringLiteral("银行账号2"), "bankcode2Edit", QStringLiteral("bankcode2"));
    }
    postEdit = addEdit(QStringLiteral("邮编"), "postEdit", QStringLiteral("post"));
    addressEdit = addEdit(QStringLiteral("地址"), "addressEdit", QStringLiteral("address"));
    remarkEdit = addEdit(QStringLiteral("备注"), "remarkEdit", QStringLiteral("remark"));
    if (kind.member) {
        cardEdit = addEdit(QStringLiteral("会员卡号"), "cardEdit", QStringLiteral("card"));
        card_rateEdit = addEdit(QStringLiteral("会员折扣"), "card_rateEdit", QStringLiteral("card_rate"));
    }
    // The signal also fires when code sets the full name, not just on typing. A short name that
    // differs from the derived one must therefore be put in after the full name, or it is
    // overwritten.
    connect(unitnameEdit, &QLineEdit::textChanged, this,
            [this](const QString& name) { shortEdit->setText(helpers::get_pinyin(name, 0)); });
    connect(regionBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->regionADOTable, QStringLiteral("region"), regionBox); });
}

void PartnerRecord::setInputMethods()
{
    // bankname2Edit is null in a form without the second bank, hence the test.
    for (QLineEdit* e : {unitnameEdit, shortEdit, nameEdit, banknameEdit, bankname2Edit, remarkEdit, addressEdit})
        if (e)
            grobalsForm->imefirst(e);
}

QString PartnerRecord::blankText(const QString& field) const
{
    // A new customer starts at 100, the same value that rowShown and valuesToStore fall back on.
    return field == QLatin1String("card_rate") ? QStringLiteral("100") : QString();
}

void PartnerRecord::rowShown()
{
    // A stored row may have no discount; the null test leaves out suppliers, who have no such box.
    if (card_rateEdit && card_rateEdit->text().isEmpty())
        card_rateEdit->setText(QStringLiteral("100"));
}

void PartnerRecord::setBoxesReadOnly(bool on)
{
    // A missing right to change wins over the argument: passing false unlocks the boxes only when
    // mayChange_ is set.
    codeEdit->setReadOnly(on || !mayChange_);
    unitnameEdit->setReadOnly(on || !mayChange_);
}

QHash<QString, QVariant> PartnerRecord::valuesToStore()
{
    QHash<QString, QVariant> values = RecordWindow::valuesToStore();
    if (card_rateEdit) {
        const QString rate = card_rateEdit->text();
        // The discount is stored as a number, not as the box's text: "95" goes in as 95.0, and a
        // text that isfloat refuses goes in as 100.0.
        values[QStringLiteral("card_rate")] = grobalsForm->isfloat(rate) ? rate.toDouble() : 100.0;
    }
    return values;
}

bool PartnerRecord::takenUpper(const QString& column, const QString& text) const
{
    // Upper case on both sides makes c00001 collide with C00001. The text is bound, but the column
    // name is built into the statement and must be a fixed one. The count includes the partner
    // being shown, so this suits new rows; a correction needs a test that leaves its own row out.
    // A database error also gives false.
    try {
        return db::Connection::main()
                   ->scalar(QStringLiteral("select count(*) from %1 where upper(%2) = ?").arg(kind_.table, column),
                            {text.toUpper()})
                   .toInt() > 0;
    } catch (const db::Error&) {
        return false;
    }
}

}  // namespace masterdata
