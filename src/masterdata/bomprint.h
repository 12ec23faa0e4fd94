#pragma once
// The printed bill of materials of one product, A4 portrait.
#include "platform/report/report.h"

class TbomprintForm : public report::Report {
public:
    // The components printed (the bill window's work table) and what the
    // title band names.
    TbomprintForm(const db::Dataset* components, const QString& code, const QString& name, const QString& remark);
};
