#pragma once
// 删除单据列表: the printed deletion log.
#include "platform/report/report.h"

namespace db {
class Dataset;
}

class Tdelete_recordprintForm : public report::Report {
public:
    // Prints every row of the log dataset, in its order.
    explicit Tdelete_recordprintForm(const db::Dataset* log);

    report::Label* titlename;  // the company's name and "删除单据列表"
    report::Label* print_day;
};
