#pragma once
// A catalog with customers, articles and departments for the sales kinds,
// scripted pickers, and the sales windows opened on it.
#include "support/fixture.h"

#include "documents/documentform.h"
#include "documents/pickers.h"
#include "sales/reshow.h"
#include "sales/show.h"
#include "sales/show_tie.h"
#include "sales/show_xk.h"
#include "sales/toxf.h"
#include "shell/session.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <deque>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace sales_tests {

class SalesTest : public testing_support::CatalogTest {
public:
    // The window of type W as a document window, for tables of cases over
    // the kinds (see Open).
    template <class W>
    documents::DocumentForm& openAs()
    {
        return open<W>();
    }

protected:
    void SetUp() override;
    void TearDown() override;

    // The window of type W, shown so that its opening step has run.
    template <class W>
    W& open()
    {
        auto* w = new W;
        window.reset(w);
        w->show();
        return *w;
    }
    // Department (proposes the number), person, warehouse, customer, and
    // for the sales kinds the receiving department.
    void fillHeader(const QString& department = QStringLiteral("销售部"));
    void pick(const QStringList& codes) { picks_.push_back(codes); }
    // Adds the articles through the picker and sets their quantities.
    void addLines(const QList<QPair<QString, double>>& lines);
    void setLine(const QString& code, const QString& field, const QVariant& value);
    double stock(const QString& code, const QString& store = QStringLiteral("一号仓"));
    int count(const QString& sql, const QVariantList& values = {});
    void setStock(const QString& code, double num);

    std::unique_ptr<documents::DocumentForm> window;
    std::deque<QStringList> picks_;
    QString today;  // yyMMdd
};

using Open = documents::DocumentForm& (SalesTest::*)();

// The five document kinds of the sales family, for tables of cases.
struct NamedKind {
    const char* kind;
    Open open;
};
inline const NamedKind kSalesKinds[] = {
    {"sale", &SalesTest::openAs<TshowForm>},       {"cash", &SalesTest::openAs<Tshow_xkForm>},
    {"order", &SalesTest::openAs<TreshowForm>},    {"return", &SalesTest::openAs<TtoxfForm>},
    {"weighed", &SalesTest::openAs<Tshow_tieForm>},
};

}  // namespace sales_tests
