// Every document window entered and finished by keyboard alone: keys sent
// to the widget that has the focus, the grid and the stored rows read after
// each step.
#include "warehouse_fixture.h"

#include "purchasing/buy1.h"
#include "purchasing/in.h"
#include "purchasing/in_gy.h"
#include "purchasing/togf.h"
#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"
#include "warehouse/bad.h"
#include "warehouse/check.h"
#include "warehouse/chg.h"
#include "warehouse/loan.h"
#include "warehouse/out.h"
#include "warehouse/turn.h"

#include "documents/linedialog.h"
#include "platform/db/connection.h"
#include "platform/ui/controls.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QLineEdit>

namespace warehouse_tests {
namespace {

using testing_support::press;
using testing_support::pressUntil;
using testing_support::type;

template <class W>
std::unique_ptr<documents::DocumentForm> make()
{
    return std::make_unique<W>();
}

// Each window with a grid, and the grid column its quantity is typed into.
const struct {
    const char* kind;
    std::unique_ptr<documents::DocumentForm> (*make)();
    const char* quantity;
} kWindows[] = {
    {"stock-in", &make<TinForm>, "wz_num"},
    {"order-based stock-in", &make<Tin_gyForm>, "wz_num"},
    {"purchase order", &make<Tbuy1Form>, "wz_num"},
    {"return to supplier", &make<TtogfForm>, "wz_num"},
    {"sale", &make<TshowForm>, "wz_num"},
    {"cash sale", &make<Tshow_xkForm>, "wz_num"},
    {"sales order", &make<TreshowForm>, "wz_num"},
    {"customer return", &make<TtoxfForm>, "wz_num"},
    {"weighed sale", &make<Tshow_tieForm>, "jz_num"},
    {"requisition", &make<Toutform>, "wz_num"},
    {"scrap", &make<TbadForm>, "wz_num"},
    {"transfer", &make<Tchgform>, "wz_num"},
    {"material return", &make<Tturnform>, "wz_num"},
    {"loan", &make<TloanForm>, "wz_num"},
    {"stocktake", &make<TcheckForm>, "wz_num"},
};

class KeyboardEntryTest : public WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        insert("gfdm", {"code", "unitname"}, {"G01", "东方供货"});
        insert("xfdm", {"code", "unitname"}, {"K01", "西城客户"});
    }

    void resetStock()
    {
        conn().exec("delete from kc_name_all");
        setStock("A001", "一号仓", 10);
        setStock("A002", "一号仓", 10);
    }
    // A new document of the window, its header filled, shown and active,
    // the focus on its grid.
    std::unique_ptr<documents::DocumentForm> open(std::unique_ptr<documents::DocumentForm> (*make)())
    {
        std::unique_ptr<documents::DocumentForm> w = make();
        testing_support::activate(*w);
        w->appendBitBtnClick();
        fillStorableHeader(*w);
        const documents::Kind& k = w->kind();
        if (!k.partnerTable.isEmpty())
            w->partnerEdit->setText(k.partnerTable == QLatin1String("xfdm") ? QStringLiteral("西城客户")
                                                                             : QStringLiteral("东方供货"));
        // Whatever else the kind's header asks for.
        for (ui::ComboBox* b : w->findChildren<ui::ComboBox*>())
            if (b != w->orderBox && b->text().isEmpty())
                b->setText(QStringLiteral("1"));
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            QWidget* owner = e->parentWidget();
            if (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner) || owner == w->DBGrid1 ||
                w->DBGrid1->isAncestorOf(e))
                continue;
            // A stock-in number typed into the transfer imports that document.
            if (e != w->CodeEdit && e != w->txm_codeEdit && e != w->All_MoneyEdit && e->text().isEmpty() &&
                !e->isReadOnly() && e->objectName() != QLatin1String("in_codeEdit"))
                e->setText(QStringLiteral("1"));
        }
        // The header is filled (a transfer empties its person box when the
        // focus enters it): the keys start at the grid.
        w->DBGrid1->setFocus();
        return w;
    }
    static bool focused(const QWidget* w) { return QApplication::focusWidget() == w; }
    static bool inGrid(const documents::DocumentForm& w)
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w.DBGrid1 || w.DBGrid1->isAncestorOf(f));
    }
    // Tab on (Shift+Tab back), with Ctrl past the grid, until the control
    // has the focus.
    bool reach(documents::DocumentForm& w, const QWidget* control, bool back = false)
    {
        const Qt::KeyboardModifiers way = back ? Qt::ShiftModifier : Qt::NoModifier;
        for (int i = 0; i < 80 && !focused(control); ++i)
            press(Qt::Key_Tab, inGrid(w) ? way | Qt::ControlModifier : way);
        return focused(control);
    }
    // The grid with a line to type into: an empty grid first gets a blank
    // line from 增加商品, reached and pressed by keys.
    bool intoGrid(documents::DocumentForm& w)
    {
        if (!pressUntil(Qt::Key_Tab, Qt::NoModifier, [&] { return focused(w.DBGrid1); }))
            return false;
        if (w.DBGrid1->model()->rowCount() > 0)
            return true;
        if (!reach(w, w.addBitBtn))
            return false;
        press(Qt::Key_Space);
        return pressUntil(Qt::Key_Tab, Qt::ShiftModifier, [&] { return focused(w.DBGrid1); }) &&
               w.DBGrid1->model()->rowCount() == 1;
    }
    // Right, or else Left, until the cursor is in the column.
    bool toColumn(documents::DocumentForm& w, const QString& field)
    {
        auto there = [&] { return w.DBGrid1->currentField().compare(field, Qt::CaseInsensitive) == 0; };
        return pressUntil(Qt::Key_Right, Qt::NoModifier, there, 20) ||
               pressUntil(Qt::Key_Left, Qt::NoModifier, there, 20);
    }
    // 存盘 reached by keys and pressed with Space.
    bool saveByKeys(documents::DocumentForm& w, bool back = false)
    {
        if (!reach(w, w.okBitBtn, back))
            return false;
        messages.clear();
        press(Qt::Key_Space);
        return true;
    }
    QString work(const QString& sql, const documents::DocumentForm& w)
    {
        return column(sql.arg(w.workTable())).join(QLatin1Char('|'));
    }
    // Lines as "article x quantity", in table order.
    QStringList linesOf(const QString& table, const QString& where)
    {
        const QString sql = QStringLiteral("select %1 from %2 where %3 order by _rid");
        const QStringList codes = column(sql.arg(QStringLiteral("wz_code"), table, where));
        const QStringList quantities = column(sql.arg(QStringLiteral("wz_num"), table, where));
        QStringList out;
        for (int i = 0; i < codes.size(); ++i)
            out << codes[i] + QStringLiteral(" x ") + quantities.value(i);
        return out;
    }
    QStringList storedLines(const documents::DocumentForm& w, const QString& number)
    {
        return linesOf(w.kind().lineTable, QStringLiteral("code='%1'").arg(number));
    }
    // The stock the stored line moved (from 10 in 一号仓): a transfer takes
    // it to 二号仓, the other kinds add or take as their sign says.
    void expectMoved(const documents::DocumentForm& w, const QString& code, double quantity)
    {
        if (qobject_cast<const Tchgform*>(&w)) {
            EXPECT_DOUBLE_EQ(stock(code), 10 - quantity);
            EXPECT_DOUBLE_EQ(stock(code, QStringLiteral("二号仓")), quantity);
            return;
        }
        EXPECT_DOUBLE_EQ(stock(code), 10 + quantity * w.kind().stockSign);
    }
    bool priced(const documents::DocumentForm& w) const
    {
        const int c = w.DBGrid1->datasetModel()->columnOf(QStringLiteral("wz_price"));
        return c >= 0 && (w.DBGrid1->model()->index(0, c).flags() & Qt::ItemIsEditable);
    }
};

// A code typed into the grid's code cell and Enter (or Tab): the line is
// filled and the grid keeps the focus, the cursor on the line (or on the
// blank row the kind appends); the arrows reach 数量 and 单价 of the line,
// the values typed there are the line's, and 存盘, reached by Ctrl+Tab,
// stores the line with its stock.
TEST_F(KeyboardEntryTest, ACodeTypedIntoTheGridThenItsQuantityAndPriceAreStored)
{
    for (const auto& c : kWindows) {
        for (const Qt::Key commit : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(c.kind) + (commit == Qt::Key_Tab ? ", Tab" : ", Enter"));
            resetStock();
            messages.clear();
            std::unique_ptr<documents::DocumentForm> w = open(c.make);
            const documents::Kind& k = w->kind();
            // Its lines come only from an order or a file.
            if (w->addBitBtn->isHidden())
                continue;
            ASSERT_TRUE(intoGrid(*w));
            press(Qt::Key_Home);
            ASSERT_EQ(w->DBGrid1->currentField().toLower(), QStringLiteral("wz_code"));
            type(QStringLiteral("A001"));
            press(commit);
            // A kind whose typed code is stored alone leaves the name empty.
            const bool fills = k.typedCodeFills;
            EXPECT_EQ(work(QStringLiteral("select coalesce(wz_name,'') from %1 where wz_code='A001'"), *w),
                      fills ? QStringLiteral("螺丝") : QString());
            ASSERT_TRUE(inGrid(*w)) << "focus on " << QApplication::focusWidget()->metaObject()->className();
            const bool newRow = *k.typedCode == documents::TypedCode::NewRow;
            EXPECT_EQ(w->lines->field(QStringLiteral("wz_code")).asString(), newRow ? QString() : QStringLiteral("A001"));
            if (newRow)
                press(Qt::Key_Up);
            ASSERT_EQ(w->lines->field(QStringLiteral("wz_code")).asString(), QStringLiteral("A001"));

            const QString quantity = QString::fromLatin1(c.quantity);
            ASSERT_TRUE(toColumn(*w, quantity));
            type(QStringLiteral("3"));
            press(Qt::Key_Return);
            EXPECT_EQ(work(QStringLiteral("select %2 from %1 where wz_code='A001'").replace("%2", quantity), *w),
                      QStringLiteral("3"));
            ASSERT_TRUE(inGrid(*w));
            const bool price = priced(*w);
            if (price) {
                ASSERT_TRUE(toColumn(*w, QStringLiteral("wz_price")));
                type(QStringLiteral("2"));
                press(Qt::Key_Return);
                EXPECT_EQ(work(QStringLiteral("select wz_price from %1 where wz_code='A001'"), *w), QStringLiteral("2"));
                ASSERT_TRUE(inGrid(*w));
            }
            EXPECT_EQ(messages.texts(), QStringList());

            const QString number = w->CodeEdit->text();
            ASSERT_TRUE(saveByKeys(*w));
            if (!fills) {
                EXPECT_EQ(storedLines(*w, number), QStringList()) << "a line without a name is refused";
                continue;
            }
            EXPECT_EQ(storedLines(*w, number), QStringList{"A001 x 3"}) << messages.texts().join('|').toStdString();
            if (price) {
                EXPECT_EQ(column(QStringLiteral("select wz_price from %1 where code='%2'").arg(k.lineTable, number)),
                          QStringList{"2"});
            }
            expectMoved(*w, QStringLiteral("A001"), 3);
            for (const QString& t : {k.headerTable, k.lineTable})
                conn().exec(QStringLiteral("delete from %1").arg(t));
        }
    }
}

// 编辑商品 by keys: in its dialog Enter walks the boxes to 存盘 and Space
// there stores the line; back in the window 存盘 stores it with its stock.
TEST_F(KeyboardEntryTest, TheLineDialogsEnterWalkStoresTheLine)
{
    for (const auto& c : kWindows) {
        SCOPED_TRACE(c.kind);
        resetStock();
        messages.clear();
        std::unique_ptr<documents::DocumentForm> w = open(c.make);
        const documents::Kind& k = w->kind();
        if (w->writeBitBtn->isHidden())
            continue;  // no line dialog
        ASSERT_TRUE(intoGrid(*w));
        ASSERT_TRUE(reach(*w, w->writeBitBtn));
        QStringList walked;
        modals.then([&](QDialog& d) {
            testing_support::activate(d);
            auto* dialog = dynamic_cast<documents::LineDialog*>(&d);
            ASSERT_NE(dialog, nullptr);
            dialog->box(QStringLiteral("wz_codeEdit"))->setFocus();
            type(QStringLiteral("A002"));
            for (int i = 0; i < 12 && !focused(dialog->okBitBtn); ++i) {
                QWidget* box = QApplication::focusWidget();
                walked << box->objectName();
                const QString name = box->objectName();
                if (name == QLatin1String("wz_numEdit") || name == QLatin1String("jz_numEdit") ||
                    name == QLatin1String("wz_priceEdit")) {
                    press(Qt::Key_A, Qt::ControlModifier);
                    type(name == QLatin1String("wz_priceEdit") ? QStringLiteral("2") : QStringLiteral("4"));
                }
                press(Qt::Key_Return);
            }
            ASSERT_TRUE(focused(dialog->okBitBtn)) << walked.join(',').toStdString();
            press(Qt::Key_Space);
        });
        const qsizetype shown = modals.opened().size();
        press(Qt::Key_Space);
        ASSERT_EQ(modals.opened().size(), shown + 1);
        // The window is active again once its dialog has closed.
        testing_support::activate(*w);
        EXPECT_EQ(linesOf(w->workTable(), QStringLiteral("coalesce(wz_code,'')<>''")), QStringList{"A002 x 4"})
            << walked.join(',').toStdString() << " " << messages.texts().join('|').toStdString();
        const QString number = w->CodeEdit->text();
        // Back from 编辑商品 to 存盘 (forward would pass the header boxes).
        ASSERT_TRUE(saveByKeys(*w, true));
        EXPECT_EQ(storedLines(*w, number), QStringList{"A002 x 4"}) << messages.texts().join('|').toStdString();
        expectMoved(*w, QStringLiteral("A002"), 4);
        for (const QString& t : {k.headerTable, k.lineTable})
            conn().exec(QStringLiteral("delete from %1").arg(t));
    }
}

}  // namespace
}  // namespace warehouse_tests
