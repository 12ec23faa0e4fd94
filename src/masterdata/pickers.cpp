#include "pickers.h"

#include "gfdmsel.h"
#include "wzdmsel3.h"
#include "xfdmsel.h"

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

namespace {

template <class Picker>
QString pickPartner(Picker*& instance)
{
    Picker picker;
    instance = &picker;
    ui::showModal(picker);
    instance = nullptr;
    return picker.chosen();
}

}  // namespace

QString pickSupplier() { return pickPartner(gfdmselForm); }

QString pickCustomer() { return pickPartner(xfdmselForm); }

}  // namespace masterdata
