// What each sales kind leaves in its header boxes when 查找单号 finds
// nothing, and the closing message of an export that writes nothing.
#include "sales_fixture.h"

#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"
#include "support/headerboxes.h"

namespace sales_tests {
namespace {

class FindExportTest : public SalesTest {};

// Fills the named boxes, searches for a number that is not stored and compares what is left. boxes
// and after match by position: an empty entry means the box was cleared, while a box that keeps
// its text is expected to read its own name. The date box shows a date instead, 2020-01-02.
TEST_F(FindExportTest, AnUnknownNumberEmptiesTheHeaderBoxesBarThoseTheKindKeeps)
{
    const struct {
        const char* kind;
        Open open;
        QStringList boxes, after;
        const char* message;
    } cases[] = {
        {"sale: the receiving department and the order box stay",
         &SalesTest::openAs<TshowForm>,
         {"sk_departmentBox", "reshow_codeBox", "sk_nameBox", "sfkBox", "checkcodeEdit", "fpdmEdit", "fphmEdit"},
         {"sk_departmentBox", "reshow_codeBox", "", "", "", "", ""},
         "没有你要查找的销售单"},
        {"cash: the order box stays",
         &SalesTest::openAs<Tshow_xkForm>,
         {"sk_departmentBox", "reshow_codeBox", "sk_nameBox", "sfkBox"},
         {"", "reshow_codeBox", "", ""},
         "没有你要查找的销售单"},
        {"order: the customer code and the delivery date stay",
         &SalesTest::openAs<TreshowForm>,
         {"statusBox", "xfdmEdit", "jhDateTimePicker"},
         {"", "xfdmEdit", "2020-01-02"},
         "没有你要查找的销售订单"},
        {"return: the customer code stays",
         &SalesTest::openAs<TtoxfForm>,
         {"show_codeBox", "xfdmEdit"},
         {"", "xfdmEdit"},
         "没有你要查找的销售单"},
        {"weighed: the reviewer and the order box stay, the charges read 0",
         &SalesTest::openAs<Tshow_tieForm>,
         {"fh_nameBox", "reshow_codeBox", "bj_codeEdit", "cc_codeEdit", "zxmtBox", "fh_addressBox", "sfk_typeBox",
          "qt_moneyEdit", "qt_add_moneyEdit"},
         {"fh_nameBox", "reshow_codeBox", "", "", "", "", "", "0", "0"},
         "没有你要查找的进货单"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Opening replaces the window of the previous case, so no text passes from one kind to the
        // next.
        documents::DocumentForm& w = (this->*c.open)();
        messages.clear();
        QStringList keptBase;
        EXPECT_EQ(testing_support::afterUnknownNumber(w, c.boxes, &keptBase), c.after);
        // keptBase is filled by the helper apart from the kind's own boxes, and must come back
        // empty for every kind.
        EXPECT_EQ(keptBase, QStringList());
        EXPECT_EQ(messages.texts(), QStringList{c.message});
    }
}

// Covers four of the kinds; the return is not in the list.
TEST_F(FindExportTest, AnExportThatWritesNothingStillEndsWithItsMessage)
{
    for (Open open : {&SalesTest::openAs<TshowForm>, &SalesTest::openAs<Tshow_xkForm>,
                      &SalesTest::openAs<TreshowForm>, &SalesTest::openAs<Tshow_tieForm>}) {
        documents::DocumentForm& w = (this->*open)();
        // The trace reads its key from the window, so it can only follow the opening.
        SCOPED_TRACE(w.kind().key.toStdString());
        // The helper takes both messages and modals, as the export is run through its dialogs and
        // judged by its closing message.
        testing_support::expectExportMessageWhenNothingIsWritten(w, messages, modals);
    }
}

}  // namespace
}  // namespace sales_tests
