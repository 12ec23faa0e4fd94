/*
 * Searches stored documents, or their lines, as a QueryKind describes, and shows, totals, prints
 * and exports what was found. activate() makes the work tables; a search then reads the boxes into
 * QueryFilters, searchSql builds one insert from them, and the list is reopened before the totals
 * are taken. Where the kind has a lines grid, the lines of the current document are copied into a
 * second work table. Printed and exported rows are those of the last search, while the heading
 * texts of a print come from the boxes as they stand at that moment.
 */
#include "querywindow.h"
#include "save.h"
#include "widgets.h"
#include "worktables.h"

#include "pickers.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/value.h"
#include "platform/os/csv.h"
#include "platform/os/files.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/messages.h"
#include "shell/amountwords.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/rounding.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace documents {

namespace {

db::Connection& conn() { return *db::Connection::main(); }

QList<db::FieldDef> fieldDefs(const QList<GridColumn>& columns)
{
    QList<db::FieldDef> defs;
    for (const GridColumn& c : columns)
        defs << db::FieldDef{c.column, c.caption, 0, c.visible, true};
    return defs;
}

// An invalid date gives an empty string.
QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// The left join keeps rows whose partner code is not in the master table; their name is null until
// partnerNameSql turns it into an empty text. Both functions must be given the same alias.
QString partnerJoinSql(const QString& partnerTable, const QString& codeExpr, const QString& alias)
{
    // One row per code (the first name when a code is stored twice), joined
    // instead of looked up per row.
    return QStringLiteral(" left join (select code, min(unitname) as unitname from %1 group by code) %3 on %3.code = %2")
        .arg(partnerTable, codeExpr, alias);
}

QString partnerNameSql(const QString& alias) { return QStringLiteral("coalesce(%1.unitname, '')").arg(alias); }

// A null result says that no partner has this name, and the callers test for it with isNull().
// When several partners share the name, the first in kRowId order gives the code.
QString partnerCode(db::Connection& c, const QString& partnerTable, const QString& name)
{
    QString code;
    bool found = false;
    c.withRows(QStringLiteral("select code from %1 where unitname = ? order by %2").arg(partnerTable, db::kRowId),
               {name}, [&](QSqlQuery& q) {
                   if (q.next()) {
                       code = q.value(0).toString();
                       found = true;
                   }
               });
    return found ? code : QString();
}

// Translates the text of the search box into a column name. Only these four names can get into the
// statement this way; any other text gives an empty string, on which the article search is left
// out.
QString searchColumn(const QString& item)
{
    static const QHash<QString, QString> columns{{QStringLiteral("商品代码"), QStringLiteral("code")},
                                                 {QStringLiteral("商品名称"), QStringLiteral("name")},
                                                 {QStringLiteral("规格/型号"), QStringLiteral("shape")},
                                                 {QStringLiteral("条形码"), QStringLiteral("txm_code")}};
    return columns.value(item);
}

namespace {

// The conditions of the boxes on the header alias h, appended to `where`.
void headerConditions(db::Connection& c, const QueryKind& kind, const QString& headerTable, const QueryFilters& f,
                      QString& where, QVariantList& values)
{
    // Adds a condition together with its value, which keeps the question marks and the values in
    // step. The column name is pasted into the statement and comes from the kind or from a literal
    // below; what the user typed goes in as a parameter.
    auto condition = [&](const QString& column, const QString& value) {
        where += QStringLiteral(" and (h.%1 = ?)").arg(column);
        values << value;
    };
    // A name that no partner has must find nothing, so a condition that is false for each row is
    // added. Leaving the condition out would list the documents of all partners.
    if (!f.partnerName.isEmpty()) {
        const QString code = partnerCode(c, kind.partnerTable, f.partnerName);
        if (code.isNull())
            where += QStringLiteral(" and (1 = 0)");  // no partner of that name
        else
            condition(kind.partnerColumn, code);
    }
    if (kind.storeFilter && !f.store.isEmpty()) {
        // A kind may offer the warehouse box although its header table has no such column. Naming
        // a missing column would make the whole statement fail, so the table is asked first.
        if (c.hasColumn(headerTable, QStringLiteral("store")))
            condition(QStringLiteral("store"), f.store);
        else
            where += QStringLiteral(" and (1 = 0)");  // the kind records no warehouse
    }
    // The rules differ in what they do with the two texts. With department D and person P,
    // DepartmentWhenNoPerson tests P alone, while DepartmentAndPerson and Separate test both. With
    // P alone, DepartmentAndPerson tests nothing, because there the person counts only within a
    // department. PersonOnly ignores D in each case.
    if (kind.personRule) {
        switch (*kind.personRule) {
        case PersonRule::PersonOnly:
            if (!f.person.isEmpty())
                condition(QStringLiteral("name1"), f.person);
            break;
        case PersonRule::DepartmentWhenNoPerson:
            if (!f.person.isEmpty())
                condition(QStringLiteral("name1"), f.person);
            else if (!f.department.isEmpty())
                condition(QStringLiteral("department"), f.department);
            break;
        case PersonRule::DepartmentAndPerson:
            if (!f.department.isEmpty()) {
                condition(QStringLiteral("department"), f.department);
                if (!f.person.isEmpty())
                    condition(QStringLiteral("name1"), f.person);
            }
            break;
        case PersonRule::Separate:
            if (!f.person.isEmpty())
                condition(QStringLiteral("name1"), f.person);
            if (!f.department.isEmpty())
                condition(QStringLiteral("department"), f.department);
            break;
        }
    }
    // The filters are keyed by column, and a box that was not ticked has no entry, so its value
    // reads as empty and adds no condition.
    for (const StoreFilter& s : kind.moreStores)
        if (!f.stores.value(s.column).isEmpty())
            condition(s.column, f.stores.value(s.column));
    if (!kind.typeColumn.isEmpty() && !f.type.isEmpty())
        condition(kind.typeColumn, f.type);
    if (kind.statusFilter && !f.status.isEmpty())
        condition(kind.statusColumn, f.status);
}

// A mark that the kind's expressions use for the partner's name. expression() replaces it, and
// partnerJoin supplies the joined table that the replacement refers to.
const QString kPartner = QStringLiteral("{partner}");
const QString kPartnerAlias = QStringLiteral("pn_");

// Works on a copy, because QString::replace changes the string it is called on.
QString expression(const QString& text) { return QString(text).replace(kPartner, partnerNameSql(kPartnerAlias)); }

// The partner's join when any of the expressions names the partner.
QString partnerJoin(const QueryKind& kind, const QStringList& expressions)
{
    // The expressions must be passed in as the kind states them. Once expression() has replaced
    // the mark it can no longer be found here, and the select would name an alias that was not
    // joined.
    for (const QString& e : expressions)
        if (e.contains(kPartner))
            return partnerJoinSql(kind.partnerTable, QStringLiteral("h.") + kind.partnerColumn, kPartnerAlias);
    return QString();
}

}  // namespace

// Builds the select for one source, appending its values to those already collected. The columns
// follow the fill list of the first source in names and order, so that searchSql can put the
// selects of all sources together with union all.
QString journalSourceSql(db::Connection& c, const QueryKind& kind, int index, const QueryFilters& f,
                         QVariantList& values)
{
    const QuerySource& src = kind.sources.at(index);
    QStringList select, used;
    for (const FillColumn& fc : kind.sources.first().fill) {
        QString expr;
        // The source's own expression is looked up by column name. A column it does not fill is
        // selected as null, so that each select has the same number of columns.
        for (const FillColumn& own : src.fill)
            if (own.column == fc.column)
                expr = own.expression;
        // `used` collects the texts before replacement, since partnerJoin has to see the mark in
        // them.
        used << expr;
        select << expression(expr.isEmpty() ? QStringLiteral("null") : expr) + QStringLiteral(" as ") + fc.column;
    }
    // The source's number goes along with each row, so that after the union rows of the same day
    // and article can be put in the order of the sources.
    select << QStringLiteral("%1 as src_").arg(index);
    // The kind may state a further sort expression for each entry of the sort box. Without one for
    // the chosen entry an empty text is selected, which is the same for all rows of the source and
    // leaves the order to rid_.
    const QString tie = src.tieOrder.value(f.sort);
    // The tie expression may name the partner too, and then needs the join just as a fill column
    // does.
    used << tie;
    select << (tie.isEmpty() ? QStringLiteral("''") : expression(tie)) + QStringLiteral(" as tie_");
    // The article's place in the master's order: the list sorts on this
    // integer instead of comparing codes line by line.
    select << QStringLiteral("ar.rk_ as rk_");
    // The line's own row id is the last sort key, so that lines equal in all the others come in a
    // fixed order within their source.
    select << QStringLiteral("l.%1 as rid_").arg(db::kRowId);
    // These are the first question marks of this select, so the two dates must be appended before
    // the search text and the header conditions add their values.
    QString where = QStringLiteral("l.date1 > ? and l.date1 < ?");
    values << f.from.addDays(-1) << f.to.addDays(1);
    const QString column = searchColumn(f.searchItem);
    // Both an item and a text are needed. With only one of them the search covers all articles.
    if (!column.isEmpty() && !f.searchText.isEmpty()) {
        // The engine's upper() on both sides; the text's own % and _ are
        // matched as typed.
        where += QStringLiteral(" and (upper(w.%1) like upper(?) escape '\\')").arg(column);
        values << db::Dialect::containsPattern(f.searchText);
    }
    // Comes after the dates and the search text, because it appends to both the condition and the
    // values.
    headerConditions(c, kind, src.headerTable, f, where, values);
    // Header and article are inner joined, so a line without a header, or with a code that is not
    // in wzdm, does not appear. dense_rank numbers the codes without gaps and gives equal codes
    // the same number: A1, A1, B2 get 1, 1, 2. The marks are filled in one call, so a percent sign
    // inside an expression is not taken for a mark.
    return QStringLiteral("select %1 from %2 l join %3 h on h.code = l.code join wzdm w on w.code = l.wz_code "
                          "join (select %4 as id_, dense_rank() over (order by code) as rk_ from wzdm) ar "
                          "on ar.id_ = w.%4%5%6 where %7")
        .arg(select.join(QLatin1Char(',')), src.lineTable, src.headerTable, QString::fromLatin1(db::kRowId),
             src.joins.isEmpty() ? QString() : QLatin1Char(' ') + src.joins.join(QLatin1Char(' ')),
             partnerJoin(kind, used), where);
}

// Returns the names in stored order. A database error is passed on, and the windows that call this
// catch it and leave their box as it is.
QStringList departmentStaff(db::Connection& c, const QString& department)
{
    QStringList names;
    c.withRows(QStringLiteral("select name from name where department = ? order by %1").arg(db::kRowId), {department},
               [&](QSqlQuery& q) {
                   while (q.next())
                       names << q.value(0).toString();
               });
    return names;
}

// Takes one of two ways. A kind with sources gets the selects of all of them merged and sorted as
// one list; a kind without gets a single select over its search table, in the kind's own order.
// Either way the result is one insert into the list table, with values in the order of its
// question marks. Nothing is inserted here, though the first way may run a query to decide on a
// column.
QuerySql searchSql(db::Connection& c, const QueryKind& kind, const QString& listTable, const QueryFilters& f)
{
    QuerySql out;
    QStringList columns;
    if (!kind.sources.isEmpty()) {
        // Returns in the search make one column computed from the others:
        // decided first (one row of the returns at most), then applied as
        // the rows go in.
        bool recompute = false;
        // The second source is taken to be the returns, so with a single source there is nothing
        // to ask for.
        if (!kind.returnsRecompute.column.isEmpty() && kind.sources.size() > 1) {
            // The test query has its own list of values. The same source is built again for the
            // insert below and adds its values there, so sharing the list would bind them twice.
            QVariantList values;
            const QString returns = journalSourceSql(c, kind, 1, f, values);
            recompute = !c.scalar(QStringLiteral("select 1 from (%1) r limit 1").arg(returns), values).isNull();
        }
        QStringList outer;
        for (const FillColumn& fc : kind.sources.first().fill) {
            columns << fc.column;
            // The expression stands in the outer select and can use the other columns by name.
            // When the returns have a row, it replaces the column for the rows of all sources, not
            // only for the returned ones.
            outer << (recompute && fc.column == kind.returnsRecompute.column ? kind.returnsRecompute.expression
                                                                            : fc.column);
        }
        QStringList parts;
        // Each call appends its values to out.values, so they end up in the order in which the
        // selects are joined below.
        for (int i = 0; i < kind.sources.size(); ++i)
            parts << journalSourceSql(c, kind, i, f, out.values);
        // Rows go in by day, then article, then source, then tie and row id: for one article on
        // one day, rows of source 0 come before those of source 1. The helper columns ending in an
        // underscore serve this order only and are not inserted. Date1 must be among the fill
        // columns of the first source, as the sort names it.
        out.sql = QStringLiteral("insert into %1 (%2) select %3 from (%4) x order by Date1, rk_, src_, tie_, rid_")
                      .arg(listTable, columns.join(QLatin1Char(',')), outer.join(QLatin1Char(',')),
                           parts.join(QStringLiteral(" union all ")));
        return out;
    }
    QStringList expressions, used;
    // The three lists grow together, so that the expression at each place fills the column at the
    // same place. `used` keeps the original texts for partnerJoin.
    for (const FillColumn& fc : kind.fill) {
        columns << fc.column;
        used << fc.expression;
        expressions << expression(fc.expression);
    }
    // The day before and the day after: both dates are included whatever
    // time of day a value carries.
    QString where = QStringLiteral("h.%1 > ? and h.%1 < ?").arg(kind.dateColumn);
    out.values << f.from.addDays(-1) << f.to.addDays(1);
    headerConditions(c, kind, kind.searchTable, f, where, out.values);
    // One match in any of the columns is enough. Each column adds its own question mark, so the
    // same pattern is appended once per column. Upper case on both sides makes the search ignore
    // case.
    if (!kind.keywordColumns.isEmpty() && !f.keyword.isEmpty()) {
        QStringList any;
        for (const QString& column : kind.keywordColumns) {
            any << QStringLiteral("upper(coalesce(h.%1,'')) like ? escape '\\'").arg(column);
            out.values << db::Dialect::containsPattern(f.keyword.toUpper());
        }
        where += QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    out.sql = QStringLiteral("insert into %1 (%2) select %3 from %4 h%5 where %6 order by %7")
                  .arg(listTable, columns.join(QLatin1Char(',')), expressions.join(QLatin1Char(',')), kind.searchTable,
                       partnerJoin(kind, used), where, kind.order);
    return out;
}

QString displayText(const db::Dataset& data, int row, const QString& column)
{
    return displayText(data.valueAt(row, column));
}

// Gives the text used both on paper and in the exported file. Numbers go through floatText, dates
// lose their time of day, and null becomes an empty string.
QString displayText(const db::FieldValue& v)
{
    if (v.isNull())
        return QString();
    switch (v.variant().typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return db::floatText(v.asDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return dateText(v.asDate());
    default:
        break;
    }
    const QString text = v.asString();
    // Dates read back as text on the embedded engine.
    if (text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
        // Dashes in the right places only make the text a candidate. "2024-05-03 10:20:00" comes
        // out as "2024-05-03", while a number such as "ABCD-12-X9" has the shape but is no valid
        // date and stays as it is.
        const QDate d = v.asDate();
        if (d.isValid())
            return dateText(d);
    }
    return text;
}

// The titles are written as one finished line and are not checked against the columns, so a kind
// must state both in the same order. The rows are read from the dataset as it is loaded, in its
// present order.
os::Written exportCsv(const QString& file, const QString& titles, const db::Dataset& data, const QStringList& columns)
{
    QStringList out{titles};
    for (int row = 0; row < data.recordCount(); ++row) {
        QStringList fields;
        for (const QString& c : columns)
            fields << displayText(data, row, c);
        out << os::csvLine(fields, os::CsvLast::Quoted);
    }
    return os::writeLines(file, out);
}

// The first stored row names the company. On a database error the name is empty, and a print goes
// on without it.
QString ownCompany(db::Connection& c)
{
    try {
        return c.scalar(QStringLiteral("select userunit from userunit order by %1").arg(db::kRowId)).toString();
    } catch (const db::Error&) {
        return QString();
    }
}

// The kind is held by reference and must outlive the window. Its required statements are checked
// before anything is built, because later code reads those optional values without testing them.
// Widgets a kind does not use are either created and hidden or left null, and the two need
// different care: only the null ones must be tested before use.
QueryWindow::QueryWindow(const QueryKind& kind, QWidget* parent) : ui::Window(parent), kind_(kind)
{
    if (!kind.afterPreview)
        qFatal("query kind %s states no afterPreview", qPrintable(kind.key));
    setReactivateAfterPreview(*kind.afterPreview == AfterPreview::OpensAgain);
    requireStated(kind.prints, kind.caption);
    requirePageCaption(kind.prints, kind.caption);
    if (kind.partyFilters && !kind.personRule)
        qFatal("query kind %s states no person rule", qPrintable(kind.key));
    if (!kind.linesTemplate.isEmpty() && !kind.linesShown)
        qFatal("query kind %s states no lines trigger", qPrintable(kind.key));
    setCaption(kind.caption);
    DateTimePicker1 = named(new ui::DateEdit(this), QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = named(new ui::DateEdit(this), QStringLiteral("DateTimePicker2"));
    // The partner, warehouse, department, person and status boxes are created for every kind, even
    // where they are hidden below, because filters() and print() read them without a null test.
    partnerCheckBox = named(new QCheckBox(kind.partnerLabel, this), kind.partnerPrefix + QStringLiteral("CheckBox"));
    partnerEdit = named(new QLineEdit(this), kind.partnerPrefix + QStringLiteral("Edit"));
    partnerEdit->setToolTip(QStringLiteral("可以按关键字查找"));
    partnerButton = button(this, QStringLiteral("选择"), kind.partnerButton);
    ckCheckBox = named(new QCheckBox(kind.storeLabel, this), QStringLiteral("ckCheckBox"));
    storeBox = named(new ui::ComboBox(this), QStringLiteral("storeBox"));
    departmentCheckBox = named(new QCheckBox(kind.departmentLabel, this), QStringLiteral("departmentCheckBox"));
    departmentBox = named(new ui::ComboBox(this), QStringLiteral("departmentBox"));
    name1Box = named(new ui::ComboBox(this), QStringLiteral("name1Box"));
    // Without a label of its own the person has no check box. filters() then takes the name
    // without asking for a tick under the Separate rule, and the layout below shows a plain label
    // in its place.
    nameCheckBox = kind.personCheckLabel.isEmpty()
                       ? nullptr
                       : named(new QCheckBox(kind.personCheckLabel, this), QStringLiteral("nameCheckBox"));
    typeCheckBox = nullptr;
    if (!kind.typeColumn.isEmpty()) {
        typeCheckBox = named(new QCheckBox(kind.typeLabel, this), QStringLiteral("typeCheckBox"));
        // The buttons are matched with kind.typeValues by position, so captions and values must be
        // stated in the same order.
        for (const QString& caption : kind.typeCaptions)
            typeButtons << new QRadioButton(caption, this);
        // One button is checked from the start, so ticking the type box alone already selects a
        // type.
        if (!typeButtons.isEmpty())
            typeButtons.first()->setChecked(true);
    }
    statusCheckBox = named(new QCheckBox(kind.statusLabel, this), QStringLiteral("statusCheckBox"));
    statusBox = named(new ui::ComboBox(this), QStringLiteral("statusBox"));
    sortBox = nullptr;
    seleBox = nullptr;
    nameEdit = nullptr;
    tjLabel = nullptr;
    ProgressBar1 = nullptr;
    if (!kind.sortItems.isEmpty()) {
        sortBox = named(new ui::ComboBox(this), QStringLiteral("sortBox"));
        sortBox->setEditable(false);
        sortBox->setItems(kind.sortItems);
        // No order is preselected, and findBitBtnClick refuses to search until one has been
        // chosen.
        sortBox->setCurrentIndex(-1);
        tjLabel = named(new QLabel(this), QStringLiteral("tjLabel"));
        tjLabel->setMinimumWidth(160);
        ProgressBar1 = named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
        // The range belongs to fill(), which adds 4 after each of its three steps: 4, 8, 12.
        // Another step there needs a wider range here.
        ProgressBar1->setRange(0, 12);
        ProgressBar1->setValue(0);
    }
    findEdit = nullptr;
    if (!kind.keywordColumns.isEmpty())
        findEdit = named(new QLineEdit(this), QStringLiteral("findEdit"));
    if (kind.articleSearch) {
        seleBox = named(new ui::ComboBox(this), QStringLiteral("seleBox"));
        seleBox->setEditable(false);
        nameEdit = named(new QLineEdit(this), QStringLiteral("nameEdit"));
    }
    storeBox->setEditable(false);
    departmentBox->setEditable(kind.editablePersonBoxes);
    name1Box->setEditable(kind.editablePersonBoxes);
    findBitBtn = button(this, QStringLiteral("查询"), QStringLiteral("findBitBtn"));
    printBitBtn = button(this, QStringLiteral("打印"), QStringLiteral("printBitBtn"));
    out_dataBitBtn = kind.exportTitles.isEmpty() ? nullptr
                                                 : button(this, QStringLiteral("导出数据"), QStringLiteral("out_dataBitBtn"));
    quitBitBtn = button(this, QStringLiteral("退出"), QStringLiteral("quitBitBtn"));
    bindQuit(quitBitBtn);
    DBGrid1 = named(new ui::DataGrid(this), QStringLiteral("DBGrid1"));
    // The table has no name yet; activate() has it opened on a work table made for this window.
    list = new db::Table(db::Connection::main(), QString(), this);
    list->setFieldDefs(fieldDefs(kind.listColumns));
    DBGrid2 = nullptr;
    lines = nullptr;
    // `lines` stays null for a kind without a lines grid, and this is what the other methods test
    // before they touch the grid or its table.
    if (!kind.linesTemplate.isEmpty()) {
        DBGrid2 = named(new ui::DataGrid(this), QStringLiteral("DBGrid2"));
        lines = new db::Table(db::Connection::main(), QString(), this);
        lines->setFieldDefs(fieldDefs(kind.lineGrid));
    }

    auto* top = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    tools->addWidget(findBitBtn);
    tools->addWidget(printBitBtn);
    if (out_dataBitBtn)
        tools->addWidget(out_dataBitBtn);
    tools->addWidget(quitBitBtn);
    tools->addStretch();
    top->addLayout(tools);
    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("查询日期  从"), this), 0, 0);
    filters->addWidget(DateTimePicker1, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("到"), this), 0, 2);
    filters->addWidget(DateTimePicker2, 0, 3);
    // Counts the grid rows in use. Only filters that are shown take one, so hidden ones leave no
    // gap. The sort and article boxes stand in columns 4 and 5 on fixed rows and do not depend on
    // it.
    int row = 1;
    if (kind.partnerFilter) {
        filters->addWidget(partnerCheckBox, row, 0);
        filters->addWidget(partnerEdit, row, 1, 1, 2);
        filters->addWidget(partnerButton, row, 3);
        ++row;
    } else {
        partnerCheckBox->hide();
        partnerEdit->hide();
        partnerButton->hide();
    }
    if (kind.storeFilter) {
        filters->addWidget(ckCheckBox, row, 0);
        filters->addWidget(storeBox, row, 1);
        ++row;
    } else {
        ckCheckBox->hide();
        storeBox->hide();
    }
    for (const StoreFilter& s : kind.moreStores) {
        auto* check = named(new QCheckBox(s.label, this), s.checkName);
        auto* box = named(new ui::ComboBox(this), s.boxName);
        box->setEditable(false);
        // filters() and print() find these boxes again by the names stated in the kind, so the
        // names must differ within one kind; a second box of the same name would replace the first
        // in the hash.
        storeChecks_.insert(s.checkName, check);
        storeBoxes_.insert(s.boxName, box);
        filters->addWidget(check, row, 0);
        filters->addWidget(box, row, 1);
        ++row;
        connect(box, &ui::ComboBox::entered, this, [this, box] { moreStoreEnter(box); });
    }
    if (kind.partyFilters) {
        filters->addWidget(departmentCheckBox, row, 0);
        filters->addWidget(departmentBox, row, 1);
        if (nameCheckBox)
            filters->addWidget(nameCheckBox, row, 2);
        else
            filters->addWidget(new QLabel(QStringLiteral("经手人"), this), row, 2);
        filters->addWidget(name1Box, row, 3);
        ++row;
    } else {
        // nameCheckBox is null for kinds without a person label, hence the test in the loop.
        for (QWidget* w : std::initializer_list<QWidget*>{departmentCheckBox, departmentBox, name1Box, nameCheckBox})
            if (w)
                w->hide();
    }
    if (typeCheckBox) {
        auto* types = new QHBoxLayout;
        for (QRadioButton* b : std::as_const(typeButtons))
            types->addWidget(b);
        filters->addWidget(typeCheckBox, row, 0);
        filters->addLayout(types, row, 1, 1, 3);
        ++row;
    }
    if (findEdit) {
        filters->addWidget(new QLabel(kind.keywordLabel, this), row, 0);
        filters->addWidget(findEdit, row, 1, 1, 3);
        ++row;
    }
    if (kind.statusFilter) {
        filters->addWidget(statusCheckBox, row, 0);
        filters->addWidget(statusBox, row, 1);
    } else {
        statusCheckBox->hide();
        statusBox->hide();
    }
    if (sortBox) {
        filters->addWidget(new QLabel(QStringLiteral("排序方式"), this), 0, 4);
        filters->addWidget(sortBox, 0, 5);
    }
    if (seleBox) {
        filters->addWidget(new QLabel(QStringLiteral("查询项目"), this), 1, 4);
        filters->addWidget(seleBox, 1, 5);
        filters->addWidget(new QLabel(QStringLiteral("查询商品"), this), 2, 4);
        filters->addWidget(nameEdit, 2, 5);
    }
    filters->setColumnStretch(6, 1);
    top->addLayout(filters);
    top->addWidget(DBGrid1, 2);
    if (DBGrid2)
        top->addWidget(DBGrid2, 1);
    auto* sums = new QHBoxLayout;
    // Each total gets a read-only box, stored under its name. computeTotals finds the box by that
    // name, and print() offers its text as the mark of the same name.
    for (const QueryTotal& t : kind.totals) {
        auto* box = named(new QLineEdit(this), t.name);
        box->setReadOnly(true);
        sums->addWidget(new QLabel(t.caption, this));
        sums->addWidget(box);
        totals_.insert(t.name, box);
    }
    sums->addStretch();
    if (!kind.note.isEmpty())
        sums->addWidget(new QLabel(kind.note, this));
    top->addLayout(sums);
    operatorLabel = nullptr;
    now_date = nullptr;
    if (kind.statusLine) {
        operatorLabel = named(new QLabel(this), QStringLiteral("operator"));
        now_date = named(new QLabel(this), QStringLiteral("now_date"));
        operatorLabel->setMinimumWidth(100);
        now_date->setMinimumWidth(100);
        auto* status = new QHBoxLayout;
        if (!kind.signerCaption.isEmpty()) {
            status->addWidget(new QLabel(kind.signerCaption, this));
            // The signer is read once, when the window is built, whereas the operator and the date
            // are set again at each activation.
            status->addWidget(named(new QLabel(grobalsForm->get_print_label1(), this), QStringLiteral("signer")));
            status->addSpacing(20);
        }
        status->addWidget(new QLabel(QStringLiteral("操作员："), this));
        status->addWidget(operatorLabel);
        status->addSpacing(20);
        status->addWidget(new QLabel(QStringLiteral("日期："), this));
        status->addWidget(now_date);
        status->addStretch();
        top->addLayout(status);
    }
    if (tjLabel) {
        auto* progress = new QHBoxLayout;
        progress->addWidget(tjLabel);
        progress->addWidget(ProgressBar1, 1);
        top->addLayout(progress);
    }
    resize(900, 620);

    connect(findBitBtn, &QPushButton::clicked, this, &QueryWindow::findBitBtnClick);
    connect(printBitBtn, &QPushButton::clicked, this, &QueryWindow::printBitBtnClick);
    if (out_dataBitBtn)
        connect(out_dataBitBtn, &QPushButton::clicked, this, &QueryWindow::out_dataBitBtnClick);
    connect(partnerButton, &QPushButton::clicked, this, &QueryWindow::selectPartner);
    connect(storeBox, &ui::ComboBox::entered, this, &QueryWindow::storeBoxEnter);
    connect(departmentBox, &ui::ComboBox::entered, this, &QueryWindow::departmentBoxEnter);
    connect(name1Box, &ui::ComboBox::entered, this, &QueryWindow::name1BoxEnter);
    connect(statusBox, &ui::ComboBox::entered, this, &QueryWindow::statusBoxEnter);
    if (seleBox)
        connect(seleBox, &ui::ComboBox::entered, this, &QueryWindow::seleBoxEnter);
    // Clicks come as a signal, but entering and leaving a grid is seen only as focus events, so
    // this object also filters the grids' events. The lines grid is watched only under the one
    // rule that reacts to it.
    if (lines) {
        connect(DBGrid1, &ui::DataGrid::cellClicked, this, [this](int, const QString&) { DBGrid1CellClick(); });
        DBGrid1->installEventFilter(this);
        if (*kind.linesShown == LinesShown::OnListOrLinesEnter)
            DBGrid2->installEventFilter(this);
    }
}

QueryWindow::~QueryWindow() = default;

// Starts afresh at each activation, unlike PriceWindow, which keeps its first table. The new
// tables are opened before the earlier ones are dropped, so the datasets are no longer on a table
// when it goes.
void QueryWindow::activate()
{
    if (kind_.statusLine) {
        setCaptionSuffix(QStringLiteral("-") + grobalsForm->get_software_name());
        operatorLabel->setText(session::operatorName());
        now_date->setText(dateText(QDate::currentDate()));
    }
    // Each opening starts from new, empty work tables and today's dates;
    // the copies of an earlier one are of no further use.
    const QStringList earlier{listTable_, linesTable_};
    // The names in use so far have been saved just above, because the calls that follow are given
    // the members to fill in.
    list->close();
    openReadOnlyWorkTable(kind_.listTemplate, listTable_, list, DBGrid1);
    if (lines) {
        lines->close();
        openReadOnlyWorkTable(kind_.linesTemplate, linesTable_, lines, DBGrid2);
    }
    // A name that is the same as before belongs to a table now open and must not be dropped. On
    // the first opening both names are empty and there is nothing to do.
    for (const QString& name : earlier) {
        if (name.isEmpty() || name == listTable_ || name == linesTable_)
            continue;
        try {
            // A failed drop does not keep the window from opening; the remaining steps run as
            // usual.
            conn().exec(QStringLiteral("drop table %1").arg(name));
        } catch (const db::Error&) {
        }
        conn().forgetColumns(name);
    }
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    if (kind_.clearTotalsOnOpen)
        for (QLineEdit* box : std::as_const(totals_))
            box->clear();
}

// Loads the lines as the kind's rule says: on entering the list, on entering either grid, or on
// leaving the list. The event is then passed on, so the grids still handle their focus themselves.
bool QueryWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (lines) {
        const bool listGrid = watched == DBGrid1;
        const LinesShown shown = *kind_.linesShown;
        const bool onEnter = listGrid ? shown == LinesShown::OnListEnter || shown == LinesShown::OnListOrLinesEnter
                                      : shown == LinesShown::OnListOrLinesEnter;
        if (e->type() == QEvent::FocusIn && onEnter)
            showLines();
        else if (e->type() == QEvent::FocusOut && listGrid && shown == LinesShown::OnListLeave)
            showLines();
    }
    return ui::Window::eventFilter(watched, e);
}

// Reads the boxes into one value, so that the search does not touch any widget. A field left empty
// means no condition, which is how an unticked box and a ticked but empty one both end up.
QueryFilters QueryWindow::filters() const
{
    QueryFilters f;
    f.from = DateTimePicker1->date();
    f.to = DateTimePicker2->date();
    if (partnerCheckBox->isChecked())
        f.partnerName = partnerEdit->text();
    if (kind_.storeFilter && ckCheckBox->isChecked())
        f.store = storeBox->text();
    // Under Separate each box obeys its own tick. Under the other rules the department's tick
    // governs both: without it a name in the person box is ignored, and with it both texts are
    // handed on, for headerConditions to choose between.
    if (kind_.personRule == PersonRule::Separate) {
        if (departmentCheckBox->isChecked())
            f.department = departmentBox->text();
        if (!nameCheckBox || nameCheckBox->isChecked())
            f.person = name1Box->text();
    } else if (departmentCheckBox->isChecked()) {
        f.department = departmentBox->text();
        f.person = name1Box->text();
    }
    for (const StoreFilter& s : kind_.moreStores)
        if (storeChecks_.value(s.checkName)->isChecked())
            f.stores.insert(s.column, storeBoxes_.value(s.boxName)->text());
    f.type = typeValue();
    if (kind_.statusFilter && statusCheckBox->isChecked())
        f.status = statusBox->text();
    // The sort, keyword and article boxes exist only for some kinds; where one is missing, its
    // field stays empty and the search goes without it.
    if (sortBox)
        f.sort = sortBox->text();
    if (findEdit)
        f.keyword = findEdit->text();
    if (seleBox) {
        f.searchItem = seleBox->text();
        f.searchText = nameEdit->text();
    }
    return f;
}

// Refills the list table and says whether that worked. The list is left closed in both cases, and
// findBitBtnClick opens it again.
bool QueryWindow::fill()
{
    db::Connection& c = conn();
    const QueryFilters f = filters();
    auto step = [this] {
        if (ProgressBar1)
            ProgressBar1->setValue(ProgressBar1->value() + 4);
    };
    try {
        list->close();
        // The insert adds to what the table holds, so the rows of the last search would otherwise
        // be listed and totalled a second time.
        c.exec(QStringLiteral("delete from %1").arg(listTable_));
        const QuerySql q = searchSql(c, kind_, listTable_, f);
        step();
        c.exec(q.sql, q.values);
        step();
        // These statements work on the filled table, so they must come after the insert and run in
        // the order stated. The table's name is known only once the window is open, which is why
        // the kind writes a mark for it.
        for (const QString& statement : kind_.afterFill)
            c.exec(QString(statement).replace(QStringLiteral("{list}"), listTable_));
        step();
    } catch (const db::Error&) {
        // With quietErrors the error is reported here through error_db; without it findBitBtnClick
        // shows its own message. One failure is therefore reported in just one of the two places.
        if (kind_.quietErrors)
            grobalsForm->error_db(kind_.searchTable);
        return false;
    }
    return true;
}

// Returns the stored value that belongs to the checked button, or an empty string while the type
// box is not ticked. The loop stops at the shorter of the two lists, so a button without a value
// also gives an empty string.
QString QueryWindow::typeValue() const
{
    if (!typeCheckBox || !typeCheckBox->isChecked())
        return QString();
    for (int i = 0; i < typeButtons.size() && i < kind_.typeValues.size(); ++i)
        if (typeButtons.at(i)->isChecked())
            return kind_.typeValues.at(i);
    return QString();
}

// Runs one search from the checks to the totals. Nothing happens before activate() has made the
// list table. The order is fixed: the list is filled, then opened, and only then can it be asked
// whether it holds a row.
void QueryWindow::findBitBtnClick()
{
    if (listTable_.isEmpty())
        return;
    if (sortBox && sortBox->text().isEmpty()) {
        ui::inform(QStringLiteral("请选择排序方式"));
        return;
    }
    if (tjLabel) {
        tjLabel->setText(QStringLiteral("正在统计，请稍候..."));
        ProgressBar1->setValue(0);
    }
    const bool ok = fill();
    // Opened after a failure as well, so that the grid shows whatever the table holds now and is
    // not left closed.
    try {
        list->open();
    } catch (const db::Error&) {
    }
    if (tjLabel)
        tjLabel->setText(QStringLiteral("统计完毕"));
    if (!ok) {
        if (!kind_.quietErrors)
            ui::inform(kDatabaseError);
        return;
    }
    const bool found = !list->isEmpty();
    if (!found && !kind_.noMatch.isEmpty())
        ui::inform(kind_.noMatch);
    // For a kind with totalsOnlyWhenFound, a search without matches leaves the totals untouched;
    // for the others they are computed from the empty list.
    if (found || !kind_.totalsOnlyWhenFound)
        computeTotals();
}

// Adds up the columns in the work tables, not in the loaded rows, so the tables must be filled
// before it is called. It runs after a search and again whenever the lines change, since a total
// may belong to either table.
void QueryWindow::computeTotals()
{
    for (const QueryTotal& t : kind_.totals) {
        QLineEdit* box = totals_.value(t.name);
        // A total over the lines of a kind without a lines table has no table name, and is skipped
        // along with totals that have no box.
        const QString table = t.overLines ? linesTable_ : listTable_;
        if (!box || table.isEmpty())
            continue;
        double value = 0;
        switch (t.sum) {
        case QueryTotal::Currency:
            value = grobalsForm->All_money1(table, t.column);
            break;
        case QueryTotal::Plain:
            value = grobalsForm->All_num2(table, t.column);
            break;
        case QueryTotal::Cents:
            // The sum is rounded, not each row: three rows of 0.334 add up to 1.002 and show 1,
            // while rounding each one first would give 0.99.
            value = helpers::round2(grobalsForm->All_num2(table, t.column));
            break;
        }
        box->setText(db::floatText(value));
    }
}

void QueryWindow::DBGrid1CellClick() { showLines(); }

// Copies the lines of the current list row's document into the lines table. The order is close,
// copy, round, open: the stored figures are rounded before the table is opened, so the grid and
// the totals both work on the rounded values.
void QueryWindow::showLines()
{
    if (!lines || linesTable_.isEmpty())
        return;
    // The code is read only while the list has a current row; otherwise it is empty.
    const QString code = list->isEmpty() || list->currentIndex() < 0 ? QString() : list->field(QStringLiteral("code")).asString();
    db::Connection& c = conn();
    try {
        lines->close();
        // With an empty list the lines are cleared, so that those of a document from an earlier
        // search do not stay under it.
        if (list->isEmpty()) {
            c.exec(QStringLiteral("delete from %1").arg(linesTable_));
        } else {
            copyDocumentLines(c, linesTable_, kind_.lineTable, kind_.lineColumns, code);
            roundLines();
        }
    } catch (const db::Error&) {
        grobalsForm->error_db(kind_.lineTable);
    }
    try {
        lines->open();
    } catch (const db::Error&) {
    }
    // Some totals may be taken over the lines, and those change with each document shown.
    computeTotals();
}

// Half to even as the stored documents round; the engines' own round()
// differ on ties, so the values are rounded here.
void QueryWindow::roundLines()
{
    db::Connection& c = conn();
    // The map gives the number of decimals for each column. 2 and 3 have their own function, and
    // any other number is rounded to 4. With 2 decimals 0.125 becomes 0.12 and 0.375 becomes 0.38.
    for (auto it = kind_.lineDecimals.begin(); it != kind_.lineDecimals.end(); ++it) {
        QList<QPair<QVariant, double>> rows;
        // The rows are collected first and updated afterwards, so that no update runs on the table
        // while the query is still reading it. Null values are left out and stay null.
        c.withRows(QStringLiteral("select %1, %2 from %3 where %2 is not null").arg(db::kRowId, it.key(), linesTable_),
                   {}, [&](QSqlQuery& q) {
                       while (q.next())
                           rows << qMakePair(q.value(0), q.value(1).toDouble());
                   });
        for (const auto& [id, value] : std::as_const(rows)) {
            const double rounded = it.value() == 2   ? helpers::round2(value)
                                   : it.value() == 3 ? helpers::round3(value)
                                                     : helpers::round4(value);
            // Values that are already round are not written back, which saves a statement for each
            // of them.
            if (rounded != value)
                c.exec(QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(linesTable_, it.key(), db::kRowId),
                       {rounded, id});
        }
    }
}

void QueryWindow::printBitBtnClick()
{
    choosePrint(printBitBtn, kind_.prints, [this](const PrintLayout& l) { print(l); });
}

// Fills the layout's marks, builds the report over the open list and shows its preview. The
// dataset is the list itself, so the paper has the rows of the last search even when the boxes
// have been changed since.
void QueryWindow::print(const PrintLayout& layout)
{
    // `empty` may be read without a test, because requireStated stopped the program in the
    // constructor if a printing entry had left it out. With an empty text in it the print goes on
    // with an empty list.
    if (list->isEmpty() && !layout.empty->noLines.isEmpty()) {
        ui::inform(layout.empty->noLines);
        return;
    }
    double total = 0;
    // The first total over the list supplies both the total and the amount in words, so the order
    // of the totals in the kind matters. The others can be printed under their own names. Without
    // any total over the list the amount is 0.
    for (const QueryTotal& t : kind_.totals)
        if (!t.overLines) {
            total = grobalsForm->All_money1(listTable_, t.column);
            break;
        }
    // The texts of the boxes are taken whether or not their check boxes are ticked; only the type
    // follows its tick, through typeValue().
    QHash<QString, QString> values{
        {QStringLiteral("company"), ownCompany(conn())},
        {QStringLiteral("date1"), dateText(DateTimePicker1->date())},
        {QStringLiteral("date2"), dateText(DateTimePicker2->date())},
        {QStringLiteral("store"), storeBox->text()},
        {QStringLiteral("partner"), partnerEdit->text()},
        {QStringLiteral("department"), departmentBox->text()},
        {QStringLiteral("person"), name1Box->text()},
        {QStringLiteral("status"), statusBox->text()},
        {QStringLiteral("total"), db::floatText(total)},
        {QStringLiteral("words"), helpers::SmallTOBig(total)},
        {QStringLiteral("today"), dateText(QDate::currentDate())},
        {QStringLiteral("label"), grobalsForm->get_print_label()},
        {QStringLiteral("type"), typeValue()},
    };
    // These entries come after the general ones and replace them where the keys are equal, so a
    // kind's own column or total name takes precedence over a general mark.
    for (const StoreFilter& s : kind_.moreStores)
        values.insert(s.column, storeBoxes_.value(s.boxName)->text());
    for (auto it = totals_.begin(); it != totals_.end(); ++it)
        values.insert(it.key(), it.value()->text());
    std::unique_ptr<report::Report> form = buildReport(layout, values, list);
    if (kind_.landscape)
        form->page = report::PageSetup::a4Landscape();
    // Gives the data fields the same text form as the export. Labels are passed over, as their
    // text was filled in when the report was built.
    for (const auto& item : form->detail().items())
        if (auto* field = dynamic_cast<report::DataField*>(item.get()))
            field->format = [](const db::FieldValue& v) { return displayText(v); };
    // Points at the report only while the preview is running. It is reset before `form` is
    // destroyed at the end of this method, since it would otherwise be left pointing at a deleted
    // report.
    printing_ = form.get();
    try {
        form->preview(this);
    } catch (const db::Error&) {
    }
    printing_ = nullptr;
}

void QueryWindow::out_dataBitBtnClick()
{
    if (!list->isEmpty()) {
        const QString file = ui::saveCsvFile(this);
        if (!file.isEmpty() && !ui::written(file, exportCsv(file, kind_.exportTitles, *list, kind_.exportColumns)))
            return;
    }
    ui::inform(QStringLiteral("数据导出完毕"));
}

// The box takes the partner's name, and headerConditions looks the code up again from it when the
// search runs. Picking nothing, or a code without a name, leaves the box unchanged.
void QueryWindow::selectPartner()
{
    const bool customers = kind_.partnerTable == QLatin1String("xfdm");
    const QString code = customers ? pickCustomer() : pickSupplier();
    if (code.isEmpty())
        return;
    try {
        const QString name = partnerNameFor(conn(), kind_.partnerTable, code);
        if (name.isNull())
            return;
        partnerEdit->setText(name);
        // After a pick the name is locked against typing, unless the kind allows keywords or
        // corrections to be typed over it.
        partnerEdit->setReadOnly(!kind_.partnerStaysEditable);
    } catch (const db::Error&) {
    }
}

void QueryWindow::storeBoxEnter() { grobalsForm->select11(dm1->ckADOTable, QStringLiteral("storename"), storeBox); }

void QueryWindow::departmentBoxEnter()
{
    grobalsForm->select11(dm1->departmentADOTable, QStringLiteral("department"), departmentBox);
}

// Offers the staff of the chosen department, read anew each time the box is entered. Kinds with
// askDepartment leave the whole choice to get_department_name, which is given both boxes.
void QueryWindow::name1BoxEnter()
{
    if (kind_.askDepartment) {
        grobalsForm->get_department_name(departmentBox, name1Box);
        return;
    }
    const QString department = departmentBox->text();
    if (department.isEmpty())
        return;
    // Cleared before the query, so for these kinds a failed query leaves the box empty. For the
    // others the earlier list and name stay.
    if (kind_.personEnterClears) {
        name1Box->setItems({});
        name1Box->setText(QString());
    }
    QStringList names;
    try {
        names = departmentStaff(conn(), department);
    } catch (const db::Error&) {
        return;
    }
    name1Box->setItems(names);
}

// One handler serves all the extra warehouse boxes; each connection passes its own box. After a
// database error the list of names is empty, and so is the box.
void QueryWindow::moreStoreEnter(ui::ComboBox* box)
{
    QStringList names;
    try {
        conn().withRows(QStringLiteral("select storename from ck order by %1").arg(db::kRowId), {}, [&](QSqlQuery& q) {
            while (q.next())
                names << q.value(0).toString();
        });
    } catch (const db::Error&) {
        grobalsForm->error_db(QStringLiteral("ck"));
    }
    // Items and text are both emptied before the new list goes in, so an earlier choice is dropped
    // when the box is entered again.
    box->setItems({});
    box->setText(QString());
    box->setItems(names);
}

// These texts are the keys of searchColumn and must match them exactly. An item without a key
// there would give no column, and the search would ignore the text typed for it.
void QueryWindow::seleBoxEnter()
{
    if (seleBox)
        seleBox->setItems({QStringLiteral("商品代码"), QStringLiteral("商品名称"), QStringLiteral("规格/型号"),
                           QStringLiteral("条形码")});
}

// Blank entries are left out of the list. The box is filled only after the query has succeeded, so
// after an error it keeps the items it had.
void QueryWindow::statusBoxEnter()
{
    try {
        QStringList items;
        conn().withRows(QStringLiteral("select %1 from %2 order by %3")
                            .arg(kind_.statusItemsColumn, kind_.statusItemsTable, db::kRowId),
                        {}, [&](QSqlQuery& q) {
                            while (q.next())
                                if (!q.value(0).toString().isEmpty())
                                    items << q.value(0).toString();
                        });
        statusBox->setItems(items);
    } catch (const db::Error&) {
    }
}

}  // namespace documents
