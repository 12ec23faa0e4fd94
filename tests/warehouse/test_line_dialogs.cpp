// The warehouse line dialogs: when a quantity that is no number is told.
#include "warehouse_fixture.h"

#include "warehouse/bad_in.h"
#include "warehouse/check.h"
#include "warehouse/check_in.h"
#include "warehouse/loan.h"
#include "warehouse/loan_in.h"
#include "warehouse/out_in.h"
#include "warehouse/turn.h"
#include "warehouse/turn_in.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace warehouse_tests {
namespace {

// Checks the line dialogs on their own and on a real window. The first test needs only a host to
// construct them, so NoWindow answers with empty values and a current line of -1, and ignores
// deletes and recomputes. The second test hands the document window itself over as the host, with
// the line to show made current beforehand. In both, the dialog holds on to a host it was given by
// reference, so the host is declared first and outlives it.
class NoWindow : public documents::LineHost {
public:
    QString workTable() const override { return QString(); }
    QString number() const override { return QString(); }
    qint64 currentLineId() const override { return -1; }
    void deleteLine(qint64) override {}
    void recomputeLines() override {}
    QString store() const override { return QString(); }
};

using LineDialogTest = WarehouseTest;

TEST_F(LineDialogTest, OnlyTheTransferDialogWaitsForEnterToTellOfANonNumber)
{
    struct Case {
        const char* dialog;
        std::function<std::unique_ptr<documents::LineDialog>(documents::LineHost&)> make;
        // True when the text is already refused on an edit, false when only Enter brings the
        // message.
        bool whileTyping;
    };
    const std::vector<Case> cases = {
        {"transfer", [](documents::LineHost& h) { return std::make_unique<Tchg_inForm>(h); }, false},
        {"scrap", [](documents::LineHost& h) { return std::make_unique<Tbad_inForm>(h); }, true},
        {"loan", [](documents::LineHost& h) { return std::make_unique<Tloan_inForm>(h); }, true},
        {"requisition", [](documents::LineHost& h) { return std::make_unique<Tout_inForm>(h); }, true},
        {"return", [](documents::LineHost& h) { return std::make_unique<Tturn_inForm>(h); }, true},
        {"stocktake", [](documents::LineHost& h) { return std::make_unique<Tcheck_inForm>(h); }, true},
    };
    NoWindow host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto d = c.make(host);
        QLineEdit* quantity = d->box(QStringLiteral("wz_numEdit"));
        messages.clear();
        quantity->setText(QStringLiteral("1x"));
        // QLineEdit emits textEdited for the user's typing only, not for setText, so the signal is
        // raised by hand.
        emit quantity->textEdited(quantity->text());
        EXPECT_EQ(messages.texts(), c.whileTyping ? QStringList{"请输入数字"} : QStringList());
        messages.clear();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack
        // and its message is there on the next line.
        QCoreApplication::sendEvent(quantity, &enter);
        // Enter tells it once in each dialog, also in those that already told it while typing.
        EXPECT_EQ(messages.texts(), QStringList{"请输入数字"});
    }
}

// The return, loan and stocktake dialogs opened on a line show the line's
// values and leave the location empty; a code typed then fills it from the
// article master.
TEST_F(LineDialogTest, OpenedOnALineTheLocationStaysEmptyUntilACodeIsTyped)
{
    struct Case {
        const char* dialog;
        Make window;
        std::function<std::unique_ptr<documents::LineDialog>(documents::LineHost&)> make;
    };
    const std::vector<Case> cases = {
        {"return", maker(turnform), [](documents::LineHost& h) { return std::make_unique<Tturn_inForm>(h); }},
        {"loan", maker(loanForm), [](documents::LineHost& h) { return std::make_unique<Tloan_inForm>(h); }},
        {"stocktake", maker(checkForm), [](documents::LineHost& h) { return std::make_unique<Tcheck_inForm>(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<documents::DocumentForm> w = c.window();
        w->show();
        fillHeader(*w);
        enterLines(*w, {{"A001", 2}});
        // The dialog reads the host's current line, so the line has to be located before the
        // dialog is made.
        ASSERT_TRUE(w->lines->locate("wz_code", "A001"));
        auto d = c.make(*w);
        // The qualified call picks QWidget's own show, which returns at once and leaves the test
        // free to work on the open dialog.
        d->QWidget::show();
        EXPECT_EQ(d->box(QStringLiteral("wz_codeEdit"))->text(), QStringLiteral("A001"));
        EXPECT_EQ(d->box(QStringLiteral("wz_nameEdit"))->text(), QStringLiteral("螺丝"));
        EXPECT_EQ(d->box(QStringLiteral("wz_numEdit"))->text(), QStringLiteral("2"));
        EXPECT_EQ(d->box(QStringLiteral("hw_codeEdit"))->text(), QString());
        // setText emits textChanged but not textEdited, so the location must be filled on a plain
        // change of the text, without a keystroke.
        d->box(QStringLiteral("wz_codeEdit"))->setText(QStringLiteral("A002"));
        EXPECT_EQ(d->box(QStringLiteral("hw_codeEdit"))->text(), QStringLiteral("H2"));
    }
}

}  // namespace
}  // namespace warehouse_tests
