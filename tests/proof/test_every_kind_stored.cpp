// What a stored document of each kind produced, against every path that
// deletes it and against the stock rebuild: a deletion leaves the catalog
// as it was before the save (the tool adds only its log row), and the
// rebuild finds the running stock the saves left.
#include "proof_fixture.h"

#include "documents/save.h"
#include "maintenance/delete_code.h"
#include "maintenance/kc_name_all.h"

#include "platform/ui/controls.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using proof_tests::ProofTest;

const QDate kDay(2025, 3, 3);
const QString kOrder = QStringLiteral("DD-0001");

using proof::StoredKind;

class EveryKindStored : public ProofTest {
protected:
    void SetUp() override
    {
        ProofTest::SetUp();
        ASSERT_TRUE(proof::seedOpeningStock(conn(), kDay.addDays(-1), 40));
        // An order the order receipt completes; its status is set by nobody yet.
        insert("buy1_name", {"code", "date1", "status"}, {kOrder, kDay.addDays(-1), ""});
        insert("buy1_all", {"code", "wz_code", "wz_num"}, {kOrder, "P001", 3});
        insert("buy1_all", {"code", "wz_code", "wz_num"}, {kOrder, "P002", 2});
    }

    // One document of the kind through the save steps its window runs.
    void store(const documents::Kind& kind, const QString& number)
    {
        ASSERT_TRUE(proof::storeDocument(conn(), kind, number, kDay, kOrder, {{"P001", 3}, {"P002", 2}})) << number.toStdString();
    }
    QStringList toolDelete(const QString& kindName, const QString& number)
    {
        messages.clear();
        Tdelete_codeForm w;
        w.show();
        w.functionBox->setText(kindName);
        w.codeEdit->setText(number);
        w.remarksEdit->setText(QStringLiteral("录错"));
        w.okBitBtn->click();
        return messages.texts();
    }
    QStringList stockRows()
    {
        return column(QStringLiteral("select code1 || '@' || store || '=' || cast(num as text) from kc_name_all "
                                     "order by code1, store"));
    }
};

// 删除本单 (where the kind deletes a stored document at all) and the
// maintenance tool take back all the save produced: stock, a receipt, an
// order's delivery mark.
TEST_F(EveryKindStored, EveryDeletionTakesWhatTheSaveProduced)
{
    int n = 0;
    for (const StoredKind& k : proof::storedKinds()) {
        for (const bool tool : {false, true}) {
            if (!tool && k.kind->deletion != documents::Deletion::GivesStockBack)
                continue;
            SCOPED_TRACE(std::string(k.what) + (tool ? " / maintenance tool" : " / 删除本单"));
            const QString number = QStringLiteral("KD-%1").arg(++n, 4, 10, QLatin1Char('0'));
            const proof::Checksums before = proof::checksums(conn());
            store(*k.kind, number);
            ASSERT_FALSE(proof::changedTables(before, proof::checksums(conn())).isEmpty());
            if (tool) {
                EXPECT_EQ(toolDelete(QString::fromUtf8(k.toolName), number),
                          (QStringList{QStringLiteral("确定要删除吗?"), QStringLiteral("已经删除此单")}));
            } else {
                EXPECT_TRUE(documents::remove(conn(), *k.kind, number));
            }
            EXPECT_EQ(proof::changedTables(before, proof::checksums(conn())),
                      tool ? QStringList{QStringLiteral("delete_mx")} : QStringList());
        }
    }
}

// The rebuild counts every kind's lines as its save moved the stock.
TEST_F(EveryKindStored, TheRebuildFindsTheStockEveryKindsSaveLeft)
{
    int n = 0;
    for (const StoredKind& k : proof::storedKinds())
        store(*k.kind, QStringLiteral("KR-%1").arg(++n, 4, 10, QLatin1Char('0')));
    const QStringList saved = stockRows();
    EXPECT_EQ(maintenance::rebuildRunningStock(conn()), maintenance::Rebuild::Done);
    EXPECT_EQ(stockRows(), saved);
    EXPECT_EQ(proof::stockDifferences(conn()), 0);
}

}  // namespace
