#pragma once
// Fills a catalog through the program's own tables: articles in wzdm,
// stock-in documents (in_name headers, 20 lines each in in_all) and their
// running stock in kc_name_all. Bulk inserts, one transaction.
#include <QString>

namespace db {
class Connection;
}

namespace bench {

struct Sizes {
    int articles = 100000;
    int lines = 1000000;  // stock-in lines; documents = lines / 20
};

inline constexpr int kLinesPerDocument = 20;

// Document number of the n-th generated document (0-based).
QString documentCode(int n);
// Article code of the n-th article (0-based).
QString articleCode(int n);

void fill(db::Connection& c, const Sizes& sizes);

}  // namespace bench
