// The master-data windows open from the main window's openers and from the
// base-data check.
#include "support.h"

#include "shell/menu_k7.h"
#include "shell/openers.h"

#include <QAction>
#include <QSettings>

namespace {

using masterdata_testing::MasterDataTest;

// Opens the master-data windows by three routes: by key through openers::open, by menu item on the
// main window, and through base_writed with its openListWindow callback. The fixture's modals
// record the class name of each dialog in the order of opening, and messages holds the texts
// shown. The tests compare the whole list of names, so a window that is missing, extra or out of
// turn fails them.
class OpenersTest : public MasterDataTest {};

TEST_F(OpenersTest, EachListOpensItsWindowUnderItsKey)
{
    // The captions: the categories, departments and warehouses add "-" and
    // the program title (itself beginning with a dash); the others stay.
    const struct {
        const char* key;
        const char* cls;
        const char* caption;
    } windows[] = {
        {"units", "TunitsForm", "计量单位"},
        {"color", "TcolorForm", "色号"},
        {"region", "TregionForm", "地区 "},
        {"wzdml", "TwzdmlForm", "商品类别--Zarvel进销存"},
        {"mycompany", "TmycompanyForm", "公司信息"},
        {"department", "TdepartmentForm", "部门资料--Zarvel进销存"},
        {"ck", "TckForm", "仓库资料--Zarvel进销存"},
        {"sfk", "TsfkForm", "收付款方式"},
        {"rmb", "TrmbForm", "币种汇率"},
        {"base", "TbaseForm", "选择项目"},
        {"wzdm", "TWzdmform", "商品名称  "},
        {"gfdm", "TgfdmForm", "供应商资料"},
        {"xfdm", "TxfdmForm", "客户资料"},
        {"name", "TNameForm", "员工资料"},
        {"bom", "TBOMForm", "产品BOM表"},
    };
    QStringList expected;
    for (const auto& w : windows) {
        QString shown;
        // The handler must be queued before open(), because the dialog runs and closes inside that
        // call. A window that never appears leaves shown empty, which fails the caption check for
        // its key.
        modals.then([&shown](QDialog& d) { shown = d.windowTitle(); });
        EXPECT_TRUE(openers::open(QString::fromLatin1(w.key))) << w.key;
        EXPECT_EQ(shown, QString::fromUtf8(w.caption)) << w.key;
        expected << QString::fromLatin1(w.cls);
    }
    EXPECT_EQ(modals.opened(), expected);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OpenersTest, MainWindowEnablesAndOpensEveryMasterDataItem)
{
    // sync() puts the value on disk before the main window is built; the QSettings object is still
    // alive then, so the write could otherwise be pending.
    QSettings ini(path(QStringLiteral("storeman.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("backup/root"), path(QStringLiteral("backups")));
    ini.sync();
    Tmenu_k7Form w;
    w.show();
    for (const char* item : {"计量单位", "本单位资料", "部门资料", "颜色资料", "地区资料", "仓库资料", "商品类别", "商品资料",
                             "供应商资料", "客户资料", "员工资料", "收付款方式", "币种汇率", "数据选择", "产品BOM表"}) {
        QAction* a = w.menuItem(QString::fromUtf8(item));
        // Stops the test here, since the next line uses the pointer.
        ASSERT_NE(a, nullptr) << item;
        EXPECT_TRUE(a->isEnabled()) << item;
    }
    w.menuItem(QStringLiteral("颜色资料"))->trigger();
    w.menuItem(QStringLiteral("产品BOM表"))->trigger();
    EXPECT_EQ(modals.opened(), (QStringList{QStringLiteral("TcolorForm"), QStringLiteral("TBOMForm")}));
    w.hide();
}

TEST_F(OpenersTest, BaseDataCheckOpensTheRealListWindows)
{
    grobalsForm->openListWindow = [](const QString& key) { return openers::show(key); };
    // The check does not stop at the first empty list: one call opens 14 windows. Of the 15 keys
    // tested above, only the BOM is not asked for.
    EXPECT_FALSE(grobalsForm->base_writed());
    EXPECT_EQ(messages.texts().first(), QStringLiteral("计量单位未输入,请输入数据"));
    // Every list of a fresh catalog is empty, the company's included.
    EXPECT_EQ(modals.opened(),
              (QStringList{QStringLiteral("TunitsForm"), QStringLiteral("TcolorForm"), QStringLiteral("TmycompanyForm"),
                           QStringLiteral("TdepartmentForm"), QStringLiteral("TregionForm"), QStringLiteral("TckForm"),
                           QStringLiteral("TwzdmlForm"), QStringLiteral("TWzdmform"), QStringLiteral("TgfdmForm"),
                           QStringLiteral("TxfdmForm"), QStringLiteral("TNameForm"), QStringLiteral("TsfkForm"),
                           QStringLiteral("TrmbForm"), QStringLiteral("TbaseForm")}));
}

}  // namespace
