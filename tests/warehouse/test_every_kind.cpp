// What 删除商品 takes away, when the total box takes typing, which stored
// document the window knows it shows and what 删除本单 of a typed number
// reaches, over every document kind of the three families.
#include "warehouse_fixture.h"

#include "documents/save.h"
#include "purchasing/buy1.h"
#include "purchasing/buy1kind.h"
#include "purchasing/in.h"
#include "purchasing/in_gy.h"
#include "purchasing/inkind.h"
#include "purchasing/togf.h"
#include "purchasing/togfkind.h"
#include "sales/reshow.h"
#include "sales/saleskinds.h"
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
#include "warehouse/typedform.h"

#include "documents/linedialog.h"
#include "documents/pickers.h"
#include "support/keyboard.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <optional>

namespace warehouse_tests {
namespace {

template <class W>
std::unique_ptr<documents::DocumentForm> make()
{
    return std::make_unique<W>();
}
using MakeForm = std::unique_ptr<documents::DocumentForm> (*)();

class EveryKindTest : public WarehouseTest {
protected:
    // The kind's window showing its stored D-0001 (A001 x 10), found by
    // 查找单号; D-0002 (A002 x 4) is stored beside it on the same day.
    std::unique_ptr<documents::DocumentForm> showingStored(MakeForm make);
};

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

// Rows of one document of the window's kind, dated today: its header (with
// the warehouse where the table has one) and one line.
void storeRows(db::Connection& c, const documents::Kind& k, const QString& number, const QString& code, double num)
{
    const QVariant type = k.lineType.isEmpty() ? QVariant() : QVariant(k.lineType);
    c.exec(QStringLiteral("insert into %1(code, date1) values(?, ?)").arg(k.headerTable), {number, QDate::currentDate()});
    c.exec(QStringLiteral("insert into %1(code, wz_code, wz_num) values(?, ?, ?)").arg(k.lineTable), {number, code, num});
    for (const QString& table : {k.headerTable, k.lineTable}) {
        if (c.hasColumn(table, QStringLiteral("type1")))
            c.exec(QStringLiteral("update %1 set type1=? where code=?").arg(table), {type, number});
        if (c.hasColumn(table, QStringLiteral("store")))
            c.exec(QStringLiteral("update %1 set store=? where code=?").arg(table), {QStringLiteral("一号仓"), number});
    }
}

std::unique_ptr<documents::DocumentForm> EveryKindTest::showingStored(MakeForm make)
{
    std::unique_ptr<documents::DocumentForm> w = make();
    const documents::Kind& k = w->kind();
    for (const QString& t : {k.headerTable, k.lineTable})
        conn().exec(QStringLiteral("delete from %1").arg(t));
    storeRows(conn(), k, QStringLiteral("D-0001"), QStringLiteral("A001"), 10);
    storeRows(conn(), k, QStringLiteral("D-0002"), QStringLiteral("A002"), 4);
    w->show();
    w->CodeEdit->setText(QStringLiteral("D-0001"));
    w->findBitBtnClick();
    return w;
}

// Every step that shows another document or a new one leaves the window
// knowing which stored document of its kind, if any, it shows: the one a
// save may replace.
TEST_F(EveryKindTest, EveryStepLeavesTheWindowKnowingWhichStoredDocumentItShows)
{
    using documents::DocumentForm;
    const QDate noDocuments(2001, 1, 1);
    const struct {
        const char* step;
        std::function<void(DocumentForm&)> run;
        std::function<QString(const documents::Kind&)> shows;
    } steps[] = {
        {"a date change to a day without documents",
         [&](DocumentForm& w) {
             w.DateTimePicker1->setDate(noDocuments);
             w.DateTimePicker1Change();
         },
         [](auto&) { return QString(); }},
        {"刷新 on a day without documents",
         [&](DocumentForm& w) {
             w.DateTimePicker1->setDate(noDocuments);
             w.refreshBitBtnClick();
         },
         [](auto&) { return QString(); }},
        {"第一张单 on a day without documents",
         [&](DocumentForm& w) {
             w.DateTimePicker1->setDate(noDocuments);
             w.firstBitBtnClick();
         },
         [](auto&) { return QString(); }},
        {"查找单号 of an unknown number",
         [](DocumentForm& w) {
             w.CodeEdit->setText(QStringLiteral("NOPE-0001"));
             w.findBitBtnClick();
         },
         [](auto&) { return QString(); }},
        {"查找单号 of another stored one",
         [](DocumentForm& w) {
             w.CodeEdit->setText(QStringLiteral("D-0002"));
             w.findBitBtnClick();
         },
         [](auto&) { return QStringLiteral("D-0002"); }},
        {"下一张单", [](DocumentForm& w) { w.nextBitBtnClick(); }, [](auto&) { return QStringLiteral("D-0002"); }},
        {"增加一张单", [](DocumentForm& w) { w.appendBitBtnClick(); }, [](auto&) { return QString(); }},
        {"删除本单 of another stored number after 增加一张单",
         [&](DocumentForm& w) {
             w.appendBitBtnClick();
             w.CodeEdit->setText(QStringLiteral("D-0002"));
             messages.answer(true);
             w.deleteBitBtn1Click();
         },
         // Deleted or discarded: the day's first, the one shown last, or none.
         [](const documents::Kind& k) {
             return k.deletion == documents::Deletion::DiscardsForNextNumber ? QString() : QStringLiteral("D-0001");
         }},
        {"a kind switch",
         [](DocumentForm& w) {
             if (auto* t = qobject_cast<warehouse::TypedForm*>(&w)) {
                 t->secondButton->click();
                 return;
             }
             // Single-kind windows: the step is a new document.
             w.appendBitBtnClick();
         },
         [](auto&) { return QString(); }},
    };
    for (const auto& c : kKinds) {
        for (const auto& s : steps) {
            SCOPED_TRACE(std::string(c.kind) + ": " + s.step);
            std::unique_ptr<DocumentForm> w = showingStored(c.make);
            const documents::Kind& k = w->kind();
            ASSERT_EQ(w->document().loaded, QStringLiteral("D-0001"));
            messages.clear();
            s.run(*w);
            EXPECT_EQ(w->document().loaded, s.shows(k));
        }
    }
}

// Every text box the window shows takes a text, so that a save of the kind
// passes its header checks.
void fillEveryBox(documents::DocumentForm& w)
{
    w.partnerEdit->setText(QStringLiteral("x"));
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
        QWidget* owner = e->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner))
            continue;
        if (e != w.CodeEdit && e != w.txm_codeEdit && e != w.All_MoneyEdit && e->text().isEmpty() && !e->isReadOnly())
            e->setText(QStringLiteral("1"));
    }
    for (ui::ComboBox* b : w.findChildren<ui::ComboBox*>())
        if (b != w.orderBox && b->text().isEmpty())
            b->setText(QStringLiteral("1"));
}

// After a step that leaves no stored document on screen, a typed stored
// number under new lines reaches that document neither by 存盘 nor by a
// print that saves.
TEST_F(EveryKindTest, ATypedStoredNumberNeverReplacesADocumentTheWindowDidNotLoad)
{
    using documents::DocumentForm;
    const struct {
        const char* step;
        std::function<void(DocumentForm&)> run;
    } steps[] = {
        {"a date change to a day without documents",
         [](DocumentForm& w) {
             w.DateTimePicker1->setDate(QDate(2001, 1, 1));
             w.DateTimePicker1Change();
         }},
        {"增加一张单", [](DocumentForm& w) { w.appendBitBtnClick(); }},
        {"查找单号 of an unknown number",
         [](DocumentForm& w) {
             w.CodeEdit->setText(QStringLiteral("NOPE-0001"));
             w.findBitBtnClick();
         }},
    };
    for (const auto& c : kKinds) {
        for (const auto& s : steps) {
            SCOPED_TRACE(std::string(c.kind) + ": " + s.step);
            std::unique_ptr<DocumentForm> w = showingStored(c.make);
            const documents::Kind& k = w->kind();
            s.run(*w);
            fillStorableHeader(*w);
            fillEveryBox(*w);
            w->CodeEdit->setText(QStringLiteral("D-0001"));
            conn().exec(QStringLiteral("delete from %1").arg(w->workTable()));
            insert(w->workTable(), {"code", "wz_code", "wz_name", "wz_num"}, {"D-0001", "A002", "螺母", 3});
            for (const char* set : {"wz_price=1", "jz_num=3", "kz_num=0"})
                if (conn().hasColumn(w->workTable(), QString::fromLatin1(set).section('=', 0, 0)))
                    conn().exec(QStringLiteral("update %1 set %2").arg(w->workTable(), QLatin1String(set)));
            w->refreshLines();
            messages.clear();
            w->okBitBtnClick();
            w->print(k.prints.first());
            EXPECT_EQ(column(QStringLiteral("select wz_code from %1 where code='D-0001'").arg(k.lineTable)),
                      QStringList{"A001"});
            EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where code='D-0001'").arg(k.headerTable)), 1);
        }
    }
}

// 删除本单 of a typed stored number, in every window whose deletion removes
// a stored document, over every kind that shares the window's tables: a
// document of another kind is refused, one of the window's own is removed
// with its own stock; the running stock always is what the stored
// documents give.
TEST_F(EveryKindTest, DeletingATypedNumberRemovesOnlyADocumentOfTheWindowsKind)
{
    const documents::Kind* storedKinds[] = {
        &purchasing::inKind(),  &purchasing::inGyKind(), &purchasing::buy1Kind(), &purchasing::togfKind(),
        &sales::showKind(),     &sales::showXkKind(),    &sales::showLsKind(),    &sales::reshowKind(),
        &sales::toxfKind(),     &sales::showTieKind()};
    const struct {
        const char* way;
        std::function<void(documents::DocumentForm&)> run;
    } ways[] = {
        {"after 增加一张单", [](documents::DocumentForm& w) { w.appendBitBtnClick(); }},
        {"after a failed 查找单号",
         [](documents::DocumentForm& w) {
             w.CodeEdit->setText(QStringLiteral("NOPE-0001"));
             w.findBitBtnClick();
         }},
    };
    for (const auto& c : kKinds) {
        std::unique_ptr<documents::DocumentForm> probe = c.make();
        const documents::Kind& window = probe->kind();
        probe.reset();
        if (window.deletion != documents::Deletion::GivesStockBack)
            continue;
        for (const documents::Kind* k : storedKinds) {
            if (k->headerTable != window.headerTable)
                continue;
            for (const auto& way : ways) {
                SCOPED_TRACE(std::string(c.kind) + ": " + k->key.toStdString() + " " + k->lineType.toStdString() +
                             ", " + way.way);
                for (const QString& t : {k->headerTable, k->lineTable, QStringLiteral("kc_name_all")})
                    conn().exec(QStringLiteral("delete from %1").arg(t));
                setStock("A001", "一号仓", 10);
                documents::Document doc;
                ASSERT_TRUE(grobalsForm->tonewtable(k->templateTable, doc.workTable));
                insert(doc.workTable, {"wz_code", "wz_name", "wz_num", "wz_price"}, {"A001", "螺丝", 3, 1});
                if (conn().hasColumn(doc.workTable, "jz_num"))
                    conn().exec("update " + doc.workTable + " set jz_num=3, kz_num=0");
                doc.number = QStringLiteral("D-") + today + QStringLiteral("0001");
                doc.date = doc.inputDate = QDate::currentDate();
                doc.controls = {{"store", "一号仓"}, {"department", "仓储部"}, {"name1", "张三"}};
                ASSERT_TRUE(documents::store(conn(), *k, doc));
                const double moved = 3 * k->stockSign;
                ASSERT_DOUBLE_EQ(stock("A001"), 10 + moved);

                std::unique_ptr<documents::DocumentForm> w = c.make();
                w->show();
                way.run(*w);
                w->CodeEdit->setText(doc.number);
                messages.clear();
                messages.answer(true);
                w->deleteBitBtn1->click();
                const bool stillStored =
                    count(QStringLiteral("select count(*) from %1 where code='%2'").arg(k->headerTable, doc.number)) > 0;
                EXPECT_DOUBLE_EQ(stock("A001"), 10 + (stillStored ? moved : 0));
                EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where code='%2'").arg(k->lineTable, doc.number)),
                          stillStored ? 1 : 0);
                if (k->lineType != window.lineType) {
                    EXPECT_TRUE(stillStored) << "a document of another kind";
                } else if (QLatin1String(way.way) == QLatin1String("after 增加一张单")) {
                    EXPECT_FALSE(stillStored) << "a document of the window's own kind";
                }
            }
        }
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

// A print whose save fails (a statement refused inside the unit) says so,
// stores nothing and prints nothing; the typed document stays on screen,
// and the next 存盘 stores it once. Over every print entry that saves.
TEST_F(EveryKindTest, APrintWhoseSaveFailsKeepsTheTypedDocument)
{
    struct ProbeReset {
        ~ProbeReset() { documents::setSaveProbe({}); }
    } probeReset;
    const QString number = QStringLiteral("D-0001");
    const auto stored = [this, &number](const QString& table) {
        return count(QStringLiteral("select count(*) from %1 where code='%2'").arg(table, number));
    };
    for (const auto& c : kKinds) {
        std::unique_ptr<documents::DocumentForm> probe = c.make();
        const int prints = int(probe->kind().prints.size());
        probe.reset();
        for (int p = 0; p < prints; ++p) {
            std::unique_ptr<documents::DocumentForm> w = c.make();
            const documents::Kind& k = w->kind();
            const documents::PrintLayout& layout = k.prints[p];
            if (layout.save->stores == documents::PrintSave::Stores::Nothing)
                continue;
            SCOPED_TRACE(std::string(c.kind) + ": " + layout.menuText.toStdString());
            for (const QString& t : {k.headerTable, k.lineTable, QStringLiteral("buy1_all"), QStringLiteral("kc_name_all")})
                conn().exec(QStringLiteral("delete from %1").arg(t));
            setStock("A001", "一号仓", 10);
            // An entry that refuses while no line is stored at all finds one.
            if (!layout.empty->noneStored.isEmpty())
                insert(k.lineTable, {"code", "wz_code", "wz_num"}, {"OTHER-0001", "A002", 1});
            w->show();
            w->appendBitBtnClick();
            fillStorableHeader(*w);
            fillEveryBox(*w);
            w->CodeEdit->setText(number);
            // Lines received on an order find the article open on it.
            if (std::any_of(k.lines.begin(), k.lines.end(), [](const auto& l) { return l.target == "buy1_code"; })) {
                w->orderBox->setText(QStringLiteral("ORD-0001"));
                insert("buy1_all", {"code", "wz_code", "wz_num"}, {"ORD-0001", "A001", 5});
            }
            conn().exec(QStringLiteral("delete from %1").arg(w->workTable()));
            insert(w->workTable(), {"code", "wz_code", "wz_name", "wz_num"}, {number, "A001", "螺丝", 3});
            for (const char* set : {"wz_price=1", "jz_num=3", "kz_num=0"})
                if (conn().hasColumn(w->workTable(), QString::fromLatin1(set).section('=', 0, 0)))
                    conn().exec(QStringLiteral("update %1 set %2").arg(w->workTable(), QLatin1String(set)));
            w->refreshLines();
            const QString department = w->departmentBox->text();
            const QString store = w->storeBox->text();

            documents::setSaveProbe([](const QString& step) {
                if (step == QLatin1String("lines"))
                    throw db::Error(QStringLiteral("refused"));
            });
            messages.clear();
            const qsizetype previews = modals.opened().size();
            w->print(layout);
            documents::setSaveProbe({});
            EXPECT_EQ(messages.last(), k.saveFailed) << messages.texts().join('|').toStdString();
            EXPECT_EQ(modals.opened().size(), previews) << "no preview of a document stored nowhere";
            EXPECT_EQ(stored(k.headerTable), 0);
            EXPECT_EQ(stored(k.lineTable), 0);
            EXPECT_DOUBLE_EQ(stock("A001"), 10);
            EXPECT_EQ(articleLines(*w), QStringList{"A001"});
            EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where wz_num=3").arg(w->workTable())), 1);
            EXPECT_EQ(w->CodeEdit->text(), number);
            EXPECT_EQ(w->departmentBox->text(), department);
            EXPECT_EQ(w->storeBox->text(), store);
            ASSERT_TRUE(w->okBitBtn->isEnabled());

            messages.clear();
            w->okBitBtn->click();
            EXPECT_EQ(stored(k.headerTable), 1) << messages.texts().join('|').toStdString();
            EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where code='%2' and wz_code='A001' and wz_num=3")
                                .arg(k.lineTable, number)),
                      1);
            EXPECT_EQ(stored(k.lineTable), 1);
            if (k.moveStock) {  // a transfer: from its warehouse to the receiving one
                EXPECT_DOUBLE_EQ(stock("A001"), 7);
                EXPECT_DOUBLE_EQ(stock("A001", "二号仓"), 3);
            } else {
                EXPECT_DOUBLE_EQ(stock("A001"), 10 + 3 * k.stockSign);
            }
        }
    }
}

// Every print of every kind over a document whose number, figures and total
// are as wide as they come inside the bound: on paper no figure, code or
// amount in words is cut by its box; a text too wide is set smaller until it
// fits.
TEST_F(EveryKindTest, NoPrintedFigureIsCutByItsBox)
{
    const QString number = QStringLiteral("gfdmYW-2612180001");
    const QString figure = QStringLiteral("1234567890.55");
    for (const auto& c : kKinds) {
        std::unique_ptr<documents::DocumentForm> probe = c.make();
        const int prints = int(probe->kind().prints.size());
        probe.reset();
        for (int p = 0; p < prints; ++p) {
            std::unique_ptr<documents::DocumentForm> w = c.make();
            const documents::Kind& k = w->kind();
            const documents::PrintLayout& layout = k.prints[p];
            if (layout.formName.isEmpty())
                continue;
            SCOPED_TRACE(std::string(c.kind) + ": " + layout.menuText.toStdString());
            if (!layout.empty->noneStored.isEmpty())
                insert(k.lineTable, {"code", "wz_code", "wz_num"}, {"OTHER-0001", "A002", 1});
            w->show();
            w->appendBitBtnClick();
            fillStorableHeader(*w);
            fillEveryBox(*w);
            w->CodeEdit->setText(number);
            conn().exec(QStringLiteral("delete from %1").arg(w->workTable()));
            // The quantity is the wide figure: every kind prints it, and at a
            // price of 1 the amounts and the total too.
            insert(w->workTable(), {"code", "wz_code", "wz_name", "wz_num"}, {number, "A001", "螺丝", figure});
            for (const QString& set : {QStringLiteral("wz_price=1"), "jz_num=" + figure, QStringLiteral("kz_num=0")}) {
                if (conn().hasColumn(w->workTable(), set.section('=', 0, 0)))
                    conn().exec(QStringLiteral("update %1 set %2").arg(w->workTable(), set));
            }
            w->refreshLines();
            w->All_money11();
            w->okBitBtn->setEnabled(false);  // printed as it stands

            int figures = 0;
            const qsizetype previews = modals.opened().size();
            modals.then([&](QDialog&) {
                const report::Report* form = w->printing();
                ASSERT_NE(form, nullptr);
                for (const report::Page& page : form->layout())
                    for (const report::Drawn& d : page.items) {
                        if (d.kind != report::Drawn::Text)
                            continue;
                        const bool isFigure = d.text.contains(QStringLiteral("1234567890")) ||
                                              d.text.contains(number) || d.text.contains(QStringLiteral("玖"));
                        figures += isFigure;
                        if (isFigure) {
                            EXPECT_EQ(d.fit, report::Fit::Shrink) << d.text.toStdString();
                        }
                        if (d.fit != report::Fit::Shrink)
                            continue;
                        // The inner space of 0.6 mm each side stays clear.
                        const double width = form->textSize(d.text, d.style.size, d.style.bold).width();
                        EXPECT_LE(width, d.rect.width() - 1.2 + 1e-6) << d.text.toStdString();
                    }
            });
            w->print(layout);
            ASSERT_EQ(modals.opened().size(), previews + 1) << messages.texts().join('|').toStdString();
            EXPECT_GT(figures, 0);
        }
    }
}

// Enter in the partner box (供货单位, 客户), pressed by a user in the box:
// the kinds whose Parts give it the picker show the picker, as 选择 does;
// in the others it moves the focus on.
TEST_F(EveryKindTest, EnterInThePartnerBoxPicksWhereTheKindSaysSo)
{
    insert("gfdm", {"code", "unitname"}, {"G01", "华达公司"});
    insert("xfdm", {"code", "unitname"}, {"C01", "华联超市"});
    documents::setSupplierPicker([] { return QStringLiteral("G01"); });
    documents::setCustomerPicker([] { return QStringLiteral("C01"); });
    const struct Unset {
        ~Unset()
        {
            documents::setSupplierPicker({});
            documents::setCustomerPicker({});
        }
    } unset;
    const QStringList picking{"stock-in", "order-based stock-in", "purchase order", "weighed sale"};
    int boxes = 0;
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.kind);
        std::unique_ptr<documents::DocumentForm> w = k.make();
        testing_support::activate(*w);
        // Kinds without a partner show no box for it.
        if (!w->partnerEdit->isVisible())
            continue;
        ++boxes;
        w->partnerEdit->clear();
        w->partnerEdit->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w->partnerEdit);
        testing_support::press(Qt::Key_Return);
        const bool picks = picking.contains(QString::fromLatin1(k.kind));
        const QString name = w->kind().partnerTable == QLatin1String("gfdm") ? QStringLiteral("华达公司") : QStringLiteral("华联超市");
        EXPECT_EQ(w->partnerEdit->text(), picks ? name : QString());
        EXPECT_EQ(QApplication::focusWidget() == w->partnerEdit, picks);
    }
    EXPECT_EQ(boxes, 9);
}

}  // namespace
}  // namespace warehouse_tests
