// Line exchange files of every document kind that offers them: a line whose
// article name, model (规格), unit or remark holds a comma, a double quote,
// a line break or a character GBK lacks goes out and comes back unchanged.
#include "warehouse_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/in.h"
#include "purchasing/in_gy.h"
#include "purchasing/togf.h"
#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"
#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"

#include "masterdata/common.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/csv.h"
#include "platform/os/files.h"

#include <QFileDialog>
#include <QPushButton>

namespace warehouse_tests {
namespace {

// Drives each document kind's own export and import buttons through real form objects, answering
// the file dialog from a queued handler. The first test seeds a form's work table, exports it,
// checks the file and imports it again; the second writes a file by hand and imports that. Both
// walk one table of kinds and skip a form whose button is not visible, so each ends by checking
// which kinds took part.
class ExchangeFilesTest : public WarehouseTest {
protected:
    // Must be called before the click: the handler waits in the queue and runs once the dialog
    // opens, hence the path captured by value.
    void choose(const QString& file)
    {
        // QFileDialog keeps accept() protected, while QDialog's is public; the cast makes the call
        // compile and virtual dispatch still runs the file dialog's version.
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
    }
};

// Gives each form class a plain function of one signature, so that a table can hold them.
template <class W>
std::unique_ptr<documents::DocumentForm> make()
{
    return std::make_unique<W>();
}
using MakeForm = std::unique_ptr<documents::DocumentForm> (*)();

// In order: the field separator, the quote character, a line break inside a value, and characters
// outside GBK.
const QString kAwkward[] = {QStringLiteral("甲,乙"), QStringLiteral("说\"明\""), QStringLiteral("上\r\n下"),
                            QStringLiteral("한😀")};

// The order matters: the first test collects names while walking this table and compares them with
// an ordered list.
const struct {
    const char* kind;
    MakeForm make;
} kKinds[] = {
    {"stock-in", &make<TinForm>},          {"order-based stock-in", &make<Tin_gyForm>},
    {"purchase order", &make<Tbuy1Form>},  {"return to supplier", &make<TtogfForm>},
    {"sale", &make<TshowForm>},            {"cash sale", &make<Tshow_xkForm>},
    {"sales order", &make<TreshowForm>},   {"customer return", &make<TtoxfForm>},
    {"weighed sale", &make<Tshow_tieForm>}, {"requisition", &make<Toutform>},
    {"scrap", &make<TbadForm>},            {"transfer", &make<Tchgform>},
    {"material return", &make<Tturnform>}, {"loan", &make<TloanForm>},
    {"stocktake", &make<TcheckForm>},
};

TEST_F(ExchangeFilesTest, EveryKindsLinesComeBackInTheirOwnColumns)
{
    const auto& kinds = kKinds;
    // The master holds the names the imports take from it.
    for (int i = 0; i < 4; ++i)
        insert("wzdm", {"code", "name", "shape", "units"},
               {QStringLiteral("K%1").arg(i + 1), kAwkward[i], kAwkward[i], kAwkward[i]});
    QStringList exported, imported;  // the kinds that offer each
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        std::unique_ptr<documents::DocumentForm> w = k.make();
        w->show();
        // Meaningful only after show(), since a child of a hidden window is never visible.
        if (!w->out_dataBitBtn->isVisible())
            continue;
        exported << k.kind;
        const QString table = w->workTable();
        // The rows go straight into the table, so it is emptied first and the form rereads it
        // through refreshLines() before exporting.
        conn().exec(QStringLiteral("delete from %1").arg(table));
        for (int i = 0; i < 4; ++i)
            insert(table, {"wz_code", "wz_name", "wz_type", "wz_unit", "wz_num", "wz_price", "remark"},
                   {QStringLiteral("K%1").arg(i + 1), kAwkward[i], kAwkward[i], kAwkward[i], 2, 1.5, kAwkward[i]});
        if (conn().hasColumn(table, "jz_num"))
            conn().exec(QStringLiteral("update %1 set jz_num=wz_num, kz_num=0").arg(table));
        w->refreshLines();
        // Folds each row into one string, such as K1|甲,乙|甲,乙|甲,乙|甲,乙|2, so a value that slips into
        // a neighbouring column shows up. The price is not compared.
        const QString lines = QStringLiteral(
                                  "select wz_code || '|' || wz_name || '|' || wz_type || '|' || wz_unit || '|' || "
                                  "remark || '|' || wz_num from %1 order by wz_code")
                                  .arg(table);
        const QStringList before = column(lines);
        ASSERT_EQ(before.size(), 4);
        const QString file = path("lines.csv");
        choose(file);
        w->out_dataBitBtnClick();
        const QStringList records = os::readCsv(file);
        // One title record plus four lines; a line break in the third value that split its record
        // would raise the count.
        ASSERT_EQ(records.size(), 5);
        // Read as the import reads it: the name second, the remark last.
        const int titles = int(os::csvValues(records[0]).size());
        for (int i = 0; i < 4; ++i) {
            const QStringList values = masterdata::splitFields(records[i + 1], titles);
            EXPECT_EQ(values[1], kAwkward[i]) << records[i + 1].toStdString();
            EXPECT_EQ(values.last(), kAwkward[i]) << records[i + 1].toStdString();
        }
        if (!w->in_dataBitBtn->isVisible())
            continue;
        imported << k.kind;
        // Queued ahead because the import may ask before it proceeds.
        for (int i = 0; i < 3; ++i)
            messages.answer(true);
        choose(file);
        w->in_dataBitBtnClick();
        // Equality also requires the import to replace the lines: appending would give eight rows
        // instead of four.
        EXPECT_EQ(column(lines), before) << messages.texts().join('|').toStdString();
        messages.clear();
    }
    const QStringList offering{"stock-in", "order-based stock-in", "purchase order", "sale", "cash sale",
                               "sales order", "weighed sale", "requisition", "material return"};
    // Without these two checks, a button hidden by mistake would merely skip its kind and the test
    // would still pass.
    EXPECT_EQ(exported, offering);
    EXPECT_EQ(imported, offering);
}

// A line whose value cannot be read (a quantity "3x") is named in one
// message before the closing one and left out; the lines around it come in.
TEST_F(ExchangeFilesTest, ALineThatCannotBeReadIsNamedAndTheOthersComeIn)
{
    QStringList imported;
    for (const auto& k : kKinds) {
        std::unique_ptr<documents::DocumentForm> w = k.make();
        w->show();
        if (!w->in_dataBitBtn->isVisible())
            continue;
        SCOPED_TRACE(k.kind);
        imported << k.kind;
        const documents::Kind& kind = w->kind();
        // Builds a record in the kind's own column order, leaving other fields empty but keeping
        // their commas: columns wz_code, wz_name, wz_num would give A001,,2. Either quantity
        // column receives the quantity.
        const auto line = [&kind](const char* code, const char* quantity) {
            QStringList fields;
            for (const QString& c : kind.csvColumns)
                fields << (c.compare("wz_code", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(code)
                           : c.compare("wz_num", Qt::CaseInsensitive) == 0 || c.compare("jz_num", Qt::CaseInsensitive) == 0
                               ? QString::fromLatin1(quantity)
                               : QString());
            return fields.join(QLatin1Char(','));
        };
        // Kept in a variable because the message must quote the record exactly as written.
        const QString bad = line("A009", "3x");
        const QString file = path("lines.csv");
        ASSERT_TRUE(os::writeLines(file, {kind.csvTitles, line("A001", "2"), bad, line("A002", "4")}));
        // Leaves only this import's messages to be counted from the end.
        messages.clear();
        for (int i = 0; i < 3; ++i)
            messages.answer(true);
        choose(file);
        w->in_dataBitBtnClick();
        // Rows without a code are ignored, and _rid order shows that the good lines keep their
        // file order around the gap.
        EXPECT_EQ(column(QStringLiteral("select wz_code from %1 where coalesce(wz_code,'')<>'' order by _rid")
                             .arg(w->workTable())),
                  (QStringList{"A001", "A002"}));
        const QStringList texts = messages.texts();
        // Guards the size() - 2 index below.
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("以下数据无法导入,已跳过:\n") + bad);
        EXPECT_EQ(texts.last(), kind.import->done);
    }
    EXPECT_EQ(imported.size(), 9);
}

}  // namespace
}  // namespace warehouse_tests
