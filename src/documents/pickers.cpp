/*
 * Sends every picker call through a replaceable hook kept at namespace scope, so windows reach the
 * master-data choice and a scripted one by the same functions, and turns a picked partner code
 * into that partner's name.
 */
#include "pickers.h"

#include "masterdata/pickers.h"
#include "platform/db/connection.h"

namespace documents {

namespace {
// The hooks are shared by the whole process: a picker set for one window serves all the others
// too, until it is set again.
ArticlePicker g_articles = masterdata::pickArticles;
PartnerPicker g_suppliers = masterdata::pickSupplier;
PartnerPicker g_customers = masterdata::pickCustomer;
ArticlePicker g_bom = masterdata::pickBom;
}  // namespace

// An empty hook puts the master-data picker back.
void setArticlePicker(ArticlePicker picker) { g_articles = picker ? std::move(picker) : masterdata::pickArticles; }
void setSupplierPicker(PartnerPicker picker) { g_suppliers = picker ? std::move(picker) : masterdata::pickSupplier; }
void setCustomerPicker(PartnerPicker picker) { g_customers = picker ? std::move(picker) : masterdata::pickCustomer; }
void setBomPicker(ArticlePicker picker) { g_bom = picker ? std::move(picker) : masterdata::pickBom; }

QStringList pickArticles(const QString& store) { return g_articles ? g_articles(store) : QStringList(); }
QString pickSupplier() { return g_suppliers ? g_suppliers() : QString(); }
QString pickCustomer() { return g_customers ? g_customers() : QString(); }
QStringList pickBom(const QString& store) { return g_bom ? g_bom(store) : QStringList(); }

// Where a code is stored twice, the row that comes first in kRowId order gives the name.
QString partnerNameFor(db::Connection& c, const QString& partnerTable, const QString& code)
{
    // A picked code is a whole code: G1 never shows G10, nor G_1 GX1.
    const QVariant name = c.scalar(
        QStringLiteral("select unitname from %1 where code = ? order by %2").arg(partnerTable, db::kRowId), {code});
    // A stored null name and a missing partner both come back as a null string.
    return name.isNull() ? QString() : name.toString();
}

}  // namespace documents
