// The outbound-limit switch: its window, and how the readers take its value.
#include "support/fixture.h"

#include "maintenance/function_limited.h"
#include "maintenance/register.h"
#include "shell/openers.h"
#include "shell/outlimit.h"
#include "shell/session.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using testing_support::CatalogTest;

// Checks a single stored switch from both sides: the window that sets it and
// outlimit::checksStock, which reads it. The switch is the row can_out of table function_limited;
// the window shows it as one of two radio buttons. checksStock answers the reverse of the switch,
// true when no more may go out than is in stock, so the tests set one side and look at the other.
class OutboundLimit : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        maintenance::registerWindows();
        session::setOperatorName(session::kSuperUser);
    }
    QStringList rows() { return column("select function1 || '=' || yes1 from function_limited"); }
};

TEST_F(OutboundLimit, FirstClosingOnAnEmptyTableCreatesTheSwitchAsAllowed)
{
    session::setOperatorName(QStringLiteral("张三"));
    EXPECT_FALSE(openers::open(QStringLiteral("function_limited")));
    EXPECT_EQ(messages.texts(), QStringList{"对不起,你无权使用"});

    session::setOperatorName(session::kSuperUser);
    modals.then<Tfunction_limitedForm>([](Tfunction_limitedForm& w) {
        EXPECT_TRUE(w.can_outRadioButton->isChecked());
        EXPECT_EQ(w.can_outRadioButton->text(), QStringLiteral("出仓数量多于库存数量可以出仓"));
        w.quitBitBtn->click();
    });
    EXPECT_TRUE(openers::open(QStringLiteral("function_limited")));
    // The window was left by its quit button without saving, and the row is there all the same.
    EXPECT_EQ(rows(), QStringList{"can_out=Y"});
    EXPECT_FALSE(outlimit::checksStock());

    // Not allowed, stored; the next opening shows it, and closing adds nothing.
    modals.then<Tfunction_limitedForm>([](Tfunction_limitedForm& w) {
        w.can_not_outRadioButton->setChecked(true);
        w.okBitBtn->click();
    });
    openers::open(QStringLiteral("function_limited"));
    modals.then<Tfunction_limitedForm>(
        [](Tfunction_limitedForm& w) { EXPECT_TRUE(w.can_not_outRadioButton->isChecked()); });
    openers::open(QStringLiteral("function_limited"));
    // Still one row: saving changed the existing row instead of adding a second.
    EXPECT_EQ(rows(), QStringList{"can_out=N"});
    EXPECT_TRUE(outlimit::checksStock());
    // The list was not cleared since the refusal at the top, so that text is all it may hold.
    EXPECT_EQ(messages.texts(), QStringList{"对不起,你无权使用"}) << "no message on saving";
}

TEST_F(OutboundLimit, AnythingButYForbidsExceedingTheStock)
{
    struct Case {
        const char* stored;  // nullptr: no row
        bool checks;
    };
    // The comparison is exact: lower-case y, an empty text and 1 all forbid, while a missing row
    // allows just as Y does.
    const Case cases[] = {{nullptr, false}, {"Y", false}, {"N", true}, {"y", true}, {"", true}, {"1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no row");
        conn().exec("delete from function_limited");
        if (c.stored)
            insert("function_limited", {"function1", "yes1"}, {"can_out", QString::fromLatin1(c.stored)});
        EXPECT_EQ(outlimit::checksStock(), c.checks);
        Tfunction_limitedForm w;
        w.show();
        // The window has to show an odd value the way the reader takes it, or the user would see a
        // state that does not apply.
        EXPECT_EQ(w.can_not_outRadioButton->isChecked(), c.checks);
        w.close();
    }
}

TEST_F(OutboundLimit, AChoiceIsNeverDroppedWhenOnlyOtherSwitchesExist)
{
    // The table is not empty, yet the row can_out is missing. An update alone would match nothing
    // and lose the choice, so the save has to add the row.
    insert("function_limited", {"function1", "yes1"}, {"other", "Y"});
    Tfunction_limitedForm w;
    w.show();
    w.can_not_outRadioButton->setChecked(true);
    w.okBitBtnClick();
    w.close();
    EXPECT_EQ(rows(), (QStringList{"other=Y", "can_out=N"}));
}

}  // namespace
