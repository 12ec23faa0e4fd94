#include "function_limited.h"

#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/outlimit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfunction_limitedForm* function_limitedForm = nullptr;

namespace {
const QString kTable = QStringLiteral("function_limited");
}

Tfunction_limitedForm::Tfunction_limitedForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("功能限制"));
    auto* box = new QGroupBox(QStringLiteral("出库条件限制"), this);
    can_outRadioButton = new QRadioButton(QStringLiteral("出仓数量多于库存数量可以出仓"), box);
    can_outRadioButton->setObjectName(QStringLiteral("can_outRadioButton"));
    can_not_outRadioButton = new QRadioButton(QStringLiteral("出仓数量多于库存数量不可以出仓"), box);
    can_not_outRadioButton->setObjectName(QStringLiteral("can_not_outRadioButton"));
    can_outRadioButton->setChecked(true);
    auto* choices = new QVBoxLayout(box);
    choices->addWidget(can_outRadioButton);
    choices->addWidget(can_not_outRadioButton);

    okBitBtn = new QPushButton(QStringLiteral("存盘"), this);
    okBitBtn->setObjectName(QStringLiteral("okBitBtn"));
    quitBitBtn = new QPushButton(QStringLiteral("退出"), this);
    quitBitBtn->setObjectName(QStringLiteral("quitBitBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBitBtn);
    buttons->addWidget(quitBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);

    connect(okBitBtn, &QPushButton::clicked, this, &Tfunction_limitedForm::okBitBtnClick);
    bindQuit(quitBitBtn);
    bindEscape(quitBitBtn);
}

void Tfunction_limitedForm::activate()
{
    // Without a row the switch says "Y"; a row holding anything else says "N".
    (outlimit::checksStock() ? can_not_outRadioButton : can_outRadioButton)->setChecked(true);
}

bool Tfunction_limitedForm::ok1()
{
    const QString v = can_outRadioButton->isChecked() ? outlimit::kMayExceed : outlimit::kMayNotExceed;
    bool ok;
    // A table holding other switches but not this one gets the row too, so
    // that the choice is never dropped without a word.
    if (outlimit::stored()) {
        ok = grobalsForm->update2(kTable, QStringLiteral("yes1"), v, QStringLiteral("function1"), outlimit::kSwitch);
    } else {
        try {
            db::Table& t = *dm1->function_limitedADOTable;
            if (!t.active())
                t.open();
            t.append();
            t.setField(QStringLiteral("function1"), outlimit::kSwitch);
            t.setField(QStringLiteral("yes1"), v);
            t.post();
            ok = true;
        } catch (const db::Error&) {
            // A failing append is ignored; the switch keeps its former value.
            try {
                dm1->function_limitedADOTable->cancel();
            } catch (const db::Error&) {
            }
            ok = false;
        }
    }
    return ok;
}

void Tfunction_limitedForm::closing()
{
    // The first closing on a catalog without the switch creates it.
    if (!outlimit::stored())
        ok1();
}
