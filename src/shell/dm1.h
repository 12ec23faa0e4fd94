/*
 * Keeps one list of component names and tables and expands it twice, into the member pointers here
 * and into the objects the constructor creates, so the two cannot drift apart. Code reaches a
 * component through the global dm1, either as a member or by its name as text with component().
 * The module is the parent of the tables it creates, so they live no longer than it does.
 */
#pragma once
// The data module: the program's one connection, its scratch query and the
// table components the windows share. Components start closed; one left open
// stays open across windows.
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QObject>

// component name, table it is bound to
#define STOREMAN_DM1_TABLES(X)                                                                                        \
    X(rmbADOTable, "RMB") X(userunitADOTable, "USERUNIT") X(baseADOTable, "BASE") X(nameADOTable, "NAME")            \
    X(in_allADOTable, "IN_ALL") X(show_allADOTable, "SHOW_ALL") X(regionADOTable, "region") X(sfkADOTable, "SFK")    \
    X(WzdmlADOTable, "WZDML") X(mycompanyADOTable, "mycompany") X(tempADOTable, "TEMP") X(temp1ADOTable, "temp1")   \
    X(base1ADOTable, "base1") X(nametempADOTable, "NAMETEMP") X(departmentADOTable, "department")                    \
    X(ADOTable1, "") X(gfdmADOTable, "GFDM") X(gfdmtempADOTable, "gfdmtemp") X(xfdmtempADOTable, "xfdmtemp")         \
    X(xfdmADOTable, "XFDM") X(empowersADOTable, "empowers") X(empowers_tempADOTable, "empowers_temp")                \
    X(ckADOTable, "CK") X(out_allADOTable, "OUT_ALL") X(wzdmADOTable, "WZDM") X(in_nameADOTable, "IN_NAME")          \
    X(in_alltempADOTable, "in_alltemp") X(in_cxADOTable, "in_cx") X(in_fkADOTable, "IN_FK")                          \
    X(in_fk1ADOTable, "IN_FK1") X(in_fk_cxADOTable, "in_fk_cx") X(in_fktempADOTable, "in_fktemp")                    \
    X(wzdmtempADOTable, "wzdmtemp") X(un_fkADOTable, "UN_FK") X(ADOTable2, "IN1") X(bad_allADOTable, "BAD_ALL")      \
    X(un_fk1ADOTable, "UN_FK1") X(bad_nameADOTable, "BAD_NAME") X(un_fk2ADOTable, "UN_FK2")                          \
    X(bad_cxADOTable, "bad_cx") X(chg_allADOTable, "CHG_ALL") X(chg_nameADOTable, "CHG_NAME")                        \
    X(un_skADOTable, "OUT1") X(out_nameADOTable, "OUT_NAME") X(out_cxADOTable, "out_cx")                             \
    X(turn_nameADOTable, "turn_name") X(turn_allADOTable, "TURN_ALL") X(turn_cxADOTable, "turn_cx")                  \
    X(loan_allADOTable, "LOAN_ALL") X(loan_nameADOTable, "loan_name") X(loan_cxADOTable, "loan_cx")                  \
    X(checkADOTable, "check1") X(check_nameADOTable, "check_name") X(check_allADOTable, "check_all")                 \
    X(check_cxADOTable, "check_cx") X(kc_mxADOTable, "KC_MX") X(kc_lastnumADOTable, "kc_lastnum")                    \
    X(kc_nameADOTable, "KC_NAME") X(kc_moneyADOTable, "KC_MONEY") X(show_cxADOTable, "show_cx")                      \
    X(show_nameADOTable, "show_name") X(show_skADOTable, "SHOW_SK") X(show_sk1ADOTable, "SHOW_SK1")                  \
    X(show_sktempADOTable, "show_sktemp") X(show_alltempADOTable, "show_alltemp") X(toxfADOTable, "TOXF1")           \
    X(show_tkADOTable, "SHOW_TK") X(toxf_allADOTable, "TOXF_ALL") X(toxf_fkADOTable, "TOXF_FK")                      \
    X(toxf_nameADOTable, "toxf_name") X(toxf_tempADOTable, "toxf_temp") X(togf_allADOTable, "TOGF_ALL")              \
    X(togf_nameADOTable, "togf_name") X(togf_skADOTable, "TOGF_SK") X(togf_fkADOTable, "TOGF_FK")                    \
    X(in_tkADOTable, "IN_TK") X(function_nameADOTable, "function_name") X(delete_mxADOTable, "delete_mx")            \
    X(zj2_in_allADOTable, "zj2_in_all") X(zj2_out_allADOTable, "zj2_out_all") X(show_lszADOTable, "show_lsz")        \
    X(reshow_allADOTable, "reshow_all") X(reshow_nameADOTable, "reshow_name")                                        \
    X(reshow_alltempADOTable, "reshow_alltemp") X(in_price1ADOTable, "in_price1") X(gfdm_mxADOTable, "GFDM_MX")      \
    X(show_ls_nameADOTable, "show_ls_name") X(unitsADOTable, "units") X(buy1_allADOTable, "buy1_all")                \
    X(buy1_nameADOTable, "buy1_name") X(buy1_alltempADOTable, "buy1_alltemp") X(buy1_cxADOTable, "buy1_cx")          \
    X(tj_outADOTable, "tj_out1") X(kc_name_allADOTable, "kc_name_all") X(show_priceADOTable, "show_price")           \
    X(in_priceADOTable, "in_price") X(bomADOTable, "bom") X(outADOTable, "OUT1") X(turnADOTable, "TURN1")            \
    X(in_lszADOTable, "in_lsz") X(out_lszADOTable, "out_lsz") X(turn_lszADOTable, "turn_lsz") X(inADOTable, "IN1")   \
    X(togfADOTable, "TOGF1") X(showADOTable, "SHOW1") X(colorADOTable, "color") X(sizeADOTable, "size")              \
    X(materialADOTable, "material") X(function_limitedADOTable, "function_limited")

// The list may name a table twice but a component only once, since each component becomes a
// member. OUT1, for example, is bound to both un_skADOTable and outADOTable, which are two
// separate objects.
class Tdm1 : public QObject {
public:
    // Makes its own connection the main one, so a second module would take that role from the
    // first. The global dm1 is not set here; the creating code has to assign it.
    explicit Tdm1(QObject* parent = nullptr);
    // Resets dm1 and the main connection only where they still refer to this module. Copies of the
    // member pointers held elsewhere are not reset and must not be used afterwards.
    ~Tdm1() override;

    // Handed to ADOQuery1 and to each table of the list, so it has to be created before them.
    db::Connection* ADOConnection1;
    // A different object from the helper library's member of the same name: a row that a lookup
    // leaves in grobalsForm's ADOQuery1 is not found here.
    db::Query* ADOQuery1;
#define STOREMAN_DM1_DECLARE(component, table) db::Table* component;
    // Gives one public pointer per entry; the first becomes db::Table* rmbADOTable. The table name
    // goes unused here, but the macro must accept it because the list passes two arguments.
    STOREMAN_DM1_TABLES(STOREMAN_DM1_DECLARE)
#undef STOREMAN_DM1_DECLARE

    // The component of that name, or nullptr.
    db::Table* component(const QString& name) const;
    // The direct table children in a new list; the pointers still belong to the module, so the
    // caller must not delete them.
    QList<db::Table*> components() const;
};

// The program's data module; created at start-up, last of the start-up objects.
extern Tdm1* dm1;
