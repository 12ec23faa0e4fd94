// What closing a print preview does to the query, journal, report and
// settlement windows: those whose opening runs again come back with their
// default dates and a new, empty list; the others keep what they showed.
#include "support/fixture.h"

#include "documents/querywindow.h"
#include "documents/reportwindow.h"
#include "documents/settlementwindow.h"
#include "platform/ui/controls.h"
#include "purchasing/buy1_cx.h"
#include "purchasing/in_cx.h"
#include "purchasing/in_fk.h"
#include "purchasing/in_fk_cx.h"
#include "purchasing/in_lsz.h"
#include "purchasing/togf_cx.h"
#include "sales/reshow_cx.h"
#include "sales/show_cx.h"
#include "sales/show_lsz.h"
#include "sales/show_sk.h"
#include "sales/show_sk_cx.h"
#include "sales/toxf_cx.h"
#include "shell/session.h"
#include "statistics/account_mx.h"
#include "statistics/margin_xf1.h"
#include "statistics/margin_xf2.h"
#include "statistics/partner_mx.h"
#include "statistics/partner_total.h"
#include "statistics/tj_period.h"
#include "statistics/zj2_query.h"
#include "warehouse/bad_cx.h"
#include "warehouse/check_cx.h"
#include "warehouse/chg_cx.h"
#include "warehouse/kc_alarm.h"
#include "warehouse/kc_money.h"
#include "warehouse/kc_mx.h"
#include "warehouse/kc_name.h"
#include "warehouse/loan_cx.h"
#include "warehouse/out_cx.h"
#include "warehouse/out_lsz.h"
#include "warehouse/turn_cx.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

using namespace statistics;
using namespace warehouse;
using testing_support::CatalogTest;

// A window shown, with what the test needs of its list and its print.
struct Shown {
    // Owns the window. The functions below keep a plain pointer to it, so they may be called only
    // while this object lives.
    std::unique_ptr<ui::Window> window;
    // Names the database table behind the list. A window that opens again gets a new table, so
    // this must be asked anew and not remembered across a print.
    std::function<QString()> listTable;
    std::function<int()> rows;  // after reopening the list's dataset
    // Runs the window's own print with its preview, the step whose closing is under test.
    std::function<void()> print;
    // The first page of the print as its preview shows it.
    std::function<QStringList(testing_support::ScriptedModals&)> firstPage = {};
};

// Opens a query or journal window and wraps it for the tests. Moving the unique_ptr leaves the
// window at its address, so the pointer taken before the move stays valid in the functions.
template <class W>
Shown query()
{
    auto w = std::make_unique<W>();
    W* p = w.get();
    p->show();
    return {std::move(w), [p] { return p->listTable(); },
            [p] {
                // The tests add rows by SQL behind the dataset's back; closing and opening it
                // makes the new count visible.
                p->list->close();
                p->list->open();
                return p->list->recordCount();
            },
            [p] { p->print(p->kind().prints.first()); },
            [p](testing_support::ScriptedModals& modals) {
                QStringList page;
                // The page text is read while the preview is up, so the handler has to be queued
                // before print() starts it.
                modals.then([&](QDialog&) { page = p->printing()->pageTexts().value(0); });
                p->print(p->kind().prints.first());
                return page;
            }};
}

// Opens a report window. The optional prepare step runs after show(), so that opening cannot undo
// its choice. The first page comes straight from the print form here, without a preview, which is
// why the modals argument goes unused.
template <class W>
Shown report(std::function<void(W&)> prepare = {})
{
    auto w = std::make_unique<W>();
    W* p = w.get();
    p->show();
    if (prepare)
        prepare(*p);
    return {std::move(w), [p] { return p->resultName(); },
            [p] {
                p->resultTable->close();
                p->resultTable->open();
                return p->rows();
            },
            [p] { p->print(); },
            [p](testing_support::ScriptedModals&) { return p->printForm()->pageTexts().value(0); }};
}

// A stored payment or receipt on screen, printed without storing again.
template <class W>
Shown settlement()
{
    auto w = std::make_unique<W>();
    W* p = w.get();
    p->show();
    // This code is stored by SetUp in both the payment and the receipt table, so one helper serves
    // both windows. Loading it through the find button makes it a stored document. No firstPage is
    // supplied, so that function must not be called on the result.
    p->CodeEdit->setText(QStringLiteral("FK-0001"));
    p->findBitBtnClick();
    return {std::move(w), [p] { return p->listTable(); },
            [p] {
                p->list->close();
                p->list->open();
                return p->list->recordCount();
            },
            [p] { p->print(p->kind().prints.first()); }};
}

// Works as the superuser, so that operator rights do not get in the way, and stores the one
// payment and the one receipt that settlement() looks up.
class AfterPreviewTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        session::setOperatorName(session::kSuperUser);
        insert("userunit", {"userunit"}, {QStringLiteral("达成商行")});
        for (const char* table : {"in_fk", "show_sk"})
            insert(QString::fromLatin1(table), {"code"}, {QStringLiteral("FK-0001")});
    }
};

// Each window gets marks that a new opening would wipe: changed dates and one extra row in its
// list. After the print the test looks whether the marks survived, and the activation count tells
// whether the window was opened once more.
TEST_F(AfterPreviewTest, ClosingAPrintPreviewOpensTheWindowAgainOrLeavesItAsItWas)
{
    struct Case {
        const char* what;
        std::function<Shown()> open;
        bool opensAgain;
    };
    // The purchasing windows and the material return, loan and stocktake queries keep their state;
    // the rest open again. Reports are wrapped in lambdas because report() takes a parameter, and
    // its default argument is lost when the function itself is stored as a function without
    // parameters.
    const std::vector<Case> cases = {
        {"stock-in query", query<Tin_cxForm>, false},
        {"order query", query<Tbuy1_cxForm>, false},
        {"supplier return query", query<Ttogf_cxForm>, false},
        {"payment query", query<Tin_fk_cxForm>, false},
        {"purchase journal", query<Tin_lszForm>, false},
        {"supplier payment", settlement<Tin_fkForm>, false},
        {"sales query", query<Tshow_cxForm>, true},
        {"receipt query", query<Tshow_sk_cxForm>, true},
        {"customer return query", query<Ttoxf_cxForm>, true},
        {"sales order query", query<Treshow_cxForm>, true},
        {"sales journal", query<Tshow_lszForm>, true},
        {"customer receipt", settlement<Tshow_skForm>, true},
        {"requisition query", query<Tout_cxForm>, true},
        {"scrap query", query<Tbad_cxForm>, true},
        {"transfer query", query<Tchg_cxForm>, true},
        {"material return query", query<Tturn_cxForm>, false},
        {"loan query", query<Tloan_cxForm>, false},
        {"stocktake query", query<Tcheck_cxForm>, false},
        {"stock detail", [] { return report<Tkc_mxForm>(); }, true},
        {"stock quantities", [] { return report<Tkc_nameForm>(); }, true},
        {"stock value", [] { return report<Tkc_moneyForm>(); }, true},
        {"stock alarm", [] { return report<Tkc_alarmForm>(); }, true},
        {"requisition journal", [] { return report<Tout_lszForm>(); }, true},
        {"receivable detail", [] { return report<Tshow_sk_mxForm>(); }, true},
        {"payable detail", [] { return report<Tin_fk_mxForm>(); }, true},
        {"stock-in by day", [] { return report<Ttj_in_dayForm>(); }, true},
        {"sales by month", [] { return report<Ttj_show_monthForm>(); }, true},
        {"requisitions by year", [] { return report<Ttj_out_yearForm>(); }, true},
        {"customer margin", [] { return report<Tmargin_xf1Form>(); }, true},
        {"margin analysis",
         [] {
             // Printed as shown by article.
             return report<Tmargin_xf2Form>([](Tmargin_xf2Form& w) { w.queryComboBox->setCurrentIndex(0); });
         },
         true},
        {"purchase detail", [] { return report<Tgfdm_mxForm>(); }, true},
        {"sales detail", [] { return report<Txfdm_mxForm>(); }, true},
        {"supplier totals", [] { return report<Tgfdm_totalForm>(); }, true},
        {"customer totals", [] { return report<Txfdm_totalForm>(); }, true},
        {"other income query", query<Tzj2_in_cxForm>, true},
        {"other expense query", query<Tzj2_out_cxForm>, true},
    };
    // A date far from today, so that a return to the defaults cannot be mistaken for an untouched
    // field.
    const QDate away(2001, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s = c.open();
        // Finds the date boxes by type, so windows with none, one or two of them need no special
        // case.
        const QList<ui::DateEdit*> dates = s.window->findChildren<ui::DateEdit*>();
        QList<QDate> defaults;
        for (ui::DateEdit* d : dates) {
            // The default has to be noted before it is overwritten, as it is the value expected
            // after a new opening.
            defaults << d->date();
            d->setDate(away);
        }
        // Taken before printing, since a new opening replaces the table and the comparison below
        // needs the old name.
        const QString before = s.listTable();
        ASSERT_FALSE(before.isEmpty());
        // A row of column defaults is enough as a mark. The count of 1 that follows also proves
        // that the list was empty before.
        conn().exec(QStringLiteral("insert into %1 default values").arg(before));
        ASSERT_EQ(s.rows(), 1);
        // Showing the window has already been counted, so only the difference after the print
        // matters.
        const int opened = s.window->activations();
        messages.clear();
        s.print();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(s.window->activations(), opened + (c.opensAgain ? 1 : 0));
        for (int i = 0; i < dates.size(); ++i)
            EXPECT_EQ(dates[i]->date(), c.opensAgain ? defaults[i] : away) << i;
        // Table name and row count must agree: a new opening gives another table with 0 rows,
        // while an untouched window still shows the marked table with its 1 row.
        EXPECT_EQ(s.listTable() != before, c.opensAgain);
        EXPECT_EQ(s.rows(), c.opensAgain ? 0 : 1);
    }
}

// The page footer of each list print names the page as that print's form
// does: most "页码 1", the payment and receipt lists and the stock detail
// "页码：1", the purchase detail "Page 1".
TEST_F(AfterPreviewTest, EachListPrintCaptionsItsPageNumberAsItsFormDoes)
{
    struct Case {
        const char* what;
        std::function<Shown()> open;
        const char* page;
    };
    // These windows come from query() or report() only, because settlement() supplies no first
    // page.
    const std::vector<Case> cases = {
        {"stock-in query", query<Tin_cxForm>, "页码 1"},
        {"order query", query<Tbuy1_cxForm>, "页码 1"},
        {"supplier return query", query<Ttogf_cxForm>, "页码 1"},
        {"payment query", query<Tin_fk_cxForm>, "页码：1"},
        {"purchase journal", query<Tin_lszForm>, "页码 1"},
        {"sales query", query<Tshow_cxForm>, "页码 1"},
        {"receipt query", query<Tshow_sk_cxForm>, "页码：1"},
        {"customer return query", query<Ttoxf_cxForm>, "页码 1"},
        {"sales order query", query<Treshow_cxForm>, "页码 1"},
        {"sales journal", query<Tshow_lszForm>, "页码 1"},
        {"requisition query", query<Tout_cxForm>, "页码 1"},
        {"stocktake query", query<Tcheck_cxForm>, "页码 1"},
        {"other income query", query<Tzj2_in_cxForm>, "页码 1"},
        {"stock detail", [] { return report<Tkc_mxForm>(); }, "页码：1"},
        {"stock quantities", [] { return report<Tkc_nameForm>(); }, "页码 1"},
        {"requisition journal", [] { return report<Tout_lszForm>(); }, "页码 1"},
        {"stock-in by day", [] { return report<Ttj_in_dayForm>(); }, "页码 1"},
        {"purchase detail", [] { return report<Tgfdm_mxForm>(); }, "Page 1"},
        {"sales detail", [] { return report<Txfdm_mxForm>(); }, "页码 1"},
        {"customer totals", [] { return report<Txfdm_totalForm>(); }, "页码 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s = c.open();
        // Gives the list one row to print, so the output is a single page and the expected number
        // is 1.
        conn().exec(QStringLiteral("insert into %1 default values").arg(s.listTable()));
        ASSERT_EQ(s.rows(), 1);
        const QStringList page = s.firstPage(modals);
        // Guards the last() call below, which must not be used on an empty list.
        ASSERT_FALSE(page.isEmpty());
        // The page footer is the last text on the page, so the caption is found without knowing
        // its position.
        EXPECT_EQ(page.last(), QString::fromUtf8(c.page)) << page.join('|').toStdString();
    }
}

}  // namespace
