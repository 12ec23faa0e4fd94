// The master-data windows open from the main window's openers and from the
// base-data check.
#include "support.h"

#include "shell/openers.h"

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
