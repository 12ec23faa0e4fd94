/*
 * Collects one new article and inserts it. The constructor ties each box to a column name, and the
 * overrides use these names to choose blank texts and to turn typed text into numbers. activate
 * re-reads the user's rights and empties the boxes whenever the window is brought up.
 * saveBitBtnClick then runs the checked insert, writes the new code to code.txt and accepts the
 * window, in that order.
 */
#include "wzdm_add.h"

#include "articles.h"
#include "common.h"

#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

#include <QLabel>
#include <QVBoxLayout>

TWzdm_addform* Wzdm_addform = nullptr;

namespace {

using namespace masterdata;

// Columns that blankText gives a numeric blank and valuesToStore converts from text to double. A
// numeric column left out of this list would go to the database as the base class delivers it.
const QStringList kNumeric{QStringLiteral("ck_inprice"), QStringLiteral("ck_show"), QStringLiteral("alarm_point"),
                           QStringLiteral("rate_show"), QStringLiteral("rate_in"), QStringLiteral("alarm_point_hight"),
                           QStringLiteral("num2")};
// Has to stay a subset of kNumeric: valuesToStore consults it only while looping over kNumeric, so
// a name found here alone would never be rounded.
const QStringList kRounded{QStringLiteral("num2"), QStringLiteral("ck_inprice"), QStringLiteral("ck_show")};

}  // namespace

// The column name given to each box must match the spelling in kNumeric and kRounded, because the
// conversions find their values by that name.
TWzdm_addform::TWzdm_addform(QWidget* parent)
    : masterdata::RecordWindow({.caption = QStringLiteral("商品名称  "),
                                .captionSuffix = ui::CaptionSuffix::None,
                                .rightsKey = QStringLiteral("wzdm"),
                                .table = dm1->wzdmADOTable,
                                .keyColumn = QStringLiteral("code"),
                                .parts = SaveButton,
                                .note = QStringLiteral("注：每次修改数据时，必须存盘，* 表示该项必须填写"),
                                .boxColumns = 3},
                               parent)
{
    countLabel = new QLabel(this);
    mainLayout()->insertWidget(0, countLabel);
    wzdmEdit = addEdit(QStringLiteral("商品代码*"), "wzdmEdit", QStringLiteral("code"));
    wzmcEdit = addEdit(QStringLiteral("商品名称*"), "wzmcEdit", QStringLiteral("name"));
    shortEdit = addEdit(QStringLiteral("商品简称"), "shortEdit", QStringLiteral("short"));
    shapeEdit = addEdit(QStringLiteral("商品型号"), "shapeEdit", QStringLiteral("shape"));
    addressEdit = addEdit(QStringLiteral("商品产地"), "addressEdit", QStringLiteral("area"));
    priceEdit = addEdit(QStringLiteral("参考进价"), "priceEdit", QStringLiteral("ck_inprice"));
    showEdit = addEdit(QStringLiteral("参考售价"), "showEdit", QStringLiteral("ck_show"));
    alarm_pointEdit = addEdit(QStringLiteral("库存下限告警点"), "alarm_pointEdit", QStringLiteral("alarm_point"));
    rate_showEdit = addEdit(QStringLiteral("销售折扣"), "rate_showEdit", QStringLiteral("rate_show"));
    rate_inEdit = addEdit(QStringLiteral("进货税率"), "rate_inEdit", QStringLiteral("rate_in"));
    informationEdit = addEdit(QStringLiteral("供货信息"), "informationEdit", QStringLiteral("information"));
    commentEdit = addEdit(QStringLiteral("用户注解"), "commentEdit", QStringLiteral("comment"));
    wzdmlBox = addCombo(QStringLiteral("商品类别*"), "wzdmlBox", QStringLiteral("type"));
    txm_codeedit = addEdit(QStringLiteral("条形码"), "txm_codeedit", QStringLiteral("txm_code"));
    pz_codeEdit = addEdit(QStringLiteral("批准文号"), "pz_codeEdit", QStringLiteral("pz_code"));
    drugEdit = addEdit(QStringLiteral("剂型"), "drugEdit", QStringLiteral("drug"));
    trademarkEdit = addEdit(QStringLiteral("商标"), "trademarkEdit", QStringLiteral("trademark"));
    termEdit = addEdit(QStringLiteral("有效期"), "termEdit", QStringLiteral("term"));
    productionEdit = addEdit(QStringLiteral("生产厂家"), "productionEdit", QStringLiteral("production"));
    Alarm_point_hightEdit = addEdit(QStringLiteral("库存上限告警点"), "Alarm_point_hightEdit", QStringLiteral("alarm_point_hight"));
    unitsBox = addCombo(QStringLiteral("计量单位"), "unitsBox", QStringLiteral("units"));
    units2Box = addCombo(QStringLiteral("计量单位2"), "units2Box", QStringLiteral("units2"));
    num2Edit = addEdit(QStringLiteral("单位换算"), "num2Edit", QStringLiteral("num2"));

    cancelBitBtn = new QPushButton(QStringLiteral("取消"), this);
    cancelBitBtn->setObjectName(QStringLiteral("cancelBitBtn"));
    cancelBitBtn->setAutoDefault(false);
    // Index count() - 1 puts the button before the last item of the row. With three items it goes
    // in at index 2 and the former last item moves to 3.
    buttonRow()->insertWidget(buttonRow()->count() - 1, cancelBitBtn);
    bindQuit(cancelBitBtn);

    connect(wzdmlBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->WzdmlADOTable, QStringLiteral("name"), wzdmlBox); });
    // The category list is refreshed first, so chooseCategory works on the current text with the
    // table already loaded. It is handed the unit, short name and code boxes, since a category
    // choice can bear on them.
    connect(wzdmlBox, &ui::ComboBox::changed, this, [this] {
        grobalsForm->select11(dm1->WzdmlADOTable, QStringLiteral("name"), wzdmlBox);
        articles::chooseCategory(wzdmlBox->text(), unitsBox, shortEdit, wzdmEdit);
    });
    // The lambda captures the pointer by value. A reference to the loop variable would dangle by
    // the time the signal fires.
    for (ui::ComboBox* box : {unitsBox, units2Box})
        connect(box, &ui::ComboBox::entered, this,
                [box] { grobalsForm->select11(dm1->unitsADOTable, QStringLiteral("units"), box); });
    resize(820, 360);
}

void TWzdm_addform::activate()
{
    for (QWidget* w : std::initializer_list<QWidget*>{wzmcEdit, shortEdit, addressEdit, informationEdit, commentEdit,
                                                      trademarkEdit, productionEdit, drugEdit, pz_codeEdit})
        grobalsForm->imefirst(w);
    // Rights are looked up at each activation rather than once in the constructor, so a change
    // applies the next time the window is brought up. saveBitBtnClick relies on the stored flag.
    mayChange_ = mayChange(spec_.rightsKey);
    saveBitBtn->setEnabled(mayChange_);
    dm1->WzdmlADOTable->close();
    dm1->unitsADOTable->close();
    reopen();
    clearBoxes();
    countLabel->setText(QStringLiteral("商品总数：") + QString::number(grobalsForm->all_num(QStringLiteral("wzdm"))));
}

QString TWzdm_addform::blankText(const QString& field) const
{
    // Returning a null string for other columns leaves text boxes empty, while numeric ones start
    // with the text blankNumber chooses for that column.
    return kNumeric.contains(field, Qt::CaseInsensitive) ? articles::blankNumber(field) : QString();
}

QStringList TWzdm_addform::checks()
{
    // Stops at the first failure, so the returned list holds one message at most. Required boxes
    // come first, then the numbers in table order, then the uniqueness of the code.
    const std::pair<QLineEdit*, const char*> numbers[] = {
        {priceEdit, "请输入正确的参考进价"},       {showEdit, "请输入正确的参考售价"},
        {alarm_pointEdit, "请输入正确的库存告警点"}, {rate_inEdit, "请输入正确的预定税率"},
        {rate_showEdit, "请输入正确的预定折扣"},
    };
    if (wzdmEdit->text().isEmpty())
        return {QStringLiteral("商品代码不能为空")};
    if (wzmcEdit->text().isEmpty())
        return {QStringLiteral("商品名称不能为空")};
    if (wzdmlBox->text().isEmpty())
        return {QStringLiteral("商品类别不能为空")};
    for (const auto& [box, message] : numbers)
        if (!articles::isNumber(box->text()))
            return {QString::fromUtf8(message)};
    // The two numbers without a check of their own are not stored as 0.
    const QStringList other = articles::otherNumberChecks(
        {{Alarm_point_hightEdit, articles::Upper}, {num2Edit, articles::Factor}});
    // otherNumberChecks may report both boxes; cutting the list to its first entry keeps to the
    // one message at a time of the checks above.
    if (!other.isEmpty())
        return other.mid(0, 1);
    // Asked last, so the stored articles are consulted only once everything typed has passed.
    if (taken(QStringLiteral("wzdm"), QStringLiteral("code"), wzdmEdit->text()))
        return {QStringLiteral("商品代码重复，请重新输入商品代码")};
    return {};
}

QHash<QString, QVariant> TWzdm_addform::valuesToStore()
{
    // Starts from the base's texts and overwrites the numeric columns with doubles. A column
    // missing from the base's hash is read as an empty text and still gets an entry, so all of
    // kNumeric is present in the result.
    QHash<QString, QVariant> values = RecordWindow::valuesToStore();
    for (const QString& c : kNumeric) {
        const double n = articles::number(values.value(c).toString());
        values[c] = kRounded.contains(c) ? articles::round4(n) : n;
    }
    return values;
}

bool TWzdm_addform::saveBitBtnClick()
{
    // Disabling the button does not cover direct calls to this public function, so the right is
    // tested here too.
    if (!mayChange_)
        return false;
    // A refusal is looked at before stored, because the two need different messages: the first
    // failed check, or the general database error. Both leave the window open with the typed
    // values in place.
    const KeyedSave saved = insertChecked();
    if (!saved.refused.isEmpty()) {
        ui::inform(saved.refused.first());
        return false;
    }
    if (!saved.stored) {
        ui::inform(kDbError);
        return false;
    }
    // The row is stored either way; an older choice is not left to be read
    // as this one.
    const QString file = os::workFile(QStringLiteral("code.txt"));
    if (!ui::written(file, os::writeLine(file, wzdmEdit->text())))
        os::removeFile(file);
    // Accepting comes after code.txt has been written or removed, so a caller that goes on once
    // the window is accepted finds the file in its final state.
    accept();
    return true;
}
