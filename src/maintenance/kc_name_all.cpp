#include "kc_name_all.h"

#include "schema/tables.h"
#include "shell/openers.h"

#include "shell/dm1.h"
#include "shell/stockmoves.h"

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/os/csv.h"
#include "platform/os/files.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <limits>

Tkc_name_allForm* kc_name_allForm = nullptr;

namespace maintenance {

Rebuild rebuildRunningStock(db::Connection& c)
{
    try {
        if (c.scalar(QStringLiteral("select count(*) from kc_lastnum")).toLongLong() > 0)
            return Rebuild::Carried;
    } catch (const db::Error&) {
        return Rebuild::Failed;
    }
    db::SaveUnit unit(c);
    const schema::Table* stock = schema::find(QStringLiteral("kc_name_all"));
    try {
        // Indexes are built once after the load, not row by row during it:
        // every key compare goes through the text collation. Dropped first,
        // so emptying the table does not touch them row by row either.
        for (const schema::Index& ix : stock->indexes)
            c.exec(QStringLiteral("drop index if exists ") + schema::indexName(*stock, ix));
        c.exec(c.dialect().emptyTableSql(QStringLiteral("kc_name_all")));
        const stockmoves::Statement moves = stockmoves::balancesSql();
        // One row per article and listed warehouse (a name listed twice
        // counts once), names from the article's first master row, empty
        // texts for an article the master lacks. Rows go in the order of ck,
        // then of the article list (articles it lacks last, by code): an
        // order of whole numbers, cheap to sort and to index on a server
        // whose text compares go through a collation. Joins, not a lookup
        // per row.
        const QString rid = QLatin1String(db::kRowId);
        const QString sql =
            QStringLiteral("insert into kc_name_all(code1, wz_name, wz_type, wz_unit, num, store) "
                           "select m.code1, coalesce(a.name,''), coalesce(a.shape,''), coalesce(a.units,''), m.num, "
                           "w.storename from (%1) m "
                           "join (select storename, min(%2) as ord from ck group by storename) w on w.storename=m.store "
                           "left join (select code, min(%2) as first_row from wzdm group by code) f on f.code=m.code1 "
                           "left join wzdm a on a.%2=f.first_row "
                           "order by w.ord, coalesce(f.first_row, %3), m.code1")
                .arg(moves.sql, rid, QString::number(std::numeric_limits<qint64>::max()));
        // A balance past the number bound fails the rebuild: the old stock stays.
        c.execBounded(sql, moves.values, QStringLiteral("num"));
        for (const schema::Index& ix : stock->indexes)
            for (const QString& made : schema::createIndexSql(c, *stock, ix))
                c.exec(made);
        stockmoves::round3Column(c, QStringLiteral("kc_name_all"), QStringLiteral("num"));
    } catch (const db::Error&) {
        unit.fail();
    }
    return unit.commit() ? Rebuild::Done : Rebuild::Failed;
}

}  // namespace maintenance

Tkc_name_allForm::Tkc_name_allForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("库存校验"));
    findBitBtn = new QPushButton(QStringLiteral("运行"), this);
    findBitBtn->setObjectName(QStringLiteral("findBitBtn"));
    out_dateBitBtn = new QPushButton(QStringLiteral("导出数据"), this);
    out_dateBitBtn->setObjectName(QStringLiteral("out_dateBitBtn"));
    quitBitBtn = new QPushButton(QStringLiteral("退出"), this);
    quitBitBtn->setObjectName(QStringLiteral("quitBitBtn"));
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    tjLabel = new QLabel(this);
    tjLabel->setObjectName(QStringLiteral("tjLabel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(findBitBtn);
    buttons->addWidget(out_dateBitBtn);
    buttons->addWidget(quitBitBtn);
    buttons->addStretch(1);
    auto* status = new QHBoxLayout;
    status->addWidget(ProgressBar1, 1);
    status->addWidget(tjLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(status);
    resize(900, 480);

    connect(findBitBtn, &QPushButton::clicked, this, &Tkc_name_allForm::findBitBtnClick);
    connect(out_dateBitBtn, &QPushButton::clicked, this, &Tkc_name_allForm::out_dataBitBtnClick);
    bindQuit(quitBitBtn);
    bindEscape(quitBitBtn);
}

void Tkc_name_allForm::reopenStock()
{
    db::Table& stock = *dm1->kc_name_allADOTable;
    try {
        stock.close();
        stock.setReadOnly(true);
        stock.open();
    } catch (const db::Error&) {
        // The grid stays empty; the next run or opening tries again.
    }
    DBGrid1->setDataset(&stock);
}

void Tkc_name_allForm::activate()
{
    tjLabel->clear();
    ProgressBar1->setRange(0, 3);
    ProgressBar1->setValue(0);
    reopenStock();
    findBitBtn->setEnabled(openers::hasRight(QStringLiteral("kc_name_all"), openers::kEntry));
}

void Tkc_name_allForm::findBitBtnClick()
{
    if (openers::hasRight(QStringLiteral("kc_name_all"), openers::kEntry))
        tj();
}

void Tkc_name_allForm::closing()
{
    // The shared component is left writable for the windows that edit it.
    DBGrid1->setDataset(nullptr);
    dm1->kc_name_allADOTable->close();
    dm1->kc_name_allADOTable->setReadOnly(false);
}

void Tkc_name_allForm::tj()
{
    tjLabel->setText(QStringLiteral("正在统计，请稍候..."));
    ProgressBar1->setRange(0, 3);
    ProgressBar1->setValue(1);
    // The grid lets go of the table while it is replaced.
    DBGrid1->setDataset(nullptr);
    dm1->kc_name_allADOTable->close();
    const maintenance::Rebuild result = maintenance::rebuildRunningStock(*dm1->ADOConnection1);
    ProgressBar1->setValue(2);
    reopenStock();
    switch (result) {
    case maintenance::Rebuild::Carried:
        // Carried stock: nothing is computed; the stored rows stay shown.
        return;
    case maintenance::Rebuild::Failed:
        ui::inform(QStringLiteral("数据库出错，恢复原来数据库"));
        tjLabel->clear();
        return;
    case maintenance::Rebuild::Done:
        break;
    }
    ProgressBar1->setValue(3);
    tjLabel->setText(QStringLiteral("统计完成"));
}

os::Written Tkc_name_allForm::exportTo(const QString& path)
{
    QStringList lines{QStringLiteral("商品代码,商品名称,商品规格,计量单位,库存量")};
    try {
        dm1->ADOConnection1->withRows(
            QStringLiteral("select code1, wz_name, wz_type, wz_unit, num from kc_name_all order by %1")
                .arg(QLatin1String(db::kRowId)),
            {}, [&lines](QSqlQuery& q) {
                while (q.next()) {
                    QStringList fields;
                    for (int i = 0; i < 5; ++i)
                        fields << db::FieldValue(q.value(i)).asString();
                    lines << os::csvLine(fields, os::CsvLast::Quoted);
                }
            });
    } catch (const db::Error& e) {
        return {e.text()};
    }
    return os::writeLines(path, lines);
}

void Tkc_name_allForm::out_dataBitBtnClick()
{
    try {
        if (dm1->ADOConnection1->scalar(QStringLiteral("select count(*) from kc_name_all")).toLongLong() == 0)
            return;
    } catch (const db::Error&) {
        return;
    }
    const QString path = ui::saveCsvFile(this);
    if (path.isEmpty())
        return;
    ui::written(path, exportTo(path));
}
