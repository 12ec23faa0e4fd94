// Every warehouse document opens from the main window under its key and
// prints its title, header and lines; read back from the PDF.
#include "warehouse_fixture.h"

#include "shell/grobals.h"
#include "shell/openers.h"
#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/register_documents.h"
#include "warehouse/turn.h"

#include <QProcess>
#include <QStandardPaths>

namespace warehouse_tests {
namespace {

// Registers the windows, asks openers for each key in turn and compares the title of the document
// form that comes up. A key that opens nothing leaves the noted title empty, so the title
// comparison fails as well.
TEST_F(WarehouseTest, TheMainWindowOpensEachDocumentUnderItsKey)
{
    warehouse::registerDocumentWindows();
    const std::pair<const char*, const char*> cases[] = {
        {"out", "领料单"}, {"bad", "报废单"}, {"chg", "转仓单"}, {"turn", "退料单"}, {"loan", "借出/借入"}, {"check", "仓库盘点单"}};
    for (const auto& [key, caption] : cases) {
        SCOPED_TRACE(key);
        QString shown;
        // Queued before the open call, because the form is modal and its title can only be noted
        // while it is up.
        modals.then<documents::DocumentForm>([&](documents::DocumentForm& f) { shown = f.windowTitle(); });
        EXPECT_TRUE(openers::open(QString::fromUtf8(key)));
        EXPECT_EQ(shown, QString::fromUtf8(caption) + QStringLiteral("--Zarvel进销存"));
        // Takes the key out of the registry again, so that the registration does not outlast its
        // case.
        openers::unregisterWindow(QString::fromUtf8(key));
    }
}

TEST_F(WarehouseTest, EachDocumentPrintsItsTitleHeaderAndLines)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The skip leaves the test before any document is entered, since the PDF can only be read back
    // with this tool.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    setStock("A001", "一号仓", 100);
    struct Case {
        const char* what;
        Make make;
        const char* title;
        const char* header;  // with the number
        QStringList columns;
        const char* menuItem;  // the print menu's item; null: 打印 prints at once
        bool opensAgain;       // the window's opening runs again when the preview closes
        bool credit;           // the footer credit text is printed
    };
    const std::vector<Case> cases = {
        {"requisition", maker(outform), "达成商行领料单", "领料单号：", {"商品名称", "商品规格", "数量", "均价", "金额"},
         nullptr, true, false},
        {"scrap", maker(badForm), "达成商行报废单", "报废单号：", {"商品名称", "规格/型号", "数量"}, nullptr, true, true},
        {"transfer", maker(chgform), "达成商行转仓单", "转仓单号：", {"商品代码", "商品名称", "数量"}, nullptr, true,
         false},
        {"return", maker(turnform), "退料单", "退料单号", {"商品名称", "商品规格", "数量", "单价", "金额"}, "打印(A4)",
         false, false},
        {"loan", maker(loanForm), "达成商行仓库借出单", "借出单号：", {"商品代码", "商品名称", "数量"}, nullptr, false,
         false},
        {"stocktake", maker(checkForm), "达成商行盘点盘赢单", "盘赢单号：", {"商品名称", "数量", "成本价", "金额"},
         nullptr, false, true},
    };
    const QString credit = grobalsForm->get_print_label();
    int printed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<documents::DocumentForm> w = c.make();
        w->show();
        fillStorableHeader(*w);
        enterLines(*w, {{"A001", 2}});
        // Read before the print, so that the page is held against the number the window showed for
        // this document.
        const QString number = w->CodeEdit->text();
        QString pdf;
        QStringList page;
        // Runs while the preview is open. A failed assertion leaves only this handler, not the
        // test; pdf then stays empty and the check after the print stops the test.
        modals.then([&](QDialog&) {
            ASSERT_NE(w->printing(), nullptr);
            page = w->printing()->pageTexts().value(0);
            pdf = path(QStringLiteral("w%1.pdf").arg(++printed));
            EXPECT_TRUE(w->printing()->writePdf(pdf));
        });
        // The choice must be waiting before the click, because the menu comes up during it. Only
        // the return document has one here.
        if (c.menuItem)
            modals.chooseMenuItem(QString::fromUtf8(c.menuItem));
        messages.clear();
        // Counted just before the click, so that showing the window and entering lines do not
        // count. The requisition must then stand one higher, the loan unchanged.
        const int opened = w->activations();
        w->printBitBtnClick();
        EXPECT_EQ(w->activations(), opened + (c.opensAgain ? 1 : 0));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        ASSERT_FALSE(pdf.isEmpty());
        QProcess p;
        p.start(pdftotext, {"-layout", pdf, "-"});
        p.waitForFinished(-1);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
        // The page is a list of printed texts, so header and number must form one whole entry,
        // while the PDF text is one string searched for parts.
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.header) + number)) << page.join('|').toStdString();
        EXPECT_EQ(page.contains(credit), c.credit) << page.join('|').toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("螺丝")));
        for (const QString& col : c.columns)
            EXPECT_TRUE(text.contains(col)) << col.toStdString();
        // The print stored the new document once.
        EXPECT_FALSE(w->okBitBtn->isEnabled());
    }
}

}  // namespace
}  // namespace warehouse_tests
