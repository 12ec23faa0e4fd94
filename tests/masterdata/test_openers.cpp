// The master-data windows open from the main window's openers and from the
// base-data check.
#include "support.h"

#include "shell/menu_k7.h"
#include "shell/openers.h"

#include <QAction>
#include <QSettings>

namespace {

using masterdata_testing::MasterDataTest;

class OpenersTest : public MasterDataTest {};

TEST_F(OpenersTest, EachListOpensItsWindowUnderItsKey)
{
    const std::pair<const char*, const char*> windows[] = {
        {"units", "TunitsForm"}, {"color", "TcolorForm"},         {"region", "TregionForm"},
        {"wzdml", "TwzdmlForm"}, {"mycompany", "TmycompanyForm"}, {"department", "TdepartmentForm"},
        {"ck", "TckForm"},       {"sfk", "TsfkForm"},             {"rmb", "TrmbForm"},
        {"base", "TbaseForm"},   {"wzdm", "TWzdmform"},           {"gfdm", "TgfdmForm"},
        {"xfdm", "TxfdmForm"},   {"name", "TNameForm"},           {"bom", "TBOMForm"},
    };
    QStringList expected;
    for (const auto& [key, cls] : windows) {
        EXPECT_TRUE(openers::open(QString::fromLatin1(key))) << key;
        expected << QString::fromLatin1(cls);
    }
    EXPECT_EQ(modals.opened(), expected);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OpenersTest, MainWindowEnablesAndOpensEveryMasterDataItem)
{
    QSettings ini(path(QStringLiteral("storeman.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("backup/root"), path(QStringLiteral("backups")));
    ini.sync();
    Tmenu_k7Form w;
    w.show();
    for (const char* item : {"计量单位", "本单位资料", "部门资料", "颜色资料", "地区资料", "仓库资料", "商品类别", "商品资料",
                             "供应商资料", "客户资料", "员工资料", "收付款方式", "币种汇率", "数据选择", "产品BOM表"}) {
        QAction* a = w.menuItem(QString::fromUtf8(item));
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
