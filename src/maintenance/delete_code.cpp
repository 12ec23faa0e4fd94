/*
 * Deletes one stored document picked by kind and number, gives back the stock it moved and logs
 * the reason. The click handler checks the input, delete1 checks the right and asks for
 * confirmation, and the matching row of kinds() then supplies the tables, sign and type for
 * deleteEntry or deleteDocument. deleteDocument first works out which header is meant, then reads
 * it again under locks and does the reversal, the deletes and the log row in one save unit, so
 * they take effect together or not at all.
 */
#include "delete_code.h"

#include "documents/save.h"
#include "purchasing/inkind.h"
#include "purchasing/togfkind.h"
#include "sales/saleskinds.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"
#include "shell/session.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

Tdelete_codeForm* delete_codeForm = nullptr;

namespace {

const QString kNotFound = QStringLiteral("无此单据,无法删除");
const QString kDeleted = QStringLiteral("已经删除此单");
const QString kFailed = QStringLiteral("数据库出错,恢复原来数据库");

db::Connection& conn() { return *dm1->ADOConnection1; }

// The first row the select finds, or no row (a failing lookup finds none).
bool findRow(const QString& sql, const QVariantList& values, db::Query& into)
{
    try {
        // deleteDocument passes the same query up to three times (type lookup, typed header,
        // unmarked header), so the earlier result is closed before the new SQL is set.
        into.close();
        into.setSql(sql);
        into.setValues(values);
        into.open();
        return !into.isEmpty();
    } catch (const db::Error&) {
        into.close();
        return false;
    }
}

}  // namespace

const QList<Tdelete_codeForm::Kind>& Tdelete_codeForm::kinds()
{
    using F = Family;
    // The defaults serve kinds that have no document kind, no type and no second type. Names and
    // types hold Chinese text and are decoded as UTF-8, while table names are plain Latin letters.
    auto k = [](const char* name, const char* header, const char* lines, F family, int sign,
                const documents::Kind* document = nullptr, const char* type1 = "", const char* otherType = "",
                int otherSign = 0, bool reachesUnmarked = false) {
        return Kind{QString::fromUtf8(name),      QString::fromLatin1(header), QString::fromLatin1(lines),
                    family,                       sign,                        QString::fromUtf8(type1),
                    QString::fromUtf8(otherType), otherSign,                   document,
                    reachesUnmarked};
    };
    // The name is the lookup key in delete1 and must equal the text in function_name exactly. 销售单,
    // 现款销售单 and 前台零售单 share show_name and show_all, so type1 alone tells their rows apart. The
    // sign undoes the save: a 进仓单 line of 10 is taken out again as 10 × -1 = -10, and a 领料单 line
    // of 10 comes back as +10. Kinds with sign 0 move no stock.
    static const QList<Kind> all = {
        k("进仓单", "in_name", "in_all", F::Plain, -1, &purchasing::inKind()),
        k("报废单", "bad_name", "bad_all", F::Plain, +1),
        k("转仓单", "chg_name", "chg_all", F::Transfer, -1),
        k("进仓退货退款单", "togf_name", "togf_all", F::Plain, +1, &purchasing::togfKind()),
        k("领料单", "out_name", "out_all", F::Plain, +1),
        k("退料单", "turn_name", "turn_all", F::Plain, -1),
        k("借出/归还单", "loan_name", "loan_all", F::Typed, +1, nullptr, "借出", "借入", -1),
        k("销售单", "show_name", "show_all", F::Typed, +1, &sales::showKind(), "销售", "", 0, true),
        k("销售退货退款单", "toxf_name", "toxf_all", F::Plain, -1, &sales::toxfKind()),
        k("仓库盘点单", "check_name", "check_all", F::Typed, +1, nullptr, "盘亏", "盘赢", -1),
        k("进仓付款单", "in_fk", "", F::Settlement, 0),
        k("销售收款单", "show_sk", "", F::Settlement, 0),
        k("现款销售单", "show_name", "show_all", F::Typed, +1, &sales::showXkKind(), "现款"),
        k("前台零售单", "show_name", "show_all", F::Typed, +1, &sales::showLsKind(), "零售"),
        k("进货订单", "buy1_name", "buy1_all", F::Order, 0),
        k("销售订单", "reshow_name", "reshow_all", F::Order, 0),
        k("其它收入单", "zj2_in_all", "", F::Entry, 0),
        k("其它支出单", "zj2_out_all", "", F::Entry, 0),
    };
    return all;
}

Tdelete_codeForm::Tdelete_codeForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("系统维护工具"));
    functionBox = new ui::ComboBox(this);
    functionBox->setObjectName(QStringLiteral("functionBox"));
    codeEdit = new QLineEdit(this);
    codeEdit->setObjectName(QStringLiteral("codeEdit"));
    remarksEdit = new QLineEdit(this);
    remarksEdit->setObjectName(QStringLiteral("remarksEdit"));
    okBitBtn = new QPushButton(QStringLiteral("执行删除"), this);
    okBitBtn->setObjectName(QStringLiteral("okBitBtn"));
    quitBitBtn = new QPushButton(QStringLiteral("退出"), this);
    quitBitBtn->setObjectName(QStringLiteral("quitBitBtn"));
    ADOQuery2 = new db::Query(dm1->ADOConnection1, this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("单据名称"), this), 0, 0);
    fields->addWidget(functionBox, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("单据号"), this), 1, 0);
    fields->addWidget(codeEdit, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("删除原因"), this), 2, 0);
    fields->addWidget(remarksEdit, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBitBtn);
    buttons->addWidget(quitBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("删除明细账中失败的单据"), this));
    layout->addLayout(fields);
    auto* warning = new QLabel(QStringLiteral("此功能谨慎使用，一旦删除无法恢复"), this);
    warning->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(warning);
    layout->addLayout(buttons);
    setTabOrder(functionBox, codeEdit);
    setTabOrder(codeEdit, remarksEdit);
    setTabOrder(remarksEdit, okBitBtn);
    setTabOrder(okBitBtn, quitBitBtn);
    resize(420, 220);

    connect(functionBox, &ui::ComboBox::entered, this, &Tdelete_codeForm::functionBoxEnter);
    connect(okBitBtn, &QPushButton::clicked, this, &Tdelete_codeForm::okBitBtnClick);
    bindQuit(quitBitBtn);
    bindEscape(quitBitBtn);
}

void Tdelete_codeForm::activate()
{
    codeEdit->clear();
    remarksEdit->clear();
    // The kind box has the focus first; its list is filled as it gets it.
    opening_ = true;
    functionBoxEnter();
    // The flag is dropped before the box gets the focus, so a later refill through the entered
    // signal does not jump back to the first name.
    opening_ = false;
    functionBox->setFocus();
}

void Tdelete_codeForm::functionBoxEnter()
{
    QStringList names;
    try {
        // Read afresh on each entry and ordered by row id, so the list follows the order of the
        // table's rows and not the alphabet.
        conn().withRows(QStringLiteral("select function_name from function_name order by %1")
                            .arg(QLatin1String(db::kRowId)),
                        {}, [&names](QSqlQuery& q) {
                            while (q.next())
                                names << q.value(0).toString();
                        });
    } catch (const db::Error&) {
        grobalsForm->error_db(QStringLiteral("function_name"));
    }
    functionBox->setItems(names);
    if (opening_ && !names.isEmpty())
        functionBox->setText(names.first());
}

void Tdelete_codeForm::okBitBtnClick()
{
    // delete1 takes the number and the reason as they stand, so both are checked here before it
    // runs.
    if (codeEdit->text().isEmpty()) {
        ui::inform(QStringLiteral("单据号不能为空"));
        return;
    }
    if (remarksEdit->text().isEmpty()) {
        ui::inform(QStringLiteral("删除原因不能为空"));
        return;
    }
    delete1();
}

bool Tdelete_codeForm::delete1()
{
    // The super user passes without a rights lookup; anybody else needs the entry right on
    // delete_code.
    if (!session::isSuperUser() && !openers::hasRight(QStringLiteral("delete_code"), openers::kEntry)) {
        ui::inform(QStringLiteral("你无权删除此单"));
        return false;
    }
    if (!ui::confirm(QStringLiteral("确定要删除吗?"), QStringLiteral("操作提示")))
        return false;
    const QString kindName = functionBox->text();
    for (const Kind& kind : kinds()) {
        if (kind.name != kindName)
            continue;
        // Entry kinds go their own way because their single table is keyed by code1, not code, and
        // they have neither lines nor stock to reverse.
        return kind.family == Family::Entry ? deleteEntry(kind, codeEdit->text())
                                            : deleteDocument(kind, codeEdit->text());
    }
    // A kind the tool does not know deletes nothing.
    return false;
}

bool Tdelete_codeForm::deleteEntry(const Kind& kind, const QString& number)
{
    db::Query found(dm1->ADOConnection1);
    // The table name is spliced in because a placeholder cannot stand for one; it comes from
    // kinds(), while the typed number is bound as a value.
    if (!findRow(QStringLiteral("select * from %1 where code1=?").arg(kind.header), {number}, found)) {
        ui::inform(QStringLiteral("此单不存在，不能删除"));
        return false;
    }
    found.close();
    // Declared outside the try so that the handler can mark it failed; commit() then gives the one
    // result that decides the message.
    db::SaveUnit unit(conn());
    try {
        conn().exec(QStringLiteral("delete from %1 where code1=?").arg(kind.header), {number});
    } catch (const db::Error&) {
        unit.fail();
    }
    if (!unit.commit()) {
        ui::inform(kFailed);
        return false;
    }
    // An entry's deletion is neither logged nor announced.
    return true;
}

bool Tdelete_codeForm::deleteDocument(const Kind& kind, const QString& number)
{
    // Loans and stocktakes are reversed as their header says they were saved.
    QString type = kind.type1;
    int sign = kind.sign;
    db::Query header(dm1->ADOConnection1);
    // Applies to 借出/归还单 and 仓库盘点单. A stocktake whose header says 盘赢 switches from sign +1 to -1,
    // while 盘亏 keeps +1. A header with a blank type is also switched to the other type here, but
    // the typed search below then does not match it and the user is told there is no such
    // document.
    if (!kind.otherType.isEmpty()) {
        if (!findRow(QStringLiteral("select type1 from %1 where code=?").arg(kind.header), {number}, header)) {
            ui::inform(kNotFound);
            return false;
        }
        if (header.field(QStringLiteral("type1")).asString() != kind.type1) {
            type = kind.otherType;
            sign = kind.otherSign;
        }
    }
    // A typed kind finds only a header of its own type: a cash sale is not
    // a sale on account of the same number.
    const documents::Kind* document = kind.document;
    // coalesce lets a null type1 compare as blank, so a search for "" finds both. The two values
    // must stay in the order of the two placeholders.
    const auto typedWhere = [&number](const QString& t) {
        return std::pair{QStringLiteral(" where (code=?) and (coalesce(type1,'')=?)"), QVariantList{number, t}};
    };
    auto [where, key] = type.isEmpty() ? std::pair{QStringLiteral(" where code=?"), QVariantList{number}}
                                       : typedWhere(type);
    bool found = findRow(QStringLiteral("select * from ") + kind.header + where, key, header);
    // Tried only after the typed search for a 销售单 has failed, so a marked sale wins over an
    // unmarked document of the same number.
    if (!found && kind.reachesUnmarked) {
        std::tie(where, key) = typedWhere(QStringLiteral(""));
        found = findRow(QStringLiteral("select * from ") + kind.header + where, key, header);
        if (found) {
            // From here on the document is handled as the unmarked kind: its dependents, its blank
            // type and its stock direction. If that kind's stockSign is -1, the reversal runs with
            // +1. The log row still carries the name picked in the box.
            document = &sales::showTieKind();
            type = QStringLiteral("");
            sign = -document->stockSign;
        }
    }
    if (!found) {
        ui::inform(kNotFound);
        return false;
    }
    header.close();

    // The kind's tables under the save's numbering lock, then the header
    // row, then the stock of its lines: the save's order, so the tool and
    // an open save never wait on each other in a circle. A header another
    // workstation deleted meanwhile is found gone and gives nothing back.
    enum class Outcome { Deleted, Gone, Failed };
    // Plain copies of the structured bindings, which a lambda could not capture before C++20. They
    // hold the clause that really matched, so the locked read and both deletes address the same
    // rows.
    const QString held = where;
    const QVariantList heldKey = key;
    // Orders and settlements are left out: their rows go without any stock routine being called.
    const bool movesStock =
        kind.family == Family::Transfer || kind.family == Family::Typed || kind.family == Family::Plain;
    // Where the header table has no store column, the locked read selects code instead. The row's
    // existence can then still be tested, and store stays empty.
    const bool hasStore = conn().hasColumn(kind.header, QStringLiteral("store"));
    // Handed to retryRaces, so it has to be repeatable from the start: the save unit, the stored
    // flag and the store are local and begin anew on each run.
    const auto attempt = [&]() {
        db::SaveUnit unit(conn());
        try {
            conn().dialect().lockForNumbering(conn(), kind.header);
            bool stored = false;
            QString store;
            conn().withRows(QStringLiteral("select %1 from %2%3 order by %4%5")
                                .arg(hasStore ? QStringLiteral("store") : QStringLiteral("code"), kind.header, held,
                                     QString(db::kRowId), conn().dialect().forUpdate()),
                            heldKey, [&](QSqlQuery& q) {
                                while (q.next()) {
                                    // If several rows match, the store of the first by row id is
                                    // used.
                                    if (!stored && hasStore)
                                        store = q.value(0).toString();
                                    stored = true;
                                }
                            });
            if (!stored) {
                // Nothing has been written yet, so the unit is simply ended, and Gone is kept
                // apart from a database failure.
                unit.commit();
                return Outcome::Gone;
            }
            if (movesStock)
                documents::holdStock(conn(), kind.lines, QStringLiteral("l.code=?"), {number});
            // Stays true for orders and settlements. The stock routines work from the document's
            // number, so they must run while its lines still exist, before the deletes below.
            bool moved = true;
            if (kind.family == Family::Transfer)
                moved = grobalsForm->cacu_kc_name_all_chg(ADOQuery2, number, kind.sign);
            else if (kind.family == Family::Typed)
                moved = grobalsForm->cacu_kc_name_all2(ADOQuery2, kind.lines, number, store, sign, type);
            else if (kind.family == Family::Plain)
                moved = grobalsForm->cacu_kc_name_all1(ADOQuery2, kind.lines, number, store, sign);
            // The stock routines report failure through their result, not only by an exception, so
            // it has to be passed on to the unit. The statements below still run, but commit()
            // then yields Failed.
            if (!moved)
                unit.fail();
            if (document)
                documents::removeDependents(conn(), *document, number);
            conn().exec(QStringLiteral("delete from ") + kind.header + held, heldKey);
            // The header's clause is reused, so the lines of a typed kind must carry type1 as
            // well. Deleting 现款 sale 100 thus leaves the lines of a 销售 document numbered 100 in
            // the same table alone.
            if (!kind.lines.isEmpty())
                conn().exec(QStringLiteral("delete from ") + kind.lines + held, heldKey);
            // Written inside the same unit, so a deletion does not stand without its log row, nor
            // a log row without its deletion.
            conn().exec(QStringLiteral("insert into delete_mx(date1,time1,function1,code1,remarks,name1) "
                                       "values(?,?,?,?,?,?)"),
                        {QDate::currentDate(), QTime::currentTime().toString(grobalsForm->longTimeFormat), kind.name,
                         number, remarksEdit->text(), session::operatorName()});
        } catch (const db::Error&) {
            unit.fail();
        }
        return unit.commit() ? Outcome::Deleted : Outcome::Failed;
    };
    // Preset to Failed so that an exception escaping retryRaces, swallowed below, is still
    // reported to the user.
    Outcome outcome = Outcome::Failed;
    try {
        outcome = db::retryRaces(conn(), attempt);
    } catch (const db::Error&) {
    }
    if (outcome == Outcome::Gone) {
        ui::inform(kNotFound);
        return false;
    }
    if (outcome == Outcome::Failed) {
        // A lost race gets the busy message, since trying again may succeed; other errors get the
        // general database message.
        ui::inform(conn().lostRace() ? db::kBusy : kFailed);
        return false;
    }
    ui::inform(kDeleted);
    return true;
}
