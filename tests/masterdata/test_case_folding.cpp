// Text typed exactly as stored (or in the other case), with letters outside
// a-z, is found by every search and picker and caught by every duplicate
// check, on both engines alike.
#include "support.h"

#include "masterdata/gfdm.h"
#include "masterdata/gfdm_add.h"
#include "masterdata/gfdm_cx.h"
#include "masterdata/gfdmsel.h"
#include "masterdata/name.h"
#include "masterdata/wzdm.h"
#include "masterdata/wzdm_cx.h"
#include "masterdata/wzdmsel3.h"
#include "masterdata/xfdm.h"
#include "masterdata/xfdm_add.h"
#include "masterdata/xfdm_cx.h"
#include "masterdata/xfdmsel.h"

#include <functional>
#include <memory>

namespace {

using masterdata_testing::MasterDataTest;

// Gives each searched table exactly one row, whose texts use full-width and Greek letters. One
// test types those texts into the search windows and pickers and expects the row back; the other
// types them into new records and expects the save to be refused. The single row matters to both:
// a hit can only be ｍ01, and a count above 1 means that a duplicate got through.
class CaseFoldingTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // The goods window needs an existing category to choose, so that a save there is not
        // refused for lack of one.
        insert(QStringLiteral("wzdml"), {QStringLiteral("code"), QStringLiteral("name")},
               {QStringLiteral("C00001"), QStringLiteral("五金")});
        // The Greek text goes into the bar code here and into the address for the partners below,
        // so the same typed texts fit both kinds of window.
        insert(QStringLiteral("wzdm"), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("txm_code")},
               {QStringLiteral("ｍ01"), QStringLiteral("螺丝ｍ３"), QStringLiteral("αβγ")});
        for (const QString& table : {QStringLiteral("gfdm"), QStringLiteral("xfdm")})
            insert(table, {QStringLiteral("code"), QStringLiteral("unitname"), QStringLiteral("address")},
                   {QStringLiteral("ｍ01"), QStringLiteral("螺丝ｍ３"), QStringLiteral("αβγ")});
        insert(QStringLiteral("name"), {QStringLiteral("code"), QStringLiteral("name")},
               {QStringLiteral("ｍ01"), QStringLiteral("αβγ")});
    }
};

// Creates the window without showing it; the caller shows it. As a plain function template it can
// be handed over by name, as in fresh<TgfdmselForm>.
template <class W>
std::unique_ptr<W> fresh()
{
    return std::make_unique<W>();
}

// The texts come in pairs: the code, the name and the Greek text, each in stored and in swapped
// case. A lower() that only knows a-z, as SQLite's built-in one does, leaves such pairs different.
// 丝Ｍ is also just a piece of 螺丝ｍ３, so it needs a partial match and case folding at once.
const QStringList kTyped{QStringLiteral("ｍ01"), QStringLiteral("Ｍ01"), QStringLiteral("螺丝ｍ３"), QStringLiteral("丝Ｍ"),
                         QStringLiteral("αβγ"), QStringLiteral("ΑΒΓ")};

TEST_F(CaseFoldingTest, SearchesAndPickersFindWhatIsTypedAsStored)
{
    // Each search: the text typed, then the code of the row it shows first
    // (empty when none).
    using Search = std::function<QString(const QString&)>;
    // Serves the supplier and the customer search alike, because both windows use the same member
    // names. The code is read from the edit box, which shows the first row found.
    auto partnerSearch = [](auto& w, const QString& text) {
        w.findEdit->setText(text);
        w.findBitBtnClick();
        return w.codeEdit->text();
    };
    // The pickers have no search button to press: setting the text alone filters the list. An
    // empty list is tested first because it has no current row to read a field from.
    auto partnerPicker = [](auto& w, const QString& text) {
        w.findEdit->setText(text);
        return w.list->isEmpty() ? QString() : w.list->field(QStringLiteral("code")).asString();
    };
    // Joins a way to open a window and a way to search it into one Search. The returned function
    // outlives this call, so it captures both by value. Every search opens a new window, and no
    // earlier text can influence the result.
    auto in = [](auto opened, auto how) -> Search {
        return [=](const QString& text) {
            auto w = opened();
            w->show();
            return how(*w, text);
        };
    };
    const std::pair<const char*, Search> searches[] = {
        {"商品查询", in(fresh<TWzdm_cxform>,
                    [](TWzdm_cxform& w, const QString& text) {
                        w.findEdit->setText(text);
                        w.findBitBtnClick();
                        return w.wzdmEdit->text();
                    })},
        {"商品选择", in(fresh<TwzdmselForm3>,
                    [](TwzdmselForm3& w, const QString& text) {
                        w.findEdit->setText(text);
                        // Insisting on exactly one result keeps an unfiltered or wrongly filtered
                        // list from passing. Column 1 of the grid holds the code.
                        return w.resultSize() == 1 ? w.StringGrid1->text(0, 1) : QString();
                    })},
        {"供货单位查询", in(fresh<Tgfdm_cxForm>, partnerSearch)},
        {"客户查询", in(fresh<Txfdm_cxForm>, partnerSearch)},
        {"供货单位选择", in(fresh<TgfdmselForm>, partnerPicker)},
        {"客户选择", in(fresh<TxfdmselForm>, partnerPicker)},
    };
    // Six windows times six texts make 36 searches. The expectation does not stop the loop, so one
    // run reports every failing combination.
    for (const auto& [window, search] : searches)
        for (const QString& text : kTyped)
            EXPECT_EQ(search(text), QStringLiteral("ｍ01")) << window << " " << text.toStdString();
}

TEST_F(CaseFoldingTest, DuplicateChecksCatchWhatIsTypedAsStored)
{
    // Each check: fills a new row with the code and the name, presses 存盘;
    // the table and the column the name goes to.
    using Check = std::function<bool(const QString& code, const QString& name)>;
    // The add button comes first, since without it the typed values would overwrite the record the
    // window opened on.
    auto partnerMaster = [](auto& w, const QString& code, const QString& name) {
        w.addBitBtnClick();
        w.codeEdit->setText(code);
        w.unitnameEdit->setText(name);
        return w.saveBitBtnClick();
    };
    // The quick-add windows open ready for a new record, so nothing has to be pressed before
    // typing.
    auto quickAdd = [](auto& w, const QString& code, const QString& name) {
        w.codeEdit->setText(code);
        w.unitnameEdit->setText(name);
        return w.saveBitBtnClick();
    };
    // save returns what the window's save button handler returned, so false means refused. table
    // is where the row count is checked afterwards.
    struct Window {
        const char* what;
        const char* table;
        Check save;
        QStringList names;  // typed where the name goes: stored ones
    };
    const QStringList storedNames{QStringLiteral("螺丝ｍ３"), QStringLiteral("螺丝Ｍ３")};
    const Window windows[] = {
        {"供货单位", "gfdm", [&](auto code, auto name) { TgfdmForm w; w.show(); return partnerMaster(w, code, name); },
         storedNames},
        {"客户", "xfdm", [&](auto code, auto name) { TxfdmForm w; w.show(); return partnerMaster(w, code, name); },
         storedNames},
        {"供货单位快速增加", "gfdm", [&](auto code, auto name) { Tgfdm_addForm w; w.show(); return quickAdd(w, code, name); },
         storedNames},
        {"客户快速增加", "xfdm", [&](auto code, auto name) { Txfdm_addForm w; w.show(); return quickAdd(w, code, name); },
         storedNames},
        {"员工", "name",
         [](auto code, auto name) {
             TNameForm w;
             w.show();
             w.addBitBtnClick();
             w.codeEdit->setText(code);
             w.nameEdit->setText(name);
             // Sex and department are required for an employee. With both filled in, only the code
             // or the name can be the reason for a refusal.
             w.sexBox->setText(QStringLiteral("男"));
             w.departmentBox->setText(QStringLiteral("销售部"));
             return w.saveBitBtnClick();
         },
         {QStringLiteral("αβγ"), QStringLiteral("ΑΒΓ")}},
        {"商品资料 条形码", "wzdm",
         [](auto code, auto name) {
             TWzdmform w;
             w.show();
             w.addBitBtnClick();
             // The category is the one stored in SetUp, and the article name is a fixed new one.
             // The text passed as name goes into the bar code instead, which makes that the value
             // under test.
             w.wzdmlBox->setText(QStringLiteral("五金"));
             w.wzdmEdit->setText(code);
             w.wzmcEdit->setText(QStringLiteral("新品"));
             w.txm_codeedit->setText(name);
             return w.saveBitBtnClick();
         },
         {QStringLiteral("αβγ"), QStringLiteral("ΑΒΓ")}},
    };
    for (const Window& w : windows) {
        const QString table = QString::fromLatin1(w.table);
        // A stored code (the name new), then a stored name (the code new).
        QList<std::pair<QString, QString>> typed;
        for (const QString& code : {QStringLiteral("ｍ01"), QStringLiteral("Ｍ01")})
            typed << std::pair{code, QStringLiteral("新名")};
        for (const QString& name : w.names)
            typed << std::pair{QStringLiteral("新1"), name};
        for (const auto& [code, name] : typed) {
            SCOPED_TRACE((QString::fromUtf8(w.what) + QLatin1Char(' ') + code + QLatin1Char(' ') + name).toStdString());
            messages.clear();
            // A refusal has to return false, tell the user something and leave the table with its
            // one row. The message text is left open because it differs between windows.
            EXPECT_FALSE(w.save(code, name));
            EXPECT_FALSE(messages.texts().isEmpty());
            EXPECT_EQ(column(QStringLiteral("select count(*) from ") + table), QStringList{QStringLiteral("1")});
        }
    }
}

}  // namespace
