// A workstation for the race proof: takes one write at a time from its
// standard input and runs it as the program does, on the catalog of the
// given working folder.
//
//   race_worker DIR CATALOG OPERATOR
//
// Prints "ready" once connected. Each input line is one write, its fields
// separated by tabs:
//   sale NUMBER ARTICLE STORE QUANTITY            存盘 of a sale
//   stockin NUMBER ARTICLE STORE QUANTITY         存盘 of a stock-in
//   receipt NUMBER ORDER ARTICLE STORE QUANTITY   存盘 of a stock-in on the order
//   settle KEY NUMBER DOCUMENT AMOUNT PARTNER     存盘 of a payment (in_fk) or receipt (show_sk)
//   remove KIND NUMBER                            删除本单 (KIND as proof::storedKinds names it)
//   tool KIND NUMBER                              the maintenance tool's deletion (KIND as the tool names it)
//   article CODE                                  删除 in the article window
//   newcode KIND CODE                             存盘 of a new row of the code in the master
//                                                 window of KIND (article, supplier, customer,
//                                                 category, warehouse, employee, department)
// and answers "done<TAB>1 or 0 (written or not)<TAB>the messages shown,
// joined by |". On SQLite it prints "waiting" when a write first finds the
// catalog locked by another connection, so the proof knows it is held.
// Every box is answered OK.
#include "common/proof.h"

#include "documents/save.h"
#include "documents/settlementwindow.h"
#include "maintenance/delete_code.h"
#include "masterdata/ck.h"
#include "masterdata/department.h"
#include "masterdata/gfdm.h"
#include "masterdata/name.h"
#include "masterdata/wzdm.h"
#include "masterdata/wzdml.h"
#include "masterdata/xfdm.h"
#include "platform/db/connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "purchasing/in_fk.h"
#include "purchasing/in_gy.h"
#include "purchasing/inkind.h"
#include "sales/saleskinds.h"
#include "sales/show_sk.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <cstdio>
#include <iostream>
#include <sqlite3.h>
#include <string>

namespace {

const QDate kDay(2025, 3, 3);

int reportBusy(void*, int tries)
{
    if (tries == 0) {
        std::printf("waiting\n");
        std::fflush(stdout);
    }
    if (tries > 60000)  // about a minute
        return 0;
    sqlite3_sleep(1);
    return 1;
}

void reportWaits(db::Connection& c)
{
    const QVariant h = c.database().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        sqlite3_busy_handler(*static_cast<sqlite3* const*>(h.data()), reportBusy, nullptr);
}

struct Outcome {
    bool written = false;
    QStringList messages;
};

Outcome saveDocument(db::Connection& c, const documents::Kind& kind, const QStringList& f, const QString& order,
                     const QString& name)
{
    // f: number, article, store, quantity
    documents::Document doc = proof::makeDocument(c, kind, f[0], kDay, f[2], name, {{f[1], f[3].toDouble()}});
    if (!order.isEmpty())
        doc.controls.insert(QStringLiteral("buy1_code"), order);
    const documents::SaveResult r = documents::save(c, kind, doc);
    c.exec(QStringLiteral("drop table %1").arg(doc.workTable));
    return {r.saved, r.messages};
}

Outcome settle(db::Connection& c, const QStringList& f, const QString& name)
{
    // f: key, number, document, amount, partner
    const documents::SettlementKind& kind = f[0] == QLatin1String("in_fk") ? Tin_fkForm::description()
                                                                            : Tshow_skForm::description();
    documents::SettlementHeader h;
    h.number = f[1];
    h.date = h.inputDate = kDay;
    h.department = proof::kDepartment;
    h.person = QStringLiteral("李四");
    h.type = h.lx = h.source = QStringLiteral("现金");
    h.operatorName = name;
    h.partnerCode = f[4];
    const QStringList refused = documents::settlementChecks(c, kind, h, f[4], true);
    if (!refused.isEmpty())
        return {false, refused};
    QString list;
    if (!grobalsForm->tonewtable(kind.listTemplate, list))
        return {false, {QStringLiteral("no work table")}};
    c.exec(QStringLiteral("insert into %1(Code, All_money, Sfk_money, Date1) values(?,?,?,?)").arg(list),
           {f[2], f[3].toDouble(), f[3].toDouble(), kDay});
    const documents::SettlementStore r = documents::storeSettlement(c, kind, h, list);
    c.exec(QStringLiteral("drop table %1").arg(list));
    if (r == documents::SettlementStore::Stored)
        return {true, {}};
    return {false, {r == documents::SettlementStore::NumberTaken ? kind.exists : documents::kDatabaseError}};
}

Outcome removeDocument(db::Connection& c, const QStringList& f)
{
    for (const proof::StoredKind& k : proof::storedKinds())
        if (f[0] == QString::fromUtf8(k.what))
            return {documents::remove(c, *k.kind, f[1]), {}};
    return {false, {QStringLiteral("no such kind")}};
}

// The messages shown by the windows of the write.
QStringList shown;

Outcome toolDelete(const QStringList& f)
{
    Tdelete_codeForm w;
    w.show();
    w.functionBox->setText(f[0]);
    w.codeEdit->setText(f[1]);
    w.remarksEdit->setText(QStringLiteral("录错"));
    w.okBitBtn->click();
    return {shown.contains(QStringLiteral("已经删除此单")), {}};
}

Outcome deleteArticle(const QString& code)
{
    TWzdmform w;
    w.show();
    for (int i = 0; w.wzdmEdit->text() != code; ++i) {
        if (i > 1000)
            return {false, {QStringLiteral("no such article")}};
        w.nextBitBtnClick();
    }
    w.deleteBitBtnClick();
    return {shown == QStringList{QStringLiteral("确定要删除吗?")}, {}};
}

// 增加, the boxes of a new row with the code (the other boxes the
// workstation's own, so that only the code is shared), then 存盘.
template <class W>
Outcome newRow(const std::function<void(W&)>& type)
{
    W w;
    w.show();
    w.addBitBtnClick();
    type(w);
    return {w.saveBitBtnClick(), {}};
}

Outcome newCode(const QString& kind, const QString& code, const QString& name)
{
    const QString own = code + name;
    if (kind == QLatin1String("article"))
        return newRow<TWzdmform>([&](TWzdmform& w) {
            w.wzdmEdit->setText(code);
            w.wzmcEdit->setText(own);
            w.wzdmlBox->setText(QStringLiteral("五金"));
        });
    if (kind == QLatin1String("supplier") || kind == QLatin1String("customer")) {
        const auto type = [&](masterdata::PartnerMaster& w) {
            w.codeEdit->setText(code);
            w.unitnameEdit->setText(own);
        };
        return kind == QLatin1String("supplier") ? newRow<TgfdmForm>(type) : newRow<TxfdmForm>(type);
    }
    if (kind == QLatin1String("category"))
        return newRow<TwzdmlForm>([&](TwzdmlForm& w) {
            w.codeEdit->setText(code);
            w.nameEdit->setText(own);
        });
    if (kind == QLatin1String("warehouse"))
        return newRow<TckForm>([&](TckForm& w) {
            w.ckEdit->setText(code);
            w.placeEdit->setText(own);
        });
    if (kind == QLatin1String("employee"))
        return newRow<TNameForm>([&](TNameForm& w) {
            w.codeEdit->setText(code);
            w.nameEdit->setText(own);
            w.departmentBox->setText(proof::kDepartment);
            w.sexBox->setText(QStringLiteral("男"));
        });
    if (kind == QLatin1String("department"))
        return newRow<TdepartmentForm>([&](TdepartmentForm& w) {
            w.departmentEdit->setText(code);
            w.shortEdit->setText(name);
        });
    return {false, {QStringLiteral("no such kind")}};
}

Outcome run(db::Connection& c, const QString& what, const QStringList& f, const QString& name)
{
    if (what == QLatin1String("sale") && f.size() == 4)
        return saveDocument(c, sales::showKind(), f, {}, name);
    if (what == QLatin1String("stockin") && f.size() == 4)
        return saveDocument(c, purchasing::inKind(), f, {}, name);
    if (what == QLatin1String("receipt") && f.size() == 5)
        return saveDocument(c, purchasing::inGyKind(), {f[0], f[2], f[3], f[4]}, f[1], name);
    if (what == QLatin1String("settle") && f.size() == 5)
        return settle(c, f, name);
    if (what == QLatin1String("remove") && f.size() == 2)
        return removeDocument(c, f);
    if (what == QLatin1String("tool") && f.size() == 2)
        return toolDelete(f);
    if (what == QLatin1String("article") && f.size() == 1)
        return deleteArticle(f[0]);
    if (what == QLatin1String("newcode") && f.size() == 2)
        return newCode(f[0], f[1], name);
    return {false, {QStringLiteral("unknown write: ") + what}};
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: race_worker DIR CATALOG OPERATOR\n");
        return 2;
    }
    schema::installCatalogInitializer();
    // The windows work in the working folder on the data module's
    // connection, as in the program.
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    Tdm1 data;
    dm1 = &data;
    db::Connection& c = *data.ADOConnection1;
    c.setCatalog(QString::fromLocal8Bit(argv[2]));
    c.setWorkDir(QString::fromLocal8Bit(argv[1]));
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    proof::registerAllWindows();
    // The windows' rights are the super user's; the documents carry the
    // workstation's own name, so that the proof tells whose write is whose.
    session::setOperatorName(session::kSuperUser);
    const QString name = QString::fromUtf8(argv[3]);
    ui::setMessageHandler([](const ui::Message& m) {
        shown << m.text;
        return true;
    });
    try {
        c.connect();
        reportWaits(c);
        std::printf("ready\n");
        std::fflush(stdout);
        for (std::string line; std::getline(std::cin, line);) {
            QStringList f = QString::fromStdString(line).split(QLatin1Char('\t'));
            const QString what = f.takeFirst();
            if (what == QLatin1String("quit"))
                break;
            shown.clear();
            Outcome o;
            try {
                o = run(c, what, f, name);
            } catch (const db::Error& e) {
                o = {false, {QString::fromUtf8(e.what())}};
            }
            const QStringList messages = shown + o.messages;
            std::printf("done\t%d\t%s\n", o.written ? 1 : 0, messages.join(QLatin1Char('|')).toUtf8().constData());
            std::fflush(stdout);
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    return 0;
}
