#pragma once
// The till receipt and the day summary of the retail counter: plain text
// lines, columns aligned with spaces counted in GBK bytes.
#include <QList>
#include <QString>
#include <QStringList>

namespace sales {

// The text followed by spaces up to width bytes, at least `least` of them.
QString padBytes(const QString& text, int width, int least);

struct TillLine {
    QString name;
    double num = 0;
    double price = 0;
    double rate = 0;
};

struct TillReceipt {
    QString company;
    QString register_;
    QString operatorName;
    QString dateTime;  // date and time of printing
    QString number;
    QList<TillLine> lines;  // lines with an article and a quantity
    double totalNum = 0;
    QString total, received, change;
};

QStringList tillReceiptLines(const TillReceipt& r);

struct SummaryGroup {
    QString category;
    double num = 0;
    double money = 0;
};

QStringList daySummaryLines(const QString& company, const QString& date, const QList<SummaryGroup>& groups,
                            double totalNum, double totalMoney);

}  // namespace sales
