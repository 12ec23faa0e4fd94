/*
 * Merges the rows of the second catalog into the connected one for a range of dates. Activation
 * settles whether the operator may run it; the click checks the range, opens the second catalog
 * when it exists and hands both connections to combineAll. The outcome is then turned into a
 * message, and whatever is not a success clears the status label.
 */
#include "unifier_window.h"

#include "catalog_files.h"
#include "combine.h"

#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TunifierForm* unifierForm = nullptr;

TunifierForm::TunifierForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("数据库合并"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("注: 合并数据库就是把其他计算机的数据合并到本机数据库中  "), this));
    layout->addWidget(new QLabel(
        QStringLiteral("操作方法是:  先新建sql数据库vexra_temp, 再把其他计算机备份出来的数据恢复到 vexra_temp"), this));
    layout->addWidget(new QLabel(QStringLiteral("再运行这个程序"), this));

    auto* dates = new QGroupBox(QStringLiteral("合并日期"), this);
    auto* dateRow = new QHBoxLayout(dates);
    DateTimePicker1 = new ui::DateEdit(dates);
    DateTimePicker2 = new ui::DateEdit(dates);
    dateRow->addWidget(new QLabel(QStringLiteral("从"), dates));
    dateRow->addWidget(DateTimePicker1);
    dateRow->addWidget(new QLabel(QStringLiteral("至"), dates));
    dateRow->addWidget(DateTimePicker2);
    dateRow->addStretch();
    layout->addWidget(dates);

    tjLabel = new QLabel(QStringLiteral("正在运行，请稍候"), this);
    ProgressBar1 = new QProgressBar(this);
    layout->addWidget(tjLabel);
    layout->addWidget(ProgressBar1);

    okBitBtn = new QPushButton(QStringLiteral("合并数据库"), this);
    cancelBitBtn = new QPushButton(QStringLiteral("退出"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBitBtn);
    buttons->addWidget(cancelBitBtn);
    layout->addLayout(buttons);

    connect(okBitBtn, &QPushButton::clicked, this, &TunifierForm::okBitBtnClick);
    bindQuit(cancelBitBtn);
}

// confirmed_ starts at -1. Without a confirmOperator callback it becomes 1 at once. With one, yes
// gives 1 and no gives 0, and neither is asked again because the value is no longer negative; no
// answer leaves -1, so the button stays disabled until a later activation gets one.
void TunifierForm::activate()
{
    if (confirmed_ < 0 && !confirmOperator) {
        confirmed_ = 1;
    } else if (confirmed_ < 0) {
        if (const std::optional<bool> confirmed = confirmOperator())
            confirmed_ = *confirmed ? 1 : 0;
    }
    okBitBtn->setEnabled(confirmed_ == 1 && openers::hasRight(QStringLiteral("unifier"), openers::kEntry));
    // Both dates return to today at each activation, so a range chosen earlier does not survive.
    DateTimePicker1->setDateTime(QDateTime::currentDateTime());
    DateTimePicker2->setDateTime(QDateTime::currentDateTime());
    // The combine program's helper has no emptying steps.
    if (grobalsForm && !confirmOperator)
        grobalsForm->close_db_all();
}

void TunifierForm::okBitBtnClick()
{
    // The range of the run is the one chosen when it starts.
    const QDate first = DateTimePicker1->date();
    // Equal dates pass the test below and give a range of one day.
    const QDate last = DateTimePicker2->date();
    if (first > last) {
        ui::inform(QStringLiteral("请重新选择日期"));
        return;
    }
    tjLabel->setText(QStringLiteral("正在运行，请稍候..."));
    ProgressBar1->setRange(0, 15);
    ProgressBar1->setValue(0);

    db::Connection& here = *dm1->ADOConnection1;
    const QString second = maintenance::secondCatalog(here);
    // Stays null when the second catalog is missing or cannot be opened; combineAll receives that
    // null pointer and its result selects the message.
    std::unique_ptr<db::Connection> there;
    try {
        // A missing second catalog must not be created by connecting to it.
        if (here.catalogExists(second)) {
            there = here.sibling(second);
            there->connect();
        }
    } catch (const db::Error&) {
        // Drops a connection whose connect failed, so that combineAll does not get it and
        // disconnect is not called on it.
        there.reset();
    }
    // Counts the progress calls of combineAll. The bar has 15 steps, and a sixteenth call would
    // leave it at 15 because of qMin.
    int done = 0;
    const maintenance::CombineOutcome outcome = maintenance::combineAll(
        here, there.get(), first, last, [&] { ProgressBar1->setValue(qMin(++done, ProgressBar1->maximum())); });
    if (there)
        there->disconnect();
    okBitBtn->setEnabled(true);
    // Success returns from inside the switch and keeps its text in the label; the other outcomes
    // break out to the clearing at the end.
    switch (outcome.result) {
    case maintenance::Combined::Yes:
        tjLabel->setText(QStringLiteral("合并数据库完毕"));
        ui::inform(QStringLiteral("合并数据库完毕"));
        return;
    case maintenance::Combined::NoSecondCatalog:
        ui::inform(QStringLiteral("没有数据库%1,没有合并任何数据").arg(second));
        break;
    case maintenance::Combined::Unlike:
        ui::inform(QStringLiteral("数据库%1与本数据库的版本不同,没有合并任何数据:\n").arg(second) +
                   outcome.differences.join(QLatin1Char('\n')));
        break;
    case maintenance::Combined::Refused:
        ui::inform(QStringLiteral("数据重复,恢复原来数据库"));
        break;
    case maintenance::Combined::Busy:
        ui::inform(db::kBusy);
        break;
    }
    // Taken back whole: nothing was combined.
    tjLabel->clear();
}
