#include "pickers.h"

#include "wzdmsel3.h"

#include "platform/os/files.h"
#include "platform/ui/window.h"

namespace masterdata {

namespace {

QStringList chosenCodes()
{
    QStringList codes;
    for (const QString& line : os::readLines(os::workFile(QStringLiteral("code.txt"))))
        if (!line.isEmpty())
            codes << line;
    return codes;
}

}  // namespace

QStringList pickArticles(const QString& store)
{
    os::writeLines(os::workFile(QStringLiteral("code1.txt")), {store});
    TwzdmselForm3 picker;
    wzdmselForm3 = &picker;
    ui::showModal(picker);
    wzdmselForm3 = nullptr;
    return chosenCodes();
}

}  // namespace masterdata
