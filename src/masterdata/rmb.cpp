/*
 * Shows the currency table as an editable list and adds a combo box for the default currency.
 * Entering the box refills it with the names in the table; beforeSave() then turns the chosen name
 * into a flag on each row. Both settle a pending edit first and give up when that fails.
 */
#include "rmb.h"

#include "platform/ui/messages.h"
#include "shell/dm1.h"

#include <QHBoxLayout>
#include <QLabel>

TrmbForm* rmbForm = nullptr;

TrmbForm::TrmbForm(QWidget* parent)
    : masterdata::ListWindow({.caption = QStringLiteral("币种汇率"),
                              .rightsKey = QStringLiteral("rmb"),
                              .table = dm1->rmbADOTable,
                              .columns = {{QStringLiteral("Name1"), QStringLiteral("币种"), 12},
                                          {QStringLiteral("Rate1"), QStringLiteral("汇率"), 12},
                                          {QStringLiteral("Sign"), QStringLiteral("货币符号"), 10},
                                          {QStringLiteral("Yes1"), QStringLiteral("是否默认货币"), 12}},
                              .okCaption = QStringLiteral("存盘")},
                             parent)
{
    rmbBox = new ui::ComboBox(this);
    rmbBox->setObjectName(QStringLiteral("rmbBox"));
    buttonRow()->insertWidget(0, new QLabel(QStringLiteral("默认货币"), this));
    buttonRow()->insertWidget(1, rmbBox);
    connect(rmbBox, &ui::ComboBox::entered, this, [this] {
        if (!settlePending())
            return;
        QStringList names;
        for (int row = 0; row < table()->recordCount(); ++row)
            names << table()->valueAt(row, QStringLiteral("Name1")).asString();
        rmbBox->setItems(names);
        reopen();
    });
}

// With 美元 chosen among 人民币 and 美元, the rows get 否 and 是. The match is exact, so two rows of the
// same name would both get 是. An empty choice leaves all flags alone. Each row is posted by
// itself, so one failure does not stop the rest.
void TrmbForm::beforeSave()
{
    const QString chosen = rmbBox->text();
    db::Table& t = *table();
    if (chosen.isEmpty() || !settlePending() || t.isEmpty())
        return;
    for (int row = 0; row < t.recordCount(); ++row) {
        t.moveTo(row);
        const bool isDefault = t.field(QStringLiteral("Name1")).asString() == chosen;
        try {
            t.setField(QStringLiteral("Yes1"), isDefault ? QStringLiteral("是") : QStringLiteral("否"));
            t.post();
        } catch (const db::Error&) {
            // The row keeps its old flag.
            t.cancel();
        }
    }
}
