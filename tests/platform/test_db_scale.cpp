// Datasets that cost what they show, the row rules of the editing grids,
// the save unit, and values as the original server took them.
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "support/fixture.h"

#include <cmath>

using namespace db;
using testing_support::CatalogTest;

namespace {

class DbScale : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        createTable(QStringLiteral("lines"), {{QStringLiteral("code"), ColumnType::Text},
                                              {QStringLiteral("num"), ColumnType::Float}});
    }
    // n rows "L0000".."L<n-1>" with num = their number, in one transaction.
    void fill(int n)
    {
        Transaction tx(conn());
        for (int i = 0; i < n; ++i)
            conn().exec(QStringLiteral("insert into lines(code,num) values(?,?)"),
                        {QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')), double(i)});
        tx.commit();
    }
    int stored(const QString& where = QStringLiteral("1=1"))
    {
        return conn().scalar(QStringLiteral("select count(*) from lines where ") + where).toInt();
    }
};

TEST_F(DbScale, ATableReadsOnlyWhatIsVisitedAndStillWalksEveryRowInOrder)
{
    fill(2500);
    Table t(nullptr, QStringLiteral("lines"));
    t.open();
    EXPECT_LE(t.rowsFetched(), 100);
    t.last();
    EXPECT_EQ(t.field(QStringLiteral("code")).asString(), QStringLiteral("L2499"));
    EXPECT_TRUE(t.eof());
    EXPECT_LE(t.rowsFetched(), 200);
    EXPECT_EQ(t.recNo(), 2500);
    EXPECT_EQ(t.recordCount(), 2500);

    // Backwards from the end, then forwards from the start: every row once.
    int seen = 0;
    for (; !t.bof(); t.prior())
        ++seen;
    EXPECT_EQ(seen, 2500);
    EXPECT_EQ(t.field(QStringLiteral("code")).asString(), QStringLiteral("L0000"));
    double sum = 0;
    for (int row = 0; row < t.recordCount(); ++row)
        sum += t.valueAt(row, QStringLiteral("num")).asDouble();
    EXPECT_EQ(sum, 2499.0 * 2500 / 2);

    // A far jump moves the window; the neighbours follow.
    t.moveTo(1700);
    EXPECT_EQ(t.field(QStringLiteral("code")).asString(), QStringLiteral("L1700"));
    t.prior();
    EXPECT_EQ(t.field(QStringLiteral("code")).asString(), QStringLiteral("L1699"));
    EXPECT_EQ(t.valueAt(12, QStringLiteral("code")).asString(), QStringLiteral("L0012"));
    EXPECT_EQ(t.currentIndex(), 1699);
}

TEST_F(DbScale, LocateIsOneStatementAndFindsALowerCaseKeyFarAway)
{
    fill(3000);
    Table t(nullptr, QStringLiteral("lines"));
    t.open();
    const qint64 before = t.rowsFetched();
    ASSERT_TRUE(t.locate(QStringLiteral("code"), QStringLiteral("l2750")));
    EXPECT_EQ(t.field(QStringLiteral("num")).asDouble(), 2750.0);
    EXPECT_EQ(t.recNo(), 2751);
    EXPECT_LE(t.rowsFetched() - before, 200);  // a page around it, not the table
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("code")).asString(), QStringLiteral("L2751"));
    EXPECT_TRUE(t.locate(QStringLiteral("code"), QStringLiteral("l29"), {true, true}));
    EXPECT_EQ(t.field(QStringLiteral("code")).asString(), QStringLiteral("L2900"));
    EXPECT_FALSE(t.locate(QStringLiteral("code"), QStringLiteral("L99999")));
    // Pattern characters in a partial key are plain text.
    EXPECT_FALSE(t.locate(QStringLiteral("code"), QStringLiteral("L_9"), {true, true}));
    EXPECT_FALSE(t.locate(QStringLiteral("code"), QStringLiteral("%"), {true, true}));
}

TEST_F(DbScale, EditsInsertsAndDeletesFarFromTheStartLandOnTheirRows)
{
    fill(450);
    Table t(nullptr, QStringLiteral("lines"));
    t.open();
    ASSERT_TRUE(t.locate(QStringLiteral("code"), QStringLiteral("L0400")));
    t.setField(QStringLiteral("num"), -1.0);
    t.next();  // posts
    t.remove();
    EXPECT_EQ(t.field(QStringLiteral("code")).asString(), QStringLiteral("L0402"));
    t.append();
    t.setField(QStringLiteral("code"), QStringLiteral("NEW"));
    t.post();
    EXPECT_EQ(t.recordCount(), 450);
    EXPECT_EQ(t.recNo(), 450);
    EXPECT_EQ(stored(QStringLiteral("code='L0400' and num=-1")), 1);
    EXPECT_EQ(stored(QStringLiteral("code='L0401'")), 0);
    t.refresh();
    EXPECT_EQ(t.field(QStringLiteral("code")).asString(), QStringLiteral("NEW"));
}

// A new row the user leaves without typing is dropped, however it is left.
TEST_F(DbScale, ABlankNewRowIsNeverStored)
{
    fill(3);
    const std::vector<std::function<void(Table&)>> leave = {
        [](Table& t) { t.prior(); },
        [](Table& t) { t.first(); },
        [](Table& t) { t.refresh(); },
        [](Table& t) { t.close(); },
        [](Table& t) { t.append(); t.prior(); },
    };
    for (const auto& how : leave) {
        Table t(nullptr, QStringLiteral("lines"));
        t.open();
        t.append();
        ASSERT_TRUE(t.blankNewRow());
        how(t);
        EXPECT_EQ(stored(), 3);
    }
    // Once something is typed, moving off stores it.
    Table t(nullptr, QStringLiteral("lines"));
    t.open();
    t.append();
    t.setField(QStringLiteral("code"), QStringLiteral("typed"));
    t.first();
    EXPECT_EQ(stored(QStringLiteral("code='typed'")), 1);
}

TEST_F(DbScale, AChangeHandlerThatRewritesByStatementKeepsTheRowPosition)
{
    fill(250);
    Table t(nullptr, QStringLiteral("lines"));
    t.open();
    t.onFieldChange(QStringLiteral("num"), [this](Table& self) {
        // As the document grids do: write the line by statement, re-bind.
        conn().exec(QStringLiteral("update lines set num=? where code=?"),
                    {self.field(QStringLiteral("num")).asDouble() * 2, self.field(QStringLiteral("code")).asString()});
        self.discardEditsAndReopen();
    });
    t.moveTo(180);
    t.setField(QStringLiteral("num"), 5.0);
    EXPECT_FALSE(t.editing());
    EXPECT_EQ(t.currentIndex(), 180);
    EXPECT_EQ(t.field(QStringLiteral("code")).asString(), QStringLiteral("L0180"));
    EXPECT_EQ(t.field(QStringLiteral("num")).asDouble(), 10.0);
    t.next();
    EXPECT_EQ(stored(QStringLiteral("num=10")), 2);  // L0010 and the edited one, nothing posted over it
}

// A header, its lines and a stock change: a failure at any step leaves none
// of them, including a failure a helper caught and reported as false.
TEST_F(DbScale, ASaveUnitFailingAtAnyStepStoresNothing)
{
    createTable(QStringLiteral("head"), {{QStringLiteral("code"), ColumnType::Text}});
    createTable(QStringLiteral("stock"), {{QStringLiteral("code1"), ColumnType::Text},
                                          {QStringLiteral("num"), ColumnType::Float}});
    conn().exec(QStringLiteral("insert into stock(code1,num) values('A',10)"));
    const QStringList steps{"head", "line1", "line2", "stock", "after"};
    for (int failAt = 0; failAt <= steps.size(); ++failAt) {
        SaveUnit unit(conn());
        auto step = [&](int k, const QString& sql, const QVariantList& v) {
            if (k == failAt) {
                // A helper's way: its error caught and turned into a result.
                try {
                    conn().exec(QStringLiteral("insert into no_such_table values(1)"));
                } catch (const Error&) {
                }
            }
            conn().exec(sql, v);
        };
        try {
            step(0, QStringLiteral("insert into head(code) values(?)"), {QStringLiteral("D1")});
            step(1, QStringLiteral("insert into lines(code,num) values(?,?)"), {QStringLiteral("A"), 2.0});
            step(2, QStringLiteral("insert into lines(code,num) values(?,?)"), {QStringLiteral("A"), 3.0});
            step(3, QStringLiteral("update stock set num=num+? where code1=?"), {5.0, QStringLiteral("A")});
            step(4, QStringLiteral("select 1"), {});
        } catch (const Error&) {
            // Statements after a failure inside the unit are refused.
            EXPECT_TRUE(unit.failed());
        }
        const bool landed = unit.commit();
        EXPECT_EQ(landed, failAt == steps.size()) << failAt;
        EXPECT_EQ(conn().transactionDepth(), 0);
        const double stock = conn().scalar(QStringLiteral("select num from stock where code1='A'")).toDouble();
        if (!landed) {
            EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from head")).toInt(), 0) << failAt;
            EXPECT_EQ(stored(), 0) << failAt;
            EXPECT_EQ(stock, 10.0) << failAt;
        } else {
            EXPECT_EQ(stored(), 2);
            EXPECT_EQ(stock, 15.0);
        }
    }
}

TEST_F(DbScale, ValuesThatAreNoFiniteNumberOrHoldANulAreRefused)
{
    Table t(nullptr, QStringLiteral("lines"));
    t.open();
    for (const char* text : {"nan", "inf", "-inf", "1e309", "NaN"}) {
        EXPECT_THROW(conn().exec(QStringLiteral("insert into lines(code,num) values('x',?)"), {std::nan("")}), Error);
        EXPECT_THROW(conn().coerce(QStringLiteral("lines"), QStringLiteral("num"), QString::fromLatin1(text)), Error)
            << text;
    }
    EXPECT_THROW(conn().exec(QStringLiteral("insert into lines(code,num) values(?,1)"),
                             {QStringLiteral("a") + QChar(0) + QStringLiteral("b")}),
                 Error);
    EXPECT_EQ(stored(), 0);
    // A null text is stored and found as the empty text.
    conn().exec(QStringLiteral("insert into lines(code,num) values(?,1)"), {QString()});
    EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from lines where code=?"), {QStringLiteral("")}).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("select count(*) from lines where code=?"), {QString()}).toInt(), 1);
    // A backslash in a LIKE pattern is an ordinary character.
    conn().exec(QStringLiteral("insert into lines(code,num) values(?,2)"), {QStringLiteral("a\\b%")});
    EXPECT_EQ(conn().scalar(QStringLiteral("select num from lines where code like ?"), {QStringLiteral("a\\b%")}).toInt(),
              2);
    EXPECT_EQ(conn().scalar(QStringLiteral("select num from lines where code like 'a\\b_'")).toInt(), 2);
}

}  // namespace

