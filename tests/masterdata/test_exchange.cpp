// Every master-data exchange file of several columns carries a value holding
// a comma, a double quote, a line break or a character GBK lacks out and back
// in unchanged.
#include "support.h"

#include "masterdata/bom.h"
#include "masterdata/gfdm.h"
#include "masterdata/name.h"
#include "masterdata/wzdm.h"
#include "masterdata/wzdml.h"
#include "masterdata/xfdm.h"

#include <QLineEdit>
#include <functional>

namespace {

using masterdata_testing::MasterDataTest;

// Each value endangers a different part of the format. A bare comma would split a field, a quote
// inside a quoted field has to be doubled, a line break would end the record, and the emoji cannot
// be written in plain GBK.
const QString kAwkward[] = {QStringLiteral("甲,乙"), QStringLiteral("说\"明\""), QStringLiteral("上\r\n下"),
                            QStringLiteral("한😀")};

// The using line makes chooseFile public, because the free functions below drive the windows from
// outside the fixture.
class ExchangeTest : public MasterDataTest {
public:
    using MasterDataTest::chooseFile;
};

enum class Step { Export, Import };
using Run = std::function<void(ExchangeTest&, Step)>;

// A record or list window: 导出数据 and 导入数据 on the window itself.
template <class Form>
Run byWindow()
{
    // Every step builds a new window, so the import starts from what the table holds at that
    // moment and not from rows loaded before the export.
    return [](ExchangeTest& t, Step step) {
        Form w;
        w.show();
        t.chooseFile(QStringLiteral("x.csv"));
        if (step == Step::Export)
            w.out_dataBitBtnClick();
        else
            w.in_dataBitBtnClick();
    };
}

// The bill imports into the work table and is stored by 原商品存盘.
void byBill(ExchangeTest& t, Step step)
{
    TBOMForm w;
    w.show();
    t.chooseFile(QStringLiteral("x.csv"));
    if (step == Step::Export) {
        w.out_dateBitBtnClick();
        return;
    }
    w.appendBitBtnClick();
    // The product code is typed in here and is not taken from the file. It has to be the P1 that
    // the rows were stored under, because the comparison later covers the whole bom table.
    w.wzdmEdit->setText(QStringLiteral("P1"));
    w.in_dataBitBtnClick();
    // A failed assertion leaves only this function. The test then goes on to compare the tables
    // and reports that difference as well.
    ASSERT_TRUE(w.okBitBtnClick());
}

// One exchange file: the table, its key column, the columns that receive the awkward value and the
// way to run its export and import. fixed and fixedValues must match in length and order, since
// they are appended to the columns and values of every row.
struct Case {
    const char* table;
    const char* key;
    QStringList texts;
    Run run;
    QStringList fixed = {};  // further columns every row holds
    QVariantList fixedValues = {};
};

TEST_F(ExchangeTest, AwkwardValuesComeBackInTheirOwnColumns)
{
    const Case cases[] = {
        {"wzdm", "code", {"name", "shape", "comment", "production"}, byWindow<TWzdmform>()},
        {"gfdm", "code", {"unitname", "address", "name", "bankcode2"}, byWindow<TgfdmForm>()},
        {"xfdm", "code", {"unitname", "address", "remark", "bankcode2"}, byWindow<TxfdmForm>()},
        {"name", "code", {"name", "address", "duty", "remark"}, byWindow<TNameForm>()},
        {"wzdml", "code", {"name", "short", "unit", "remark"}, byWindow<TwzdmlForm>()},
        {"bom", "wz_code", {"wz_name", "wz_type", "wz_unit", "remark"}, byBill, {"code"}, {"P1"}},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        SCOPED_TRACE(c.table);
        const QStringList columns = QStringList{QString::fromLatin1(c.key)} + c.texts;
        int n = 0;
        for (const QString& value : kAwkward) {
            // The keys K1 to K4 keep the rows apart and in a fixed order. Every text column of a
            // row gets the same awkward value, so each column is tested with each one.
            QVariantList row{QStringLiteral("K%1").arg(++n)};
            for (int i = 0; i < c.texts.size(); ++i)
                row << value;
            insert(table, columns + c.fixed, row + c.fixedValues);
        }
        // Joins the columns with bars, so K1 reads "K1|甲,乙|甲,乙|甲,乙|甲,乙". A value that was split or
        // slipped into a neighbouring column changes this text.
        const QString stored =
            QStringLiteral("select %1 from %2 order by %3").arg(columns.join(QStringLiteral(" || '|' || ")), table, columns.first());
        const QStringList before = column(stored);
        // Without this check, two empty results would compare as equal and the test would pass on
        // nothing.
        ASSERT_EQ(before.size(), 4);
        c.run(*this, Step::Export);
        // The table is emptied so that the rows compared below can only have come from the file.
        conn().exec(QStringLiteral("delete from %1").arg(table));
        c.run(*this, Step::Import);
        EXPECT_EQ(column(stored), before) << readFile(QStringLiteral("x.csv")).toStdString();
        conn().exec(QStringLiteral("delete from %1").arg(table));
    }
}

}  // namespace
