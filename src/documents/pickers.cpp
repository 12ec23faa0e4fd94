#include "pickers.h"

namespace documents {

namespace {
ArticlePicker g_articles;
PartnerPicker g_suppliers;
PartnerPicker g_customers;
ArticlePicker g_bom;
}  // namespace

void setArticlePicker(ArticlePicker picker) { g_articles = std::move(picker); }
void setSupplierPicker(PartnerPicker picker) { g_suppliers = std::move(picker); }
void setCustomerPicker(PartnerPicker picker) { g_customers = std::move(picker); }
void setBomPicker(ArticlePicker picker) { g_bom = std::move(picker); }

QStringList pickArticles(const QString& store) { return g_articles ? g_articles(store) : QStringList(); }
QString pickSupplier() { return g_suppliers ? g_suppliers() : QString(); }
QString pickCustomer() { return g_customers ? g_customers() : QString(); }
QStringList pickBom(const QString& store) { return g_bom ? g_bom(store) : QStringList(); }

}  // namespace documents
