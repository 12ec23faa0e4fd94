/*
 * Sets up the master data for stock-in tests and gives them shortcuts for driving the window.
 * SetUp seeds the catalog and installs two pickers that answer from queues, so a test queues its
 * codes, opens the window, fills the header and then edits or reads lines. The fixture owns the
 * window through w, and the helpers that take no form argument dereference it, so open() has to
 * come first.
 */
#include "in_fixture.h"

#include "shell/openers.h"

#include <QDate>

namespace purchasing_tests {

void InTest::SetUp()
{
    CatalogTest::SetUp();
    session::setOperatorName(session::kSuperUser);
    today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QStringList article{"code", "name", "shape", "units", "ck_inprice", "rate_in", "txm_code", "hw_code"};
    insert("wzdm", article, {"A001", "螺丝", "M6", "个", 0.5, 5, "690001", "H1"});
    insert("wzdm", article, {"A002", "螺母", "M6", "个", 0.125, 0, "690002", "H2"});
    insert("wzdm", article, {"A003", "垫片", "6mm", "片", 2.675, 17, "690003", "H3"});
    insert("gfdm", {"code", "unitname"}, {"G01", "华达公司"});
    insert("department", {"department", "short"}, {"采购部", "cg"});
    insert("ck", {"storename"}, {"一号仓"});
    insert("name", {"name", "department"}, {"李四", "采购部"});
    insert("mycompany", {"unitname", "address", "tel", "fax", "email"},
           {"本公司", "东街1号", "8888", "8889", "a@b.c"});
    // The insert runs only when the update reports 0 rows, so an existing row is renamed instead
    // of gaining a second one beside it.
    if (conn().exec(QStringLiteral("update userunit set userunit=?"), {QStringLiteral("达成商行")}) == 0)
        insert("userunit", {"userunit"}, {"达成商行"});
    // Lists leave the queue in the order pick() added them: after A001 and then A002 are queued,
    // the first call returns A001, the second A002 and a third an empty list. The lambda holds
    // this, so TearDown has to replace it before the fixture is gone.
    documents::setArticlePicker([this](const QString&) {
        if (picks_.empty())
            return QStringList();
        QStringList codes = picks_.front();
        picks_.pop_front();
        return codes;
    });
    documents::setBomPicker([this](const QString&) {
        if (bomPicks_.empty())
            return QStringList();
        QStringList codes = bomPicks_.front();
        bomPicks_.pop_front();
        return codes;
    });
    documents::setSupplierPicker([] { return QStringLiteral("G01"); });
}

void InTest::TearDown()
{
    // The window goes first, while the pickers and the catalog it was opened on are still in
    // place.
    w.reset();
    documents::setArticlePicker({});
    documents::setBomPicker({});
    documents::setSupplierPicker({});
    CatalogTest::TearDown();
}

TinForm& InTest::open()
{
    // On a second call the new window is built before the assignment destroys the old one, so a
    // reference from an earlier open() is dead after this line.
    w = std::make_unique<TinForm>();
    inForm = w.get();
    w->show();
    return *w;
}

void InTest::closeWindow()
{
    if (w)
        w->close();
}

void InTest::fillHeader()
{
    w->departmentBox->setText(QStringLiteral("采购部"));
    w->departmentBoxChange();
    w->name1Box->setText(QStringLiteral("李四"));
    w->storeBox->setText(QStringLiteral("一号仓"));
    w->selegfdmBitBtn->click();
}

void InTest::fillHeader(documents::DocumentForm& form)
{
    form.departmentBox->setText(QStringLiteral("采购部"));
    form.departmentBoxChange();
    form.name1Box->setText(QStringLiteral("李四"));
    form.storeBox->setText(QStringLiteral("一号仓"));
    form.partnerButton->click();
}

void InTest::setLine(const QString& code, const QString& field, const QVariant& value) { setLine(*w, code, field, value); }

QStringList InTest::articleLines() { return articleLines(*w); }

void InTest::setLine(documents::DocumentForm& form, const QString& code, const QString& field, const QVariant& value)
{
    db::Table& t = *form.lines;
    // A failed assertion leaves only this function: an unknown article fails the test and sets no
    // field, but the caller runs on.
    ASSERT_TRUE(t.locate(QStringLiteral("wz_code"), code)) << code.toStdString();
    t.setField(field, value);
}

QStringList InTest::articleLines(const documents::DocumentForm& form)
{
    // Rows whose article code is null or empty are left out, so a blank entry line does not show
    // up in the result.
    return column(
        QStringLiteral("select wz_code from %1 where coalesce(wz_code,'')<>'' order by _rid").arg(form.workTable()));
}

double InTest::stock(const QString& code, const QString& store)
{
    return conn().scalar(QStringLiteral("select num from kc_name_all where code1=? and store=?"), {code, store}).toDouble();
}

int InTest::count(const QString& sql, const QVariantList& values) { return conn().scalar(sql, values).toInt(); }

void InTest::openAsNamedDialogs(const QStringList& keys, QStringList& shown)
{
    // The key is captured by value because the opener runs after this loop has ended.
    for (const QString& key : keys)
        openers::registerWindow(key, [key] {
            auto d = std::make_unique<QDialog>();
            d->setObjectName(key);
            return d;
        });
    // One handler is queued per key and each takes one modal window, so names arrive in the order
    // the windows open, whatever the order of keys. The list is held by reference and must outlive
    // them.
    for (int i = 0; i < keys.size(); ++i)
        modals.then([&shown](QDialog& d) { shown << d.objectName(); });
}

}  // namespace purchasing_tests
