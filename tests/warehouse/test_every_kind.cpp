// What 删除商品 takes away and when the total box takes typing, over every
// document kind of the three families, each as its own kind states it.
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

#include "documents/linedialog.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

namespace warehouse_tests {
namespace {

class EveryKindTest : public WarehouseTest {};

template <class W>
std::unique_ptr<documents::DocumentForm> make()
{
    return std::make_unique<W>();
}
using MakeForm = std::unique_ptr<documents::DocumentForm> (*)();

// Each kind and what it states: the total box takes typing after the header
// reset, after an import (none: the kind imports no lines); a day without
// documents starts a new document; what the grid's own deletion does; a
// code typed into a line appends a blank row for the next code (else the
// cursor stays on that line).
const struct {
    const char* kind;
    MakeForm make;
    bool resetTyped;
    std::optional<bool> importTyped;
    bool emptyDayNew;
    documents::GridDeletion grid;
    bool typedCodeAddsRow;
} kKinds[] = {
    {"stock-in", &make<TinForm>, true, true, true, documents::GridDeletion::None, true},
    {"order-based stock-in", &make<Tin_gyForm>, true, true, true, documents::GridDeletion::None, false},
    {"purchase order", &make<Tbuy1Form>, true, {}, false, documents::GridDeletion::None, false},
    {"return to supplier", &make<TtogfForm>, false, true, false, documents::GridDeletion::None, false},
    {"sale", &make<TshowForm>, false, true, false, documents::GridDeletion::None, true},
    {"cash sale", &make<Tshow_xkForm>, false, true, false, documents::GridDeletion::None, true},
    {"sales order", &make<TreshowForm>, false, {}, false, documents::GridDeletion::None, true},
    {"customer return", &make<TtoxfForm>, false, true, false, documents::GridDeletion::None, true},
    {"weighed sale", &make<Tshow_tieForm>, false, true, false, documents::GridDeletion::None, true},
    {"requisition", &make<Toutform>, false, {}, false, documents::GridDeletion::None, true},
    {"scrap", &make<TbadForm>, false, {}, false, documents::GridDeletion::Asks, false},
    {"transfer", &make<Tchgform>, false, false, false, documents::GridDeletion::Silent, false},
    {"material return", &make<Tturnform>, false, {}, false, documents::GridDeletion::None, false},
    {"loan", &make<TloanForm>, false, {}, false, documents::GridDeletion::Asks, false},
    {"stocktake", &make<TcheckForm>, false, {}, false, documents::GridDeletion::Asks, false},
};

// Types into the grid's current line, a blank one begun when there is none.
void typeIntoLine(documents::DocumentForm& w, const char* field, const QVariant& value)
{
    db::Table& t = *w.lines;
    if (t.isEmpty())
        t.append();
    t.setField(QString::fromLatin1(field), value);
}

// 删除商品 on a line takes every line of its article and quantity, on a
// line of quantity 0 every line of its article, on a line without article
// that line alone.
TEST_F(EveryKindTest, RemovingALineTakesTheLinesOfItsArticleAndQuantity)
{
    const struct {
        const char* on;
        int row;  // in table order
        QStringList left;
    } steps[] = {
        {"A001 x 2", 0, {"A001|3", "A002|0", "A002|5", "|0", "A001|0"}},
        {"A002 x 0", 1, {"A001|3", "|0", "A001|0"}},
        {"a line without article", 1, {"A001|3", "A001|0"}},
        {"A001 x 0", 1, {}},
    };
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.kind);
        std::unique_ptr<documents::DocumentForm> w = k.make();
        w->show();
        const QString table = w->workTable();
        conn().exec(QStringLiteral("delete from %1").arg(table));
        for (const auto& [code, num] : QList<QPair<QVariant, QVariant>>{{"A001", 2},
                                                                         {"A001", 2},
                                                                         {"A001", 3},
                                                                         {"A002", 0},
                                                                         {"A002", 5},
                                                                         {QVariant(), QVariant()},
                                                                         {"A001", QVariant()}})
            insert(table, {"wz_code", "wz_num"}, {code, num});
        // The weighed sale's quantity is its net weight less the deduction.
        if (conn().hasColumn(table, "jz_num"))
            conn().exec(QStringLiteral("update %1 set jz_num=wz_num, kz_num=0").arg(table));
        w->refreshLines();
        for (const auto& s : steps) {
            SCOPED_TRACE(s.on);
            w->lines->moveTo(s.row);
            w->deleteBitBtnClick();
            db::Query q(
                QStringLiteral("select coalesce(wz_code,''), coalesce(wz_num,0) from %1 order by _rid").arg(table), {},
                &conn());
            q.open();
            QStringList left;
            for (; !q.eof(); q.next())
                left << q.field(0).asString() + QLatin1Char('|') + q.field(1).asString();
            EXPECT_EQ(left, s.left);
        }
    }
}

// The total box takes typing only where the kind says: after the header
// reset (a day without documents, 查找单号 finding nothing, 增加一张单) and
// after lines copied in from an order or another document; a total
// computation makes it read-only again.
TEST_F(EveryKindTest, TheTotalBoxTakesTypingOnlyWhereTheKindSays)
{
    // The sources the import boxes copy from.
    insert("buy1_all", {"code", "wz_code", "wz_num", "wz_price"}, {"SRC-0001", "A001", 2, 1});
    insert("in_all", {"code", "wz_code", "wz_num", "wz_price", "all_money"}, {"SRC-0001", "A001", 2, 1, 2});
    insert("reshow_all", {"code", "wz_code", "wz_num", "wz_price"}, {"SRC-0001", "A001", 2, 1});
    insert("show_all", {"code", "wz_code", "wz_num", "wz_price"}, {"SRC-0001", "A001", 2, 1});
    for (const auto& c : kKinds) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        const auto writable = [&] { return !w->All_MoneyEdit->isReadOnly(); };
        EXPECT_EQ(writable(), c.resetTyped) << "on a day without documents";
        w->CodeEdit->setText(QStringLiteral("NOPE-0001"));
        messages.clear();
        w->findBitBtnClick();
        EXPECT_EQ(writable(), c.resetTyped) << "after 查找单号 found nothing";
        w->appendBitBtnClick();
        EXPECT_EQ(writable(), c.resetTyped) << "after 增加一张单";
        w->All_money11();
        EXPECT_FALSE(writable()) << "after a total computation";
        if (!c.importTyped)
            continue;
        if (w->orderBox) {
            w->orderBox->setText(QStringLiteral("SRC-0001"));
            w->orderBoxChange();
        } else if (auto* r = qobject_cast<TtoxfForm*>(w.get())) {
            r->show_codeBox->setText(QStringLiteral("SRC-0001"));
            r->show_codeBoxChange();
        } else if (auto* t = qobject_cast<Tchgform*>(w.get())) {
            t->in_codeEdit->setText(QStringLiteral("SRC-0001"));
        }
        ASSERT_EQ(articleLines(*w), QStringList{"A001"});
        EXPECT_EQ(writable(), *c.importTyped) << "after an import";
    }
}

// A day without documents, chosen while a stored document is shown, leaves
// the edit state as it was, or starts a new document where the kind says so.
TEST_F(EveryKindTest, ADayWithoutDocumentsLeavesTheStateTheKindSays)
{
    for (const auto& c : kKinds) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        const documents::Kind& k = w->kind();
        conn().exec(QStringLiteral("delete from %1").arg(k.headerTable));
        insert(k.headerTable, {"code", "date1"}, {"D-0001", QDate::currentDate()});
        if (!k.lineType.isEmpty())
            conn().exec(QStringLiteral("update %1 set type1=?").arg(k.headerTable), {k.lineType});
        // Orders are read-only only once completed.
        if (k.headerTable == QLatin1String("reshow_name") || k.headerTable == QLatin1String("buy1_name"))
            conn().exec(QStringLiteral("update %1 set status='已完成'").arg(k.headerTable));
        w->show();
        ASSERT_FALSE(w->okBitBtn->isEnabled()) << "the stored document shown";
        w->DateTimePicker1->setDate(QDate(2001, 1, 1));
        w->DateTimePicker1Change();
        EXPECT_EQ(w->okBitBtn->isEnabled(), c.emptyDayNew);
        EXPECT_EQ(w->CodeEdit->text().startsWith(QStringLiteral("D-")), false);
    }
}

// The grid's own deletion (Ctrl+Del) of the current line: asked first where
// the kind says so, Cancel keeping the line; nothing on a read-only grid, nor
// on a kind whose grid has no deletion of its own.
TEST_F(EveryKindTest, TheGridsOwnDeletionIsTheKindsOwn)
{
    using documents::GridDeletion;
    for (const auto& c : kKinds) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        conn().exec(QStringLiteral("delete from %1").arg(w->workTable()));
        insert(w->workTable(), {"wz_code", "wz_num"}, {"A001", 1});
        insert(w->workTable(), {"wz_code", "wz_num"}, {"A002", 1});
        w->refreshLines();
        auto press = [&] {
            w->lines->moveTo(0);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
            QCoreApplication::sendEvent(w->DBGrid1, &key);
        };
        const bool asks = c.grid == GridDeletion::Asks;
        messages.clear();
        if (asks) {
            messages.answer(false);
            press();
            EXPECT_EQ(messages.texts(), QStringList{"确定要删除吗?"});
            EXPECT_EQ(articleLines(*w), (QStringList{"A001", "A002"})) << "cancelled";
            messages.clear();
            messages.answer(true);
        }
        press();
        EXPECT_EQ(messages.texts(), asks ? QStringList{"确定要删除吗?"} : QStringList());
        const QStringList left =
            c.grid == GridDeletion::None ? QStringList{"A001", "A002"} : QStringList{"A002"};
        EXPECT_EQ(articleLines(*w), left);
        w->DBGrid1->setReadOnly(true);
        messages.clear();
        press();
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(articleLines(*w), left) << "read-only grid";
    }
}

// A code typed into a line fills that line; the cursor then stays on it, or
// moves to a blank row appended for the next code where the kind says so.
TEST_F(EveryKindTest, ACodeTypedIntoALineLeavesTheCursorWhereTheKindSays)
{
    for (const auto& c : kKinds) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        w->appendBitBtnClick();
        typeIntoLine(*w, "wz_code", "A001");
        const QString current = w->lines->field("wz_code").asString();
        EXPECT_EQ(current, c.typedCodeAddsRow ? QString() : QStringLiteral("A001"));
        if (c.typedCodeAddsRow) {
            EXPECT_EQ(articleLines(*w), QStringList{"A001"});
            continue;
        }
        typeIntoLine(*w, "wz_num", 3);
        w->lines->settle();
        EXPECT_EQ(articleLines(*w), QStringList{"A001"});
        EXPECT_EQ(column(QStringLiteral("select wz_num from %1 where wz_code='A001'").arg(w->workTable())),
                  QStringList{"3"})
            << "the quantity typed next is the line's";
    }
}

// In the warehouse windows a code and then a quantity typed into a line are
// stored by 存盘 with their stock movement.
TEST_F(EveryKindTest, ACodeAndQuantityTypedIntoALineAreStored)
{
    const QStringList warehouse{"scrap", "transfer", "material return", "loan", "stocktake"};
    for (const auto& c : kKinds) {
        if (!warehouse.contains(QString::fromLatin1(c.kind)))
            continue;
        SCOPED_TRACE(c.kind);
        conn().exec("delete from kc_name_all");
        setStock("A001", "一号仓", 10);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        w->appendBitBtnClick();
        fillStorableHeader(*w);
        typeIntoLine(*w, "wz_code", "A001");
        typeIntoLine(*w, "wz_num", 3);
        const QString number = w->CodeEdit->text();
        messages.clear();
        w->okBitBtn->click();
        EXPECT_EQ(column(QStringLiteral("select wz_code from %1 where code='%2' and wz_num=3")
                             .arg(w->kind().lineTable, number)),
                  QStringList{"A001"})
            << messages.texts().join('|').toStdString();
        EXPECT_NE(stock("A001"), 10);
    }
}

// Each line dialog as its own text states it: whether Esc is 取消 (the
// boxes cleared), whether a 存盘 refused for an article already on the
// document recomputes the window's totals (a typed total then goes), and
// which boxes take no typing.
TEST_F(EveryKindTest, EachLineDialogsEscRefusedStoreAndBoxes)
{
    const QStringList names{"wz_nameEdit", "wz_typeEdit", "wz_unitEdit", "hw_codeEdit"};
    const QStringList withMoney = names + QStringList{"wz_moneyEdit"};
    const QStringList withAmounts = withMoney + QStringList{"tax_moneyEdit", "all_moneyEdit"};
    const struct {
        const char* kind;
        MakeForm make;
        bool escClears;
        bool refusedRecomputes;
        QStringList disabled;
    } dialogs[] = {
        {"stock-in", &make<TinForm>, false, false, withAmounts},
        {"purchase order", &make<Tbuy1Form>, true, true, withAmounts},
        {"return to supplier", &make<TtogfForm>, true, false, withMoney},
        {"sale", &make<TshowForm>, true, true, names},
        {"cash sale", &make<Tshow_xkForm>, true, true, names},
        {"sales order", &make<TreshowForm>, true, true, names},
        {"customer return", &make<TtoxfForm>, false, false, withMoney},
        {"requisition", &make<Toutform>, false, true, withMoney},
        {"scrap", &make<TbadForm>, false, false, names},
        {"transfer", &make<Tchgform>, false, false, names},
        {"material return", &make<Tturnform>, false, true, withMoney},
        {"loan", &make<TloanForm>, false, false, names},
        {"stocktake", &make<TcheckForm>, false, true, withMoney},
    };
    for (const auto& c : dialogs) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        w->appendBitBtnClick();
        conn().exec(QStringLiteral("delete from %1").arg(w->workTable()));
        insert(w->workTable(), {"wz_code", "wz_name", "wz_num"}, {"A001", "螺丝", 1});
        w->refreshLines();
        w->All_MoneyEdit->setReadOnly(false);
        w->All_MoneyEdit->setText("999");
        bool shown = false;
        modals.then<documents::LineDialog>([&](documents::LineDialog& d) {
            shown = true;
            QStringList disabled;
            for (QLineEdit* e : d.findChildren<QLineEdit*>())
                if (!e->isEnabled())
                    disabled << e->objectName();
            disabled.sort();
            QStringList expected = c.disabled;
            expected.sort();
            EXPECT_EQ(disabled, expected);

            d.box("wz_codeEdit")->setText("A002");
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &esc);
            EXPECT_EQ(d.box("wz_codeEdit")->text().isEmpty(), c.escClears) << "Esc";

            d.addBitBtnClick();
            d.box("wz_codeEdit")->setText("A001");
            d.box("wz_numEdit")->setText("3");
            messages.clear();
            d.okBitBtnClick();
            EXPECT_EQ(messages.texts(), QStringList{"商品重复,不能存盘"});
        });
        w->writeBitBtnClick();
        ASSERT_TRUE(shown);
        EXPECT_EQ(w->All_MoneyEdit->text() != "999", c.refusedRecomputes) << w->All_MoneyEdit->text().toStdString();
        EXPECT_EQ(column(QStringLiteral("select wz_num from %1 where wz_code='A001'").arg(w->workTable())),
                  QStringList{"1"})
            << "the refused store wrote nothing";
    }
}

}  // namespace
}  // namespace warehouse_tests
