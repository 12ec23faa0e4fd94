#pragma once
// What the load, fault and hostile-input tests share with their worker
// processes and the fuzz target: the document kinds that move stock, the
// catalog checks written as single SQL aggregates, the master data the
// documents use and document making through the save pipeline.
#include "documents/kind.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <random>
#include <vector>

namespace db {
class Connection;
}

namespace proof {

// Every document kind whose save moves stock. A new kind is one line here.
const std::vector<const documents::Kind*>& kinds();
const documents::Kind* kind(const QString& key);

// Registers the windows of every subsystem with the openers, as the
// program does at start-up.
void registerAllWindows();

// Master data every generated document draws on: articles, warehouses, a
// department with its short code, a buyer, a supplier and a customer; and a
// unit, a colour, a region and a category.
void seedMasterData(db::Connection& c);
QStringList articles();
QStringList stores();
inline const QString kDepartment = QStringLiteral("采购部");

// The figures the checks count; 0 everywhere is a sound catalog.
struct Soundness {
    int headersMissingLines = 0;  // a header whose line count is not the one it was saved with
    int orphanLines = 0;          // a line without its header
    int duplicateNumbers = 0;     // a number stored under two headers
    int stockDifferences = 0;     // article and warehouse whose running stock differs from the documents
};
Soundness inspect(db::Connection& c);
// The running stock against the stored documents' lines, per article and
// warehouse, as one aggregate: the rows that differ.
int stockDifferences(db::Connection& c);

// A document of the kind with these lines (article, quantity) in a fresh
// work table of the connection. The header's remark carries the line count,
// so that the checks can tell a document stored whole.
struct Line {
    QString article;
    double quantity = 0;
};
documents::Document makeDocument(db::Connection& c, const documents::Kind& kind, const QString& number,
                                 const QDate& date, const QString& store, const QString& operatorName,
                                 const std::vector<Line>& lines);
// 1 to `most` lines of random articles and whole quantities up to
// kMostQuantity.
inline constexpr int kMostQuantity = 20;
std::vector<Line> randomLines(std::mt19937& random, int most);
// The number the window proposes for the department's next document of the
// day.
QString proposedNumber(const documents::Kind& kind, const QDate& date);
// Every article in every warehouse at `quantity`, through stock-in documents
// of the date saved by the pipeline; false when one was refused.
bool seedOpeningStock(db::Connection& c, const QDate& date, double quantity);

// Every kind that stores a document, with the maintenance tool's name for
// it.
struct StoredKind {
    const char* what;
    const documents::Kind* kind;
    const char* toolName;
};
const std::vector<StoredKind>& storedKinds();
// A document of the kind holding the lines from the first warehouse (to
// the second, for a transfer), on `order` where the kind receives one, its
// lines in a work table of its own (the caller drops it).
documents::Document lineDocument(db::Connection& c, const documents::Kind& kind, const QString& number,
                                 const QDate& date, const QString& order, const std::vector<Line>& lines);
// That document through the save steps its window runs after its checks.
// False when the save failed.
bool storeDocument(db::Connection& c, const documents::Kind& kind, const QString& number, const QDate& date,
                   const QString& order, const std::vector<Line>& lines);

// A checksum over every row of every table of the catalog, and the table
// names whose rows changed between two sums.
using Checksums = QHash<QString, QByteArray>;
Checksums checksums(db::Connection& c);
QStringList changedTables(const Checksums& before, const Checksums& after);

}  // namespace proof
