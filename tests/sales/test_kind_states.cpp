// What each sales window leaves enabled when 查找单号 finds nothing: the
// kinds differ, each as its own window states it.
#include "sales_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/buy1kind.h"
#include "purchasing/in.h"
#include "purchasing/in_gy.h"
#include "purchasing/inkind.h"
#include "purchasing/togf.h"
#include "purchasing/togfkind.h"
#include "sales/reshow.h"
#include "sales/salesform.h"
#include "sales/saleskinds.h"
#include "sales/show.h"
#include "sales/show_ls.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"

#include "documents/save.h"
#include "platform/os/files.h"
#include "shell/grobals.h"
#include "support/deletion.h"
#include "support/editbuttons.h"
#include "support/storedgrid.h"

#include <QFileDialog>

namespace sales_tests {
namespace {

class KindStatesTest : public SalesTest {};

TEST_F(KindStatesTest, ANumberNotFoundLeavesEachWindowAsItsKindSays)
{
    const struct {
        const char* kind;
        Open open;
        bool save, removeLine, discard, addLine;
    } cases[] = {
        // The sale and the cash sale leave 增加商品 and 编辑商品 as they were.
        {"sale", &SalesTest::openAs<TshowForm>, false, false, false, true},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, false, false, false, true},
        {"order", &SalesTest::openAs<TreshowForm>, false, false, false, true},
        {"return", &SalesTest::openAs<TtoxfForm>, true, true, true, true},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        w.CodeEdit->setText("NOPE-0001");
        messages.clear();
        w.findBitBtnClick();
        EXPECT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(w.okBitBtn->isEnabled(), c.save);
        EXPECT_EQ(w.deleteBitBtn->isEnabled(), c.removeLine);
        EXPECT_EQ(w.deleteBitBtn1->isEnabled(), c.discard);
        EXPECT_EQ(w.addBitBtn->isEnabled(), c.addLine);
        EXPECT_EQ(w.writeBitBtn->isEnabled(), c.addLine);
    }
}

// A day read again without documents (a date change, 刷新): one blank line;
// the buttons and the grid either stay as the stored document shown before
// left them or turn to a new document's, as each kind states.
TEST_F(KindStatesTest, ADayWithoutDocumentsKeepsOrRenewsTheStateAsItsKindSays)
{
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    conn().exec("insert into show_name(code, date1, type1) values('S-0001', ?, '销售')", {day});
    conn().exec("insert into show_name(code, date1, type1) values('X-0001', ?, '现款')", {day});
    conn().exec("insert into reshow_name(code, date1, status) values('O-0001', ?, '已完成')", {day});
    conn().exec("insert into toxf_name(code, date1) values('R-0001', ?)", {day});
    conn().exec("insert into in_name(code, date1) values('I-0001', ?)", {day});
    const struct {
        const char* kind;
        Open open;
        bool kept;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, true},      {"cash", &SalesTest::openAs<Tshow_xkForm>, true},
        {"order", &SalesTest::openAs<TreshowForm>, true},   {"return", &SalesTest::openAs<TtoxfForm>, true},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, true}, {"stock-in", &SalesTest::openAs<TinForm>, false},
    };
    const auto state = [](documents::DocumentForm& w) {
        return testing_support::enabledEditButtons(w).join('|') + (w.DBGrid1->isReadOnly() ? "|read-only" : "");
    };
    for (const auto& c : cases) {
        for (const auto& reread : {+[](documents::DocumentForm& f) { f.DateTimePicker1Change(); },
                                   +[](documents::DocumentForm& f) { f.refreshBitBtnClick(); }}) {
            SCOPED_TRACE(c.kind);
            documents::DocumentForm& w = (this->*c.open)();
            ASSERT_FALSE(w.CodeEdit->text().isEmpty());
            const QString stored = state(w);
            w.DateTimePicker1->setDate(QDate::currentDate().addDays(-1));
            reread(w);
            EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(w.workTable())), 1);
            const QString after = state(w);
            w.appendBitBtnClick();
            const QString fresh = state(w);
            ASSERT_NE(stored, fresh);
            EXPECT_EQ(after, c.kept ? stored : fresh);
        }
    }
}

// 编辑商品 on a new document's blank line: the sales dialogs write into that
// line, so it becomes the first line and 增加商品 adds the next; the
// return's dialog inserts a new line and the blank one stays.
TEST_F(KindStatesTest, TheLineDialogWritesTheTargetLineItsKindSays)
{
    const struct {
        const char* kind;
        Open open;
        QStringList afterStore;  // the lines' codes in table order
        int afterAdd;            // lines after 增加商品
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, {"A1"}, 2},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, {"A1"}, 2},
        {"order", &SalesTest::openAs<TreshowForm>, {"A1"}, 2},
        {"return", &SalesTest::openAs<TtoxfForm>, {"", "A1"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        const QString codes = QStringLiteral("select coalesce(wz_code,'') from %1 order by _rid").arg(w.workTable());
        ASSERT_EQ(column(codes), QStringList{""});
        modals.then<documents::LineDialog>([](documents::LineDialog& d) {
            d.box("wz_codeEdit")->setText("A1");
            d.box("wz_numEdit")->setText("2");
            d.okBitBtnClick();
        });
        w.writeBitBtnClick();
        EXPECT_EQ(column(codes), c.afterStore);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where wz_num=2").arg(w.workTable())), 1);
        w.addBitBtnClick();
        EXPECT_EQ(column(codes).size(), c.afterAdd);
    }
}

// A stored document shown: the cash sale and the return leave 增加商品 and
// 编辑商品 as they were (lines for a print); the sale disables them.
TEST_F(KindStatesTest, AStoredDocumentLeavesTheLineButtonsAsItsKindSays)
{
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    conn().exec("insert into show_name(code, date1, type1) values('S-0001', ?, '销售')", {day});
    conn().exec("insert into show_name(code, date1, type1) values('X-0001', ?, '现款')", {day});
    conn().exec("insert into toxf_name(code, date1) values('R-0001', ?)", {day});
    const struct {
        const char* kind;
        Open open;
        bool lineButtons;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, false},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, true},
        {"return", &SalesTest::openAs<TtoxfForm>, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        EXPECT_FALSE(w.okBitBtn->isEnabled());
        EXPECT_FALSE(w.deleteBitBtn1->isEnabled());
        EXPECT_EQ(w.addBitBtn->isEnabled(), c.lineButtons);
        EXPECT_EQ(w.writeBitBtn->isEnabled(), c.lineButtons);
    }
}

// The barcode line of every sales document kind takes neither a number nor
// a quantity: it is saved only once a quantity is typed.
TEST_F(KindStatesTest, AScannedLineTakesNoQuantity)
{
    for (const NamedKind& c : kSalesKinds) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        w.txm_codeEdit->setText("690001");
        w.txm_codeEditChange();
        EXPECT_EQ(column(QStringLiteral("select coalesce(wz_num,0) from %1 where wz_code='A1'").arg(w.workTable())),
                  QStringList{"0"});
    }
}

// The windows that import lines keep the file's article names as they are,
// a code the master lacks included (its empty name is refused at the save).
TEST_F(KindStatesTest, AnImportKeepsTheFileNames)
{
    const QString file = path("lines.csv");
    const struct {
        const char* kind;
        Open open;
        bool asks;
        QStringList lines;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, true, {"A1,别名,X,Y,2,1,100,2,0,0,2,", "ZZZ,无此物,,,1,1,100,1,0,0,1,"}},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, true, {"A1,别名,X,Y,2,1,100,2,0,0,2,", "ZZZ,无此物,,,1,1,100,1,0,0,1,"}},
        {"order", &SalesTest::openAs<TreshowForm>, true, {"A1,别名,X,Y,2,1,100,2,0,0,2,", "ZZZ,无此物,,,1,1,100,1,0,0,1,"}},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, false,
         {"A1,别名,X,Y,2,1,0,1,2,0,0,2,", "ZZZ,无此物,,,1,1,0,1,1,0,0,1,"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        os::writeLines(file, QStringList{"商品代码,商品名称,商品规格,计量单位,单价"} + c.lines);
        documents::DocumentForm& w = (this->*c.open)();
        if (c.asks)
            messages.answer(true);
        modals.then<QFileDialog>([file](QFileDialog& d) {
            d.selectFile(file);
            static_cast<QDialog&>(d).accept();
        });
        w.in_dataBitBtnClick();
        EXPECT_EQ(column(QStringLiteral("select wz_code || '|' || coalesce(wz_name, '') || '|' || coalesce(wz_type, '') || '|' || "
                                          "coalesce(wz_unit, '') from %1 order by wz_code").arg(w.workTable())),
                  (QStringList{"A1|别名|X|Y", "ZZZ|无此物||"}));
    }
}

// After 删除本单 the return and the weighed sale show the stored document now
// standing where the deleted one stood (the first one when the number had
// none; the new last one when the last went); the day when none is left.
TEST_F(KindStatesTest, ADeletionShowsTheDocumentNowInItsPlace)
{
    const struct {
        Open open;
        const char* table;
    } kinds[] = {
        {&SalesTest::openAs<TtoxfForm>, "toxf_name"},
        {&SalesTest::openAs<Tshow_tieForm>, "show_name"},
    };
    for (const auto& k : kinds)
        testing_support::checkDeletionShowsRowInPlace(
            conn(), messages, [&]() -> documents::DocumentForm& { return (this->*k.open)(); }, k.table,
            [](documents::DocumentForm& w, bool stored) {
                if (stored) {
                    EXPECT_FALSE(w.okBitBtn->isEnabled());
                }
            });
}

// An article typed twice into the grid (scanned twice on the weighed sale):
// an edit of either line reaches both, amounts included.
TEST_F(KindStatesTest, AnArticleOnTwoLinesTakesEveryUpdate)
{
    const struct {
        const char* kind;
        Open open;
        bool scanned;
        const char* edited;   // edited on the second line, then the price on the first
        QStringList columns;  // both lines then hold the same values of these
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, false, "wz_num", {"wz_price", "rate", "wz_money", "tax_money", "all_money"}},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, false, "wz_num", {"wz_price", "rate", "wz_money", "tax_money", "all_money"}},
        {"order", &SalesTest::openAs<TreshowForm>, false, "wz_num", {"wz_price", "rate", "wz_money", "tax_money", "all_money"}},
        {"return", &SalesTest::openAs<TtoxfForm>, false, "wz_num", {"wz_price", "rate", "wz_money"}},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, true, "jz_num", {"wz_num", "wz_price", "wz_money", "all_money"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        db::Table& t = *w.lines;
        if (c.scanned) {
            for (int i = 0; i < 2; ++i) {
                w.txm_codeEdit->setText("690001");
                w.txm_codeEditChange();
            }
        } else {
            t.first();
            t.setField("wz_code", "A1");
            t.setField("wz_code", "A1");
            w.refreshLines();
        }
        const QString lines = QStringLiteral("select %2 from %1 where wz_code='A1' order by _rid").arg(w.workTable());
        ASSERT_EQ(column(lines.arg("wz_code")).size(), 2);
        t.last();
        t.setField(c.edited, 4);
        t.first();
        t.setField("wz_price", 3);
        EXPECT_EQ(column(lines.arg(c.edited)), (QStringList{"4", "4"}));
        EXPECT_EQ(column(lines.arg("wz_price")), (QStringList{"3", "3"}));
        for (const QString& col : c.columns) {
            const QStringList values = column(lines.arg(col));
            EXPECT_EQ(values.value(0), values.value(1)) << col.toStdString();
        }
        // 算折扣 on the second line: the discount its amount gives, on both.
        auto* sale = dynamic_cast<sales::SalesForm*>(&w);
        if (!sale || !sale->cacu_rateBitBtn)
            continue;
        conn().exec(QStringLiteral("update %1 set wz_money=10.8 where _rid=(select max(_rid) from %1)").arg(w.workTable()));
        w.refreshLines();
        t.last();
        sale->cacu_rateBitBtnClick();
        EXPECT_EQ(column(lines.arg("rate")), (QStringList{"90", "90"}));
        EXPECT_EQ(column(lines.arg("wz_money")), (QStringList{"10.8", "10.8"}));
    }
}

// A repeated scan: the weighed sale adds a line and empties the box after
// every scan that found its article; the others add nothing and keep the
// text. A code that finds nothing stays in the box everywhere.
TEST_F(KindStatesTest, ARepeatedScanAndTheBoxAfterItAsTheKindSays)
{
    const struct {
        const char* kind;
        Open open;
        int lines;
        const char* box;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, 1, "690001"},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, 1, "690001"},
        {"order", &SalesTest::openAs<TreshowForm>, 1, "690001"},
        {"return", &SalesTest::openAs<TtoxfForm>, 1, "690001"},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        for (int i = 0; i < 2; ++i) {
            w.txm_codeEdit->setText("690001");
            w.txm_codeEditChange();
        }
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where wz_code='A1'").arg(w.workTable())), c.lines);
        EXPECT_EQ(w.txm_codeEdit->text(), QString::fromUtf8(c.box));
        EXPECT_EQ(w.lines->currentIndex(), w.lines->recordCount() - 1);
        w.txm_codeEdit->setText("999");
        w.txm_codeEditChange();
        EXPECT_EQ(w.txm_codeEdit->text(), "999");
    }
}

// A number stored under the other sales kind, found by 查找单号: its lines
// come without its header, and saving it is refused because it exists.
TEST_F(KindStatesTest, ANumberOfTheOtherSalesKindShowsItsLinesAndIsNotSavedAgain)
{
    const QString day = QDate::currentDate().addDays(-3).toString("yyyy-MM-dd");
    conn().exec("insert into show_name(code, date1, type1, xfdm) values('S-0001', ?, '销售', 'C01')", {day});
    conn().exec("insert into show_all(code, date1, wz_code, wz_num, type1) values('S-0001', ?, 'A1', 2, '销售')", {day});
    conn().exec("insert into show_name(code, date1, type1, xfdm) values('X-0001', ?, '现款', 'C01')", {day});
    conn().exec("insert into show_all(code, date1, wz_code, wz_num, type1) values('X-0001', ?, 'A3', 5, '现款')", {day});
    const struct {
        const char* kind;
        Open open;
        const char* number;
        const char* article;
        const char* refusal;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, "X-0001", "A3", "此销售单号已经存在，不能存盘"},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, "S-0001", "A1", "此现款销售单号已经存在，不能存盘"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        w.CodeEdit->setText(c.number);
        messages.clear();
        w.findBitBtnClick();
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(column(QStringLiteral("select wz_code from %1 where coalesce(wz_code,'')<>''").arg(w.workTable())),
                  QStringList{c.article});
        EXPECT_TRUE(w.partnerEdit->text().isEmpty());
        EXPECT_TRUE(w.okBitBtn->isEnabled());
        fillHeader();
        w.CodeEdit->setText(c.number);
        w.okBitBtn->click();
        EXPECT_TRUE(messages.texts().contains(c.refusal)) << messages.texts().join('/').toStdString();
        EXPECT_EQ(count("select count(*) from show_name"), 2);
        EXPECT_EQ(count("select count(*) from show_all"), 2);
    }
}

template <class W>
std::unique_ptr<documents::DocumentForm> make()
{
    return std::make_unique<W>();
}

// The buttons each kind puts under the entry right stay disabled for an
// operator without it, on opening and after 增加一张单; the others are his.
// The purchase windows share the table: one routine sets them all.
TEST_F(KindStatesTest, WithoutTheEntryRightEachKindLeavesItsOwnButtonsEnabled)
{
    const QStringList lines{"增加商品", "编辑商品"};
    const QStringList newOne{"增加一张单"};
    const struct {
        const char* kind;
        std::unique_ptr<documents::DocumentForm> (*make)();
        QStringList enabled;
    } cases[] = {
        {"stock-in", &make<TinForm>, lines},   {"order-based stock-in", &make<Tin_gyForm>, lines},
        {"purchase order", &make<Tbuy1Form>, lines}, {"return to supplier", &make<TtogfForm>, newOne},
        {"sale", &make<TshowForm>, newOne},    {"cash sale", &make<Tshow_xkForm>, newOne},
        {"sales order", &make<TreshowForm>, lines}, {"customer return", &make<TtoxfForm>, newOne},
        {"weighed sale", &make<Tshow_tieForm>, lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        testing_support::checkEditButtons(c.make, QStringLiteral("王五"), c.enabled);
    }
    // The retail counter, a window of its own: 删除本单 drops only the sale
    // on screen and stays the clerk's.
    session::setOperatorName(QStringLiteral("王五"));
    Tshow_lsForm till;
    till.show();
    for (const char* moment : {"on opening", "after 增加一张单"}) {
        SCOPED_TRACE(moment);
        EXPECT_FALSE(till.okBitBtn->isEnabled());
        EXPECT_FALSE(till.deleteBitBtn->isEnabled());
        EXPECT_TRUE(till.deleteBitBtn1->isEnabled());
        EXPECT_FALSE(till.appendBitBtn->isEnabled());
        till.appendBitBtnClick();
    }
}

// Every kind whose 删除本单 deletes a stored document takes its stock back
// with it: the running stock stays the sum of the stored documents.
TEST_F(KindStatesTest, ADeletedDocumentLeavesNoStockBehind)
{
    setStock("A1", 10);
    const documents::Kind* kinds[] = {&purchasing::inKind(),  &purchasing::inGyKind(), &purchasing::buy1Kind(),
                                      &purchasing::togfKind(), &sales::showKind(),      &sales::showXkKind(),
                                      &sales::reshowKind(),   &sales::toxfKind(),      &sales::showTieKind()};
    for (const documents::Kind* k : kinds) {
        SCOPED_TRACE(k->key.toStdString());
        ASSERT_EQ(k->deletion, documents::Deletion::GivesStockBack);
        documents::Document doc;
        ASSERT_TRUE(grobalsForm->tonewtable(k->templateTable, doc.workTable));
        // The weighed sale's quantity is its gross weight less the tare.
        insert(doc.workTable, {"wz_code", "wz_name", "wz_num", "wz_price"}, {"A1", "可乐", 4, 1});
        if (conn().hasColumn(doc.workTable, "jz_num"))
            conn().exec("update " + doc.workTable + " set jz_num=4, kz_num=0");
        doc.number = QStringLiteral("DD-") + today + QStringLiteral("0001");
        doc.date = doc.inputDate = QDate::currentDate();
        doc.controls = {{"store", "一号仓"}, {"department", "销售部"}, {"name1", "张三"}};
        ASSERT_TRUE(documents::store(conn(), *k, doc));
        EXPECT_DOUBLE_EQ(stock("A1"), 10 + 4 * k->stockSign);
        ASSERT_TRUE(documents::remove(conn(), *k, doc.number));
        EXPECT_DOUBLE_EQ(stock("A1"), 10);
        EXPECT_EQ(count("select count(*) from " + k->headerTable), 0);
    }
}

// A stored document's grid: the sale and the cash sale are never edited, the
// return and the weighed sale leave it writable (for a print).
TEST_F(KindStatesTest, AStoredDocumentsGridIsWhatItsKindSays)
{
    const struct {
        const char* kind;
        Open open;
        bool readOnly;
    } cases[] = {
        {"sale", &SalesTest::openAs<TshowForm>, true},
        {"cash", &SalesTest::openAs<Tshow_xkForm>, true},
        {"return", &SalesTest::openAs<TtoxfForm>, false},
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, false},
    };
    const QString number = QStringLiteral("AB-") + today + QStringLiteral("0005");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const char* table : {"show_name", "show_all", "toxf_name", "toxf_all"})
            conn().exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        testing_support::checkStoredGrid([&]() -> documents::DocumentForm& { return (this->*c.open)(); },
                                         [&](documents::DocumentForm& w) {
                                             fillHeader();
                                             w.CodeEdit->setText(number);
                                             addLines({{"A1", 2}});
                                             if (auto* weighed = dynamic_cast<Tshow_tieForm*>(&w)) {
                                                 weighed->bj_codeEdit->setText("BJ01");
                                                 weighed->fh_nameBox->setText("张三");
                                                 weighed->zxmtBox->setText("一号码头");
                                                 setLine("A1", "jz_num", 2);
                                             }
                                             messages.clear();
                                             w.okBitBtn->click();
                                             EXPECT_TRUE(messages.texts().isEmpty())
                                                 << messages.texts().join('|').toStdString();
                                             return number;
                                         },
                                         c.readOnly);
    }
}

// An edit in the grid recomputes the amounts; the weighed sale then returns
// to its first line, the return stays on the edited one.
TEST_F(KindStatesTest, AGridEditLeavesTheCursorWhereItsKindSays)
{
    const struct {
        const char* kind;
        Open open;
        const char* field;
        int row;  // the grid's current line afterwards
    } cases[] = {
        {"weighed", &SalesTest::openAs<Tshow_tieForm>, "kz_num", 0},
        {"return", &SalesTest::openAs<TtoxfForm>, "wz_price", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        documents::DocumentForm& w = (this->*c.open)();
        pick({"A1", "A3"});
        w.DBGrid1DblClick();
        setLine("A3", c.field, 1);
        EXPECT_EQ(w.lines->currentIndex(), c.row);
    }
}

}  // namespace
}  // namespace sales_tests
