// Every table of a fresh catalog. Columns are in the order the windows and
// the report templates expect (work tables copy a template column by column,
// and several inserts rely on that order); the columns that the login's
// schema upgrade adds to older catalogs are already part of each definition.
#include "schema/tables.h"

#include <QHash>
#include <initializer_list>

namespace schema {

namespace {

using Cols = std::vector<Column>;
using Idx = std::vector<Index>;

// Column shorthands: Unicode text, 8-bit text, number, date, picture.
Column S(const char* name, int width = 0) { return {QString::fromLatin1(name), Type::Text, width}; }
// The difference from S lives only in the definition: columnType maps both to the same database
// text type, so swapping one for the other does not change the created column.
Column S8(const char* name, int width = 0) { return {QString::fromLatin1(name), Type::Text8, width}; }
// Used for every numeric column below, counts and percentages included, so whole numbers are
// stored as double precision too.
Column F(const char* name) { return {QString::fromLatin1(name), Type::Float, 0}; }
Column D(const char* name) { return {QString::fromLatin1(name), Type::Date, 0}; }
Column B(const char* name) { return {QString::fromLatin1(name), Type::Blob, 0}; }

// Joins column lists in the order given, which becomes the column order of the table. Repeated
// names are not noticed here, so a column appended to a shared list must not already be in it.
Cols cat(std::initializer_list<Cols> parts)
{
    Cols all;
    for (const Cols& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Each string becomes an index of its own, and a comma inside a string makes one index over
// several columns. So {"code", "date1"} gives two indexes, while {"name,menu2"} gives a single
// combined one. None of them is unique.
Idx on(std::initializer_list<const char*> columns)
{
    Idx idx;
    for (const char* c : columns)
        idx.push_back({QString::fromLatin1(c), false});
    return idx;
}

// A code that names one row: a unique key, compared as the catalog compares
// text, then the table's lookup indexes.
Idx keyed(const char* key, Idx lookups = {})
{
    // The key goes to the front because keyedInOrder reaches it through front(). The list was
    // taken by value, so the caller's own list is not changed.
    lookups.insert(lookups.begin(), {QString::fromLatin1(key), true});
    return lookups;
}

// The same, the key also read in its order: a page at a time (the pickers) or
// a range of it (code numbering).
Idx keyedInOrder(const char* key, Idx lookups = {})
{
    // keyed puts at least the key into the list, so front() below is valid even when no lookups
    // are given.
    Idx idx = keyed(key, std::move(lookups));
    idx.front().ordered = true;
    return idx;
}

// Document headers are found by number and listed by date; lines also by article.
Idx header(std::initializer_list<const char*> partnerColumns = {})
{
    // Partner columns follow the two fixed ones, each as a separate index: header({"xfdm",
    // "show_code"}) gives four, on code, date1, xfdm and show_code. Without an argument only the
    // first two are made.
    Idx idx = on({"code", "date1"});
    for (const char* c : partnerColumns)
        idx.push_back({QString::fromLatin1(c), false});
    return idx;
}

// None of these can be unique, since all the lines of one document repeat its code and date, and
// an article may occur in many documents.
Idx lines() { return on({"code", "date1", "wz_code"}); }

// The article columns every editing template and most report rows start with.
Cols article(int nameWidth, int unitWidth)
{
    // Only the name and unit widths differ between the templates; the order of code, name, type
    // and unit is fixed here, so a change moves columns in every table that uses it.
    return {S("Wz_code", 18), S("Wz_name", nameWidth), S("Wz_type", 18), S("Wz_unit", unitWidth)};
}

// Defines the tables from top to bottom into one list, which is also the order in which
// createTables creates them. A definition that borrows columns has to stand below its source,
// because only tables already added can be found.
std::vector<Table> build()
{
    std::vector<Table> t;
    // Indexes are optional, and the tables added without them are created with columns only. The
    // arguments are taken by value and moved into the list.
    auto add = [&t](const char* name, Cols columns, Idx indexes = {}) {
        t.push_back({QString::fromLatin1(name), std::move(columns), std::move(indexes)});
    };
    // The columns of a table defined earlier; the *temp copies take its shape.
    auto columnsOf = [&t](const char* source) {
        // The comparison is exact, so the source must be spelled as it was added. The columns are
        // returned as a copy, which keeps them valid while add grows the vector and may move its
        // elements.
        for (const Table& s : t)
            if (s.name == QLatin1String(source))
                return s.columns;
        // An unknown source stops a debug build and shows its name. Where Qt's asserts are
        // switched off, the empty list below is returned instead and the new table has no columns.
        Q_ASSERT_X(false, "schema::build", source);
        return Cols{};
    };
    // Takes over columns only. The copy has none of the source's indexes, so a key that is unique
    // in the source may repeat in the copy.
    auto like = [&add, &columnsOf](const char* name, const char* source) { add(name, columnsOf(source)); };

    // --- Shell: company, operators, running stock, work-table templates ---
    add("userunit", {S("userunit"), S("superuser"), S("username"), S("secu"), S("ime")});
    // The unique key covers the pair: an article can have one row in each warehouse, but a second
    // row for the same article and warehouse is refused. Neither column is unique by itself.
    add("kc_name_all",
        {S("code1", 18), S("wz_name", 16), S("wz_type", 18), S("wz_unit", 8), F("num"), S("store", 10)},
        {{QStringLiteral("code1,store"), true}});
    add("temp", {S("code"), S("Code1", 18), S("Wz_name", 16), S("Wz_type", 18), S("Wz_unit", 8), F("Num"),
                 S("Store", 10)});
    like("temp1", "temp");
    add("code", {S("code")});

    // --- Master data ---
    add("wzdml", {S("code", 18), S("name", 26), S("short", 12), S("unit", 10), S("remark", 40)}, keyed("code"));
    // Three indexes result: the unique key on code, which is also read in order, one on txm_code
    // and a combined one on name and shape. The columns listed by searchColumns in the catalog
    // code belong to this table, so renaming one of them here means renaming it there.
    add("wzdm",
        {S("code"), S("name"), S("type"), S("short"), S("shape"), S("units"), S("area"), F("ck_inprice"),
         F("ck_show"), S("information"), F("alarm_point"), F("rate_in"), F("rate_show"), S("txm_code"),
         S("pz_code"), S("trademark"), S("drug"), S("term"), S("production"), F("alarm_point_hight"),
         S8("produce_ph", 16), F("rate_jg"), F("pf_show"), S("comment"), S8("hw_code", 12), S("units2"),
         F("num2"), F("tax_rate_show"), F("jj_inprice"), F("jj_show"), F("store_up"), F("store_down"),
         F("store_num"), S8("unit2", 12)},
        keyedInOrder("code", on({"txm_code", "name,shape"})));
    like("wzdmtemp", "wzdm");
    // Both partner tables begin with these 22 columns, so a column added here reaches gfdm and
    // xfdm, and through them their temp copies.
    const Cols partner = {S("code"), S("unitname"), S("short"), S("name"), S("region"), S("tel"), S("mobil"),
                          S("fax"), S("email"), S("unitnet"), S("taxcode"), S("bankname"), S("bankcode"),
                          S("qq"), S8("bankname2", 30), S8("bankcode2", 20), S("post"), S("address"),
                          S("remark"), S("hc_unitname"), S("hc_address"), S("hc_tel")};
    add("gfdm", partner, keyedInOrder("code", on({"unitname"})));
    // The two card columns come after the shared ones, which leaves the first 22 at the same
    // positions as in gfdm. Inserting them earlier would shift the rest for anything that works by
    // position.
    add("xfdm", cat({partner, {S("card"), F("card_rate")}}), keyedInOrder("code", on({"unitname", "card"})));
    like("gfdmtemp", "gfdm");
    like("xfdmtemp", "xfdm");
    // Holds the one Blob column of the catalog, photo; nametemp receives it as well because it
    // copies this definition.
    add("name", {S("code"), S("name"), S("sex"), S("department"), S("duty"), S("post"), S("exprience"),
                 S("special"), S("tel"), S("mobil"), S("email"), S("native"), S("call"), S("idcard"),
                 S("address"), S("workdate"), S("remark"), S("secu"), S("empowers"), B("photo")});
    like("nametemp", "name");
    add("units", {S("units")});
    add("color", {S8("color", 12)});
    add("size", {S("size")});
    add("material", {S("material")});
    add("region", {S("region")});
    add("mycompany", {S("unitname"), S("tel"), S("fax"), S("address"), S("post"), S("email"), S("unitnet"),
                      S("bankname"), S("bankcode"), S8("bankname2", 30), S8("bankcode2", 20), S("taxcode")});
    add("department", {S("Department", 32), S8("short", 20)});
    // There is no code column here: the name itself is the unique key, so two warehouses cannot
    // share one.
    add("ck", {S("storename"), S("storeplace")}, keyed("storename"));
    add("sfk", {S("Sfk_name"), S("Bank_name"), S("Bank_code"), S("Beizhu")});
    add("rmb", {S("Name1"), F("Rate1"), S("Sign"), S("Yes1")});
    add("base", {S("Experience"), S("DutyCall"), S("Area"), S("Fp_type"), S("Fk_type"), S("sex"), S("sk_type"),
                 S8("jh_status", 12), S8("gzjj_type", 10)});
    add("base1", {S("zxmt"), S("fh_address")});
    add("base_sc", {S8("gzjj_type", 10)});
    // Shared by bom and its temp table so that the two keep the same order. Only bom is given
    // indexes, and those are not unique, so several rows can carry the same code.
    const Cols bomColumns = {S("code", 18), S("wz_code", 18), S("wz_name", 16), S("wz_type", 18),
                             S("wz_unit", 10), F("wz_num"), F("in_price"), F("in_money"), F("show_price"),
                             F("show_money"), S("remark", 40)};
    add("bom", bomColumns, on({"code", "wz_code"}));
    add("bomtemp", bomColumns);

    // --- Purchasing: stock-in, orders, returns to suppliers, payments ---
    add("in_name", {S("code"), D("date1"), D("input_date"), S("name1"), S("input_name"), S("store"), S("gfdm"),
                    S("explain"), S("department"), S8("buy1_code", 18), F("all_money")},
        header({"gfdm"}));
    add("in_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), F("wz_price"), F("tax_rate"), S("remark"),
                   S("store"), F("wz_money"), F("tax_money"), F("all_money"), S("buy1_code"), F("rate"),
                   S8("type1", 12)},
        lines());
    // Code stands before the article columns here, while buy1, togf1 and toxf1 start with the
    // article and have it further back. Wz_code is therefore the second column of this template,
    // not the first.
    add("in1", cat({{S("Code", 18)}, article(34, 10),
                    {S8("hw_code", 12), F("Wz_num"), F("Wz_price"), F("wz_money"), F("Tax_rate"), F("tax_money"),
                     F("all_money"), S("Remark", 30), S8("a2", 8), F("rate"), S8("store", 20), S8("n_code", 4)}}));
    // Repeats the 14 columns of in_all in their order and adds gfdm as the fifteenth, so a column
    // added to in_all moves gfdm one place back.
    add("in_alltemp", cat({columnsOf("in_all"), {S8("gfdm", 16)}}));
    add("buy1_name", {S("code"), D("date1"), D("input_date"), S("name1"), S("input_name"), S("gfdm"),
                      S("explain"), S("department"), F("all_money"), D("jh_date"), S("status")},
        header({"gfdm"}));
    add("buy1_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), F("wz_price"), F("tax_rate"),
                     S("remark"), F("wz_money"), F("tax_money"), F("all_money")},
        lines());
    add("buy1", cat({article(16, 10),
                     {F("Wz_num"), F("Wz_price"), F("wz_money"), F("Tax_rate"), F("tax_money"), F("all_money"),
                      S("Remark", 30), S("Code", 18), S8("a2", 8)}}));
    like("buy1_alltemp", "buy1_all");
    // The extra index on in_code lets the returns made against one stock-in document be found
    // without reading the whole table.
    add("togf_name", {S("code"), D("date1"), D("input_date"), S("name1"), S("input_name"), S("store"),
                      S("gfdm"), S("explain"), S("department"), F("all_money"), S8("in_code", 18)},
        header({"gfdm", "in_code"}));
    add("togf_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), F("wz_price"), F("tax_rate"),
                     S("remark"), S("store"), F("wz_money"), F("rate"), F("all_money")},
        lines());
    // Price comes before quantity here, the reverse of buy1. Values carried from one to the other
    // by position would exchange the two, and both being numbers, the database would not object.
    add("togf1", cat({article(16, 8),
                      {F("Wz_price"), F("Wz_num"), F("Tax_rate"), F("wz_money"), S("Remark", 30), S("Code", 18),
                       S8("a2", 8), S8("hw_code", 10), S("store", 20), F("rate")}}));
    add("in_tk", {S("code")}, on({"code"}));
    add("togf_sk", {S("code")});
    add("togf_fk", {S("code")});
    // One definition serves both price tables below, which keeps them identical column for column.
    const Cols priceRow = {D("Date1"), S("Wz_name", 16), S("Wz_type", 18), S("Wz_unit", 10), F("Wz_price"),
                           S("Gfmc", 40), S("Department", 30), S("Name1", 18), S("code", 50), F("rate")};
    add("in_price", priceRow);
    add("in_price1", priceRow);
    // The indexes are spelled out because header() would ask for date1, which this table does not
    // have; its dates are fk_date, in_date and input_date. Payments are indexed by their own
    // number and also by the number in in_code.
    add("in_fk", {S("code"), D("fk_date"), F("all_money"), F("fk_money"), S("fk_lx"), S("fk_source"),
                  S("fk_check"), S("remark"), S("in_code"), S("name1"), S("input_name"), S("fk_type"),
                  D("in_date"), D("input_date"), S("department"), S("gfdm")},
        on({"code", "fk_date", "in_code", "gfdm"}));
    add("in_fktemp", {D("Date1"), S("Code", 18), F("All_money"), F("Moneyed"), F("Unmoney"), F("Sfk_money")});
    add("in_fk1", {S("in_code"), F("fk_money"), D("fk_date"), S("code")});
    add("in_cx", {S("Code", 20), D("Date1"), S("Store", 16), S8("Gfmc", 60), F("Money1"), S("Department", 16),
                  S("Name1", 8)});
    add("buy1_cx", {D("Date1"), S("Code", 20), S("Store", 20), S8("gfmc", 60), F("money1"), S8("status", 12),
                    S("Department", 30), S("Name1", 18)});
    add("togf_cx", {S("Code", 20), D("Date1"), S("Store", 16), S8("Gfmc", 60), S("Name1", 8),
                    S8("department", 16)});
    add("in_fk_cx", {S8("Code", 18), S8("In_code", 18), D("In_date"), F("All_money"), F("Fk_money"), D("Fk_date"),
                     S("Gfmc", 40), S("Department", 16), S("Name1", 8)});
    add("in_lsz", {D("Date1"), S("Wz_code", 18), S("Wz_name", 20), S("Wz_type", 20), S("Wz_Unit", 8), F("Wz_num"),
                   F("Wz_price"), F("Tax_Rate"), F("all_money"), S("Gfdm", 40), S("Store", 10), S("Code", 18),
                   S8("in_name", 18), S8("department", 18), S8("name1", 12), S8("explain", 200),
                   S("Remark", 30)});

    // --- Sales: documents, receipts, orders, customer returns ---
    add("show_name",
        {S("code"), D("date1"), D("input_date"), S("name1"), S("input_name"), S("store"), S("xfdm"),
         S("explain"), S("department"), S("sfk"), S("check_code"), S("sk_name"), F("wz_money"), S("type1"),
         S8("sk_department", 12), S8("fpdm", 12), S8("fphm", 12), S8("reshow_code", 18), F("all_money"),
         // retail counter
         S("table1"), S("sk_lx"), S("sk_source"),
         // weighed bulk goods
         S("bj_code"), D("bg_date"), S("cc_code"), S("fh_name"), S("zxmt"), F("qt_money"), S("sfk_type"),
         S("fh_address"), F("qt_add_money")},
        header({"xfdm"}));
    // Shares the columns of show_name but not its indexes on code, date1 and xfdm. A column added
    // to show_name appears here too.
    like("show_ls_name", "show_name");
    // A line without a rate counts as undiscounted in the sales price query, which reads null as
    // 100; a rate of 0 is a real value there and gives a price of 0.
    add("show_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), F("wz_price"), F("rate"), S("remark"),
                     S("store"), F("wz_money"), S8("type1", 12), F("tax_rate"), F("tax_money"), F("all_money"),
                     S8("buy1_code", 20), F("jz_num"), F("kz_num")},
        lines());
    add("show1", cat({article(34, 10),
                      {F("Wz_num"), F("Wz_price"), F("Rate"), F("wz_money"), F("tax_rate"), F("tax_money"),
                       F("all_money"), S("Remark", 30), S("Serial", 4), S("Wzdml", 12), S("Code", 18),
                       S8("a2", 8), S8("n_code", 4), S8("txm_code", 16), F("jz_num"), F("kz_num"), F("jg_rate"),
                       F("jg_money")}}));
    // The first 14 columns follow show_all in the same order, and then the two part: jz_num and
    // kz_num are left out, and xfdm, reshow_code, name1, in_price and wzdml take their place. That
    // is why it is written out instead of copied.
    add("show_alltemp", {S("code"), D("date1"), S("wz_code"), F("wz_num"), F("wz_price"), F("rate"),
                         S("remark"), S("store"), F("wz_money"), S8("type1", 12), F("tax_rate"), F("tax_money"),
                         F("all_money"), S8("buy1_code", 20), S8("xfdm", 16), S8("reshow_code", 20), S("name1"),
                         F("in_price"), S("wzdml")});
    // Built like in_fk on the sales side: the receipt's own number is in code and the document it
    // pays for in show_code, each with its own index.
    add("show_sk", {S("code"), D("sk_date"), F("all_money"), F("sk_money"), S("sk_lx"), S("sk_source"),
                    S("sk_check"), S("remark"), S("show_code"), S("name1"), S("input_name"), S("sk_type"),
                    D("show_date"), D("input_date"), S("department"), S("xfdm")},
        on({"code", "sk_date", "show_code", "xfdm"}));
    add("show_sktemp", {D("Date1"), S("Code", 18), F("All_money"), F("Moneyed"), F("Unmoney"), F("Sfk_money")});
    add("show_sk1", {S("show_code"), F("sk_money"), D("sk_date"), S("code")});
    add("show_tk", {S("code")});
    // Has no rate column, unlike in_price. The sales price description already takes the line's
    // discount off the price it selects.
    add("show_price", {D("Date1"), S("Wz_name", 34), S("Wz_type", 18), S("Wz_unit", 10), F("Wz_price"),
                       S("Xfmc", 40), S("Department", 30), S("Name1", 18), S8("code", 30)});
    add("reshow_name", {S("code"), D("date1"), D("input_date"), S("name1"), S("input_name"), S("xfdm"),
                        S("explain"), S("department"), F("wz_money"), D("jh_date"), S("status")},
        header({"xfdm"}));
    add("reshow_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), F("wz_price"), F("rate"), S("remark"),
                       F("wz_money"), F("tax_rate"), F("tax_money"), F("all_money")},
        lines());
    add("reshow1", cat({article(16, 8),
                        {F("Wz_num"), F("Wz_price"), F("Rate"), F("wz_money"), F("tax_rate"), F("tax_money"),
                         F("all_money"), S("Remark", 30), S("Serial", 4), S("Wzdml", 12), S("Code", 18),
                         S8("a2", 8)}}));
    like("reshow_alltemp", "reshow_all");
    // show_code holds the sales document a return refers to, and its index finds the returns for
    // one sale. The return query reads its list from this table.
    add("toxf_name", {S("code"), D("date1"), D("input_date"), S("name1"), S("input_name"), S("store"),
                      S("xfdm"), S("explain"), S("department"), F("all_money"), S8("show_code", 18)},
        header({"xfdm", "show_code"}));
    // Carries no tax columns, in contrast to show_all, so goods money and total are the two
    // amounts of a line. The return query names seven of these ten columns in its lineColumns.
    add("toxf_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), F("wz_price"), F("rate"), S("remark"),
                     S("store"), F("wz_money"), F("all_money")},
        lines());
    // Price stands before quantity, while show1 has the quantity first, so the two templates do
    // not match by position. The return query uses this table as the template for its lines, and
    // its grid names columns from here.
    add("toxf1", cat({article(16, 8),
                      {F("Wz_price"), F("Wz_num"), F("Rate"), F("wz_money"), S("Remark", 30), S("Code", 18),
                       S8("hw_code"), S8("a2", 8)}}));
    // The name lacks the "all" that show_alltemp and reshow_alltemp have, so it cannot be formed
    // by adding "temp" to toxf_all.
    like("toxf_temp", "toxf_all");
    add("toxf_fk", {S("code")});
    add("show_cx", {S("Code", 20), D("Date1"), S("Store", 16), S8("Xfmc", 60), F("Money1"), S("Name1", 8),
                    S8("department", 20)});
    add("show_sk_cx", {S8("Code", 18), S8("Show_code", 18), D("Show_date"), F("All_money"), F("Sk_money"),
                       D("Sk_date"), S("Xfmc", 40), S("Department", 16), S("Name1", 8)});
    // Template of the return query's list. Its six names have to stay in step with listColumns and
    // fill in the query's description, and customer precedes warehouse here, whereas show_cx has
    // them the other way round.
    add("toxf_cx", {S("Code", 20), D("Date1"), S8("Xfmc", 60), S("Store", 16), S("Name1", 8),
                    S("department", 16)});
    add("reshow_cx", {D("Date1"), S("Code", 20), S8("Xfmc", 60), F("Money1"), S("Name1", 18), S("status", 16)});
    // Holds two similar columns of different types: reshow_date1, the first, is text of width 10,
    // and reshow_date, the last, is a date. A value for one does not fit the other without
    // conversion.
    add("show_lsz", {S8("reshow_date1", 10), D("Date1"), S("Wz_code", 18), S("Wz_name", 20), S("Wz_type", 20),
                     S("Wz_Unit", 8), F("Wz_num"), F("Wz_price"), F("Rate"), F("Wz_money"), F("tax_rate"),
                     F("tax_money"), F("all_money"), S8("fpdm", 12), S8("fphm", 12), S("Xfdm", 40),
                     S("Store", 30), S("Code", 18), S8("department", 18), S8("name1", 18), S("type", 26),
                     S8("reshow_code", 18), S("Remark", 30), S8("explain", 200), D("reshow_date")});

    // --- Warehouse: requisitions, scrap, transfers, returns, loans, stocktakes ---
    const Cols storeHeader = {S("code"), D("date1"), D("input_date"), S("name1"), S("input_name"), S("store"),
                              S("explain"), S("department")};
    // Equals storeHeader with type1 placed before department. As the new column sits in the
    // middle, appending it with cat would give a different order.
    const Cols typedHeader = {S("code"), D("date1"), D("input_date"), S("name1"), S("input_name"), S("store"),
                              S("explain"), S("type1"), S("department")};
    // List row for the three kinds of document that have a single warehouse and no type: out, bad
    // and turn. The others define their own row because they show two warehouses or a type.
    const Cols listRow = {D("Date1"), S("Code", 20), S("Store", 20), S("Department", 20), S("Name1", 8)};
    // With no partner to look up, only the number and date indexes are made.
    add("out_name", storeHeader, header());
    add("out_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), S("remark"), S("store"), F("wz_price"),
                    F("wz_money")},
        lines());
    add("out1", cat({article(16, 8),
                     {F("Wz_num"), F("Wz_price"), F("Wz_money"), S("Remark", 30), S("Code", 18), F("All_num"),
                      S8("a2", 8)}}));
    add("out_cx", listRow);
    add("out_alltemp", {S("code"), S("wz_code"), F("wz_num"), F("wz_price"), F("wz_money")});
    add("out_lsz", {D("Date1"), S("Wz_code", 18), S("Wz_name", 20), S("Wz_type", 20), S("Wz_Unit", 8),
                    F("Wz_num"), F("Wz_price"), F("Wz_money"), S8("txm_code", 18), S("Store", 10), S("Code", 18),
                    S8("department", 18), S8("name1", 18), S8("explain", 200), S("Remark", 30)});
    like("turn_lsz", "out_lsz");
    add("bad_name", storeHeader, header());
    // Lines here have a quantity but neither price nor money, so a value of the goods has to be
    // obtained from somewhere else.
    add("bad_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), S("remark"), S("store")}, lines());
    add("bad1", cat({article(16, 8),
                     {F("Wz_num"), S("Remark", 30), F("All_num"), S8("Code", 18), S8("a2", 8)}}));
    add("bad_cx", listRow);
    // Has in_store and out_store in place of the single store column of the other warehouse
    // headers, so a query over several kinds of document cannot use one column name for all of
    // them.
    add("chg_name", {S("code"), D("date1"), D("input_date"), S("name1"), S("input_name"), S("in_store"),
                     S("out_store"), S("explain"), S("department"), F("jg_money"), S8("jd_status", 12)},
        header());
    add("chg_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), S("remark"), S("in_store"),
                    S("out_store")},
        lines());
    add("chg1", cat({article(16, 8), {F("Wz_num"), S("Remark", 30), S("Code", 18), S8("a2", 8)}}));
    add("chg_cx", {D("Date1"), S("Code", 20), S("In_store", 20), S("Out_store", 20), S("Department", 20),
                   S("Name1", 8), S8("jd_status", 12)});
    // Adds jd_status behind the columns of out_lsz and therefore has to stay below that
    // definition.
    add("chg_lsz", cat({columnsOf("out_lsz"), {S8("jd_status", 12)}}));
    add("turn_name", storeHeader, header());
    // Keeps the same columns in the same order as out_all, though each is written out; a change to
    // one does not reach the other.
    add("turn_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), S("remark"), S("store"), F("wz_price"),
                     F("wz_money")},
        lines());
    add("turn1", cat({article(16, 8),
                      {F("Wz_num"), F("Wz_price"), F("Wz_money"), S("Remark", 30), S("Code", 18), S8("a2", 8)}}));
    add("turn_cx", listRow);
    add("loan_name", typedHeader, header());
    // The type is repeated on every line along with warehouse and date, so lines can be grouped by
    // it without joining the header.
    add("loan_all", {S("code"), D("date1"), S("wz_code"), F("wz_num"), S("remark"), S("type1"), S("store")},
        lines());
    add("loan1", cat({article(16, 8),
                      {F("Wz_num"), S("Remark", 30), S("Code", 18), F("All_num"), S8("a2", 8)}}));
    add("loan_cx", {D("Date1"), S("Code"), S("Store"), S("Department", 20), S("Name1", 8), S("Type1", 10)});
    add("check_name", typedHeader, header());
    // Price precedes quantity, as in the template check1 below and unlike out_all, where quantity
    // comes first.
    add("check_all", {S("code"), D("date1"), S("wz_code"), F("wz_price"), F("wz_num"), F("wz_money"),
                      S("remark"), S("type1"), S("store")},
        lines());
    add("check1", cat({article(16, 8),
                       {F("Wz_price"), F("Wz_num"), F("Wz_money"), S("Remark", 30), S("Code", 12),
                        S8("a2", 8)}}));
    add("check_cx", {D("Date1"), S("Code"), S("Store"), S("Department", 20), S("Name1", 8), S("Type1", 10)});

    // --- Stock reports ---
    add("kc_name", {S("Code1", 18), S("Wz_name", 16), S("Wz_type", 18), S("Wz_unit", 8), F("Num"), S("Store", 10)});
    // Taken from kc_name_all at the top of the list, not from kc_name just above. The unique pair
    // of article and warehouse does not come along, so repeated rows are accepted here.
    like("kc_lastnum", "kc_name_all");
    add("kc_mx", {S("Code1", 18), S("Wz_name", 16), S("Wz_type", 18), S("Wz_unit", 8), F("Num"), F("In1"),
                  F("Loan_in"), F("Turn1"), F("Chg_in"), F("Toxf"), F("Check_in"), F("Show"), F("Togf"),
                  F("Loan_out"), F("Out1"), F("Bad1"), F("Chg_out"), F("Check_out"), S("Store", 10),
                  F("last_num")});
    add("kc_money", {S("Code1", 18), S("Wz_name", 16), S("Wz_type", 18), S("Wz_unit", 8), S("Store", 10),
                     F("Price1"), F("Num"), F("Money1")});
    add("kc_alarm", {S("Code1", 18), S("Wz_name", 16), S("Wz_type", 18), S("Wz_Unit", 8), F("Num"),
                     F("Alarm_num"), S("Store", 12)});

    // --- Statistics and accounts: report templates and income/expense entries ---
    const Cols receivable = {F("All_money"), F("Moneyed"), F("Unmoney")};
    // The three amounts are shared with un_fk, so both tables keep the same layout after their
    // first column, which is Xfdm here and Gfdm there.
    add("un_sk", cat({{S("Xfdm", 40)}, receivable}));
    add("un_sk1", {S("xfdm"), F("all_money1")});
    add("un_sk2", {S("xfdm"), F("sk_money")});
    add("un_fk", cat({{S("Gfdm", 40)}, receivable}));
    add("un_fk1", {S("gfdm"), F("all_money1")});
    add("un_fk2", {S("gfdm"), F("fk_money")});
    add("show_sk_mx", {S("Show_code", 18), F("All_money"), F("Sk_money"), D("Sk_date"), S("Sk_Code", 18),
                       S("Xfdm", 20), S8("status", 16)});
    add("in_fk_mx", {S("In_code", 18), F("All_money"), F("Fk_money"), D("Fk_date"), S("Fk_Code", 18),
                     S("Gfdm", 16), S8("status", 16)});
    // Year, month and day are separate text columns, not one date. Text sorts character by
    // character, so an unpadded "10" comes before "9" when rows are ordered by them.
    const Cols tally = cat({article(16, 8),
                            {F("Wz_price"), F("Wz_num"), F("Wz_money"), S("Year1", 4), S("Month1", 2),
                             S("Day1", 2)}});
    add("tj_in1", tally);
    add("tj_show1", tally);
    add("tj_out1", cat({tally, {S8("txm_code", 18)}}));
    add("tj_scjj", {S8("a1", 30)});
    // Margin_rate is text while the four columns before it are numbers, so it has to be converted
    // before anything is calculated or sorted by value.
    const Cols margin = {F("Wz_num"), F("Wz_show"), F("Wz_in"), F("Margin"), S("Margin_rate", 8)};
    add("margin_xf", cat({article(16, 6), margin, {S8("type", 26)}}));
    add("margin_xf1", cat({{S("Code", 18), S("Xfmc", 38)}, margin}));
    add("margin_xf2", cat({{S("Name1", 8)}, margin}));
    add("margin_xf3", cat({{S("Xfdm", 12), S("Xfmc", 40)}, margin}));
    // Receives the type column too, since margin_xf was defined with it.
    like("margin_xf4", "margin_xf");
    const Cols partnerDetail = cat({article(16, 10), {F("Wz_num"), F("Wz_price"), F("Wz_money")}});
    // Only the supplier side has a rate; xfdm_mx uses the shared columns unchanged.
    add("gfdm_mx", cat({partnerDetail, {F("rate")}}));
    add("xfdm_mx", partnerDetail);
    add("gfdm_total", {S("gfdm", 50), F("wz_num"), F("wz_money"), D("date1"), D("date2")});
    add("xfdm_total", {S("xfdm", 50), F("wz_num"), F("wz_money"), D("date1"), D("date2")});
    // Takes the name of the money column as its argument, since income and expense entries differ
    // in nothing else. In the result it is always the fifth column.
    auto entries = [](const char* money) {
        return Cols{D("Date1"), S("Department", 16), S("Brief", 30), S("Code1", 18), F(money), S("Name1", 10),
                    S("Remarks", 40)};
    };
    // The index names are lower case although the columns are Code1 and Date1. That works because
    // Table::column ignores case, which textColumns needs to recognise code1 as text.
    add("zj2_in_all", entries("In_money"), on({"code1", "date1"}));
    add("zj2_out_all", entries("Out_money"), on({"code1", "date1"}));
    add("zj2_in", entries("In_money"));
    add("zj2_out", entries("Out_money"));
    // Has both money columns side by side, In_money before Out_money, so entries() with its single
    // money column cannot produce it.
    add("zj2_all", {D("Date1"), S("Department", 16), S("Brief", 30), S("Code1", 18), F("In_money"),
                    F("Out_money"), S("Name1", 10), S("Remarks", 40)});
    add("attend_sc_all", {S("code")});
    add("gz_scjj_all", {S("code")});
    add("gz_scjj_alltemp", {S8("a1", 30)});

    // --- Maintenance: rights, deletion log, document kinds, switches ---
    add("empowers", {S("code"), S("name"), S("menu1"), S("menu2"), S("empowers")}, on({"name,menu2"}));
    add("empowers_temp", {S("Code", 8), S("Name", 8), S("Empowers", 10)});
    // The date is a real date column but the time is text, so the two cannot be compared as one
    // moment without converting.
    add("delete_mx", {D("Date1"), S("Time1", 10), S("Function1", 20), S("Code1", 20), S("Remarks", 40),
                      S("Name1", 8)});
    add("function_name", {S("function_name")});
    add("function_limited", {S8("function1", 18), S8("yes1", 2)});

    return t;
}

// Column names are plain Latin-1 literals, but the values arrive as QString because they hold
// Chinese text that fromLatin1 would garble. The numbers of columns and values are not compared
// here; they have to match, since createTables makes its placeholders from the columns alone.
SeedRow row(const char* table, std::initializer_list<const char*> columns, std::initializer_list<QString> values)
{
    SeedRow r;
    r.table = QString::fromLatin1(table);
    for (const char* c : columns)
        r.columns << QString::fromLatin1(c);
    for (const QString& v : values)
        r.values << v;
    return r;
}

// The only rows supplied are the 18 document kinds, one row each with a single value. The first
// becomes an insert into function_name with one placeholder, bound to 进仓单. Other tables of a fresh
// catalog start empty.
std::vector<SeedRow> buildSeed()
{
    std::vector<SeedRow> rows;
    // The maintenance tool offers the document kinds in table order.
    for (const char* kind : {"进仓单", "报废单", "转仓单", "进仓退货退款单", "领料单", "退料单", "借出/归还单",
                             "销售单", "销售退货退款单", "仓库盘点单", "进仓付款单", "销售收款单", "现款销售单",
                             "前台零售单", "进货订单", "销售订单", "其它收入单", "其它支出单"})
        rows.push_back(row("function_name", {"function_name"}, {QString::fromUtf8(kind)}));
    return rows;
}

}  // namespace

// Walks the columns in order and returns a pointer into the table's own vector, so it stays valid
// only as long as that table is neither changed nor destroyed. A missing name gives nullptr, which
// callers have to check.
const Column* Table::column(const QString& wanted) const
{
    for (const Column& c : columns)
        if (c.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Built on the first call and constant from then on. The pointers handed out by find() depend on
// this, as they refer to elements of this very vector.
const std::vector<Table>& tables()
{
    static const std::vector<Table> all = build();
    return all;
}

// Builds a lookup by lower-case name once, then answers from it without walking the list. If two
// tables had the same name, the later one would be found here, because insert replaces an existing
// entry, while columnsOf in build() would take the first.
const Table* find(const QString& name)
{
    static const QHash<QString, const Table*> byName = [] {
        QHash<QString, const Table*> h;
        for (const Table& t : tables())
            h.insert(t.name.toLower(), &t);
        return h;
    }();
    // The wanted name is lowered like the stored keys, so "Toxf_All" finds toxf_all; an unknown
    // name gives nullptr.
    return byName.value(name.toLower(), nullptr);
}

// Built once like tables(), and kept in the order of buildSeed(), which is the order in which
// createTables inserts the rows.
const std::vector<SeedRow>& seedRows()
{
    static const std::vector<SeedRow> all = buildSeed();
    return all;
}

}  // namespace schema
