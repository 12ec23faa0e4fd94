#pragma once
// The printed article list: every article in table order under the company's
// title, A4 landscape.
#include "platform/report/report.h"

class TwzdmprintForm : public report::Report {
public:
    // The rows printed: a query over the articles, owned by the caller.
    explicit TwzdmprintForm(const db::Dataset* articles);
};
