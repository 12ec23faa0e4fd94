// A second workstation for the race tests: one write on the catalog of the
// given working folder, through the code the windows run.
//
//   held_worker DIR CATALOG save KIND NUMBER STORE ARTICLE QUANTITY [ORDER]
//   held_worker DIR CATALOG remove KIND NUMBER
//   held_worker DIR CATALOG delete-article CODE
//   held_worker DIR CATALOG combine SECOND_CATALOG
//   held_worker DIR CATALOG tool-delete KIND_NAME NUMBER
//
// Prints "begin" once connected and about to write, then the outcome:
// "saved", "removed", "deleted", "combined", or "refused " / "failed "
// followed by the messages joined by '|' (the maintenance tool: the
// messages it showed).
#include "common/proof.h"

#include "documents/save.h"
#include "maintenance/combine.h"
#include "maintenance/delete_code.h"
#include "masterdata/articles.h"
#include "masterdata/common.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "purchasing/in_gy.h"
#include "purchasing/inkind.h"
#include "sales/saleskinds.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"
#include "warehouse/out.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {

const documents::Kind* kindOf(const QString& key)
{
    if (key == QLatin1String("in"))
        return &purchasing::inKind();
    if (key == QLatin1String("in_gy"))
        return &purchasing::inGyKind();
    if (key == QLatin1String("show"))
        return &sales::showKind();
    if (key == QLatin1String("out"))
        return &warehouse::outKind();
    return nullptr;
}

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: held_worker DIR CATALOG ACTION ...\n");
        return 2;
    }
    schema::installCatalogInitializer();
    // As the program starts: the working folder, the data module's connection.
    QDir::setCurrent(args[0]);
    Tdm1 dm;
    dm1 = &dm;
    db::Connection& c = *dm.ADOConnection1;
    c.setCatalog(args[1]);
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    session::setOperatorName(session::kSuperUser);
    QStringList shown;
    ui::setMessageHandler([&shown](const ui::Message& m) {
        shown << m.text;
        return true;
    });
    const QString action = args[2];
    try {
        c.connect();
        if (action == QLatin1String("save") && args.size() >= 8) {
            const documents::Kind* kind = kindOf(args[3]);
            if (!kind)
                return 2;
            // The line goes in by the columns every kind's work table has.
            documents::Document doc =
                proof::makeDocument(c, *kind, args[4], QDate(2025, 3, 1), args[5], session::kSuperUser, {});
            c.exec(QStringLiteral("insert into %1(wz_code, wz_name, wz_num) values(?,?,?)").arg(doc.workTable),
                   {args[6], args[6], args[7].toDouble()});
            if (args.size() > 8)
                doc.controls.insert(QStringLiteral("buy1_code"), args[8]);
            say(QStringLiteral("begin"));
            const documents::SaveResult r = documents::save(c, *kind, doc);
            say(r.saved ? QStringLiteral("saved") : QStringLiteral("refused ") + (r.messages + shown).join('|'));
        } else if (action == QLatin1String("remove") && args.size() >= 5) {
            const documents::Kind* kind = kindOf(args[3]);
            if (!kind)
                return 2;
            say(QStringLiteral("begin"));
            say(documents::remove(c, *kind, args[4]) ? QStringLiteral("removed") : QStringLiteral("failed"));
        } else if (action == QLatin1String("delete-article") && args.size() >= 4) {
            const QString code = args[3];
            say(QStringLiteral("begin"));
            const QString refusal =
                masterdata::deleteUnlessUsed(QStringLiteral("wzdm"), QStringLiteral("code"), code, [&code] {
                    return masterdata::articles::used(code) ? QStringLiteral("该代码已经使用过，不能删除") : QString();
                });
            say(refusal.isEmpty() ? QStringLiteral("deleted") : QStringLiteral("refused ") + refusal);
        } else if (action == QLatin1String("combine") && args.size() >= 4) {
            auto second = c.sibling(args[3]);
            second->connect();
            say(QStringLiteral("begin"));
            const maintenance::CombineOutcome outcome =
                maintenance::combineAll(c, second.get(), QDate(2000, 1, 1), QDate(2100, 1, 1), [] {});
            say(outcome.result == maintenance::Combined::Yes
                    ? QStringLiteral("combined")
                    : QStringLiteral("failed %1 ").arg(int(outcome.result)) + outcome.differences.join('|'));
        } else if (action == QLatin1String("tool-delete") && args.size() >= 5) {
            Tdelete_codeForm tool;
            tool.show();
            tool.functionBox->setText(args[3]);
            tool.codeEdit->setText(args[4]);
            tool.remarksEdit->setText(QStringLiteral("录错"));
            say(QStringLiteral("begin"));
            tool.okBitBtn->click();
            say(QStringLiteral("shown ") + shown.join('|'));
        } else {
            return 2;
        }
    } catch (const db::Error& e) {
        say(QStringLiteral("failed ") + e.text());
        return 1;
    }
    return 0;
}
