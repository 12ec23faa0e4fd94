// The header boxes: department, person, warehouse and partner.
#include "documentform.h"
#include "widgets.h"

#include "pickers.h"
#include "save.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/os/files.h"
#include "platform/os/gbk.h"
#include "platform/ui/messages.h"
#include "shell/amountwords.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"
#include "shell/session.h"

#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace documents {

namespace {

// Reacts to the header boxes being entered, changed or picked from. Entering the department,
// person or warehouse box hands it to a list filler. Changing the department can derive a document
// number for the date shown, and changing the warehouse writes its text to a work file.
db::Connection& conn() { return *db::Connection::main(); }

}  // namespace

void DocumentForm::departmentBoxEnter() { grobalsForm->select11(dm1->departmentADOTable, QStringLiteral("department"), departmentBox); }

// An empty department stops here only when the kind has a message for it; otherwise it goes on to
// the number choice like a filled one.
void DocumentForm::departmentBoxChange()
{
    if (departmentBox->text().isEmpty() && !kind_->emptyDepartment.isEmpty()) {
        ui::inform(kind_->emptyDepartment);
        CodeEdit->clear();
        return;
    }
    switch (*kind_->departmentChoice) {
    case DepartmentChoice::NoNumber:
        return;
    // A number already in the box stays; only an empty box gets one.
    case DepartmentChoice::FirstNumberWhenEmpty:
        if (!CodeEdit->text().isEmpty())
            return;
        break;
    case DepartmentChoice::FirstNumber:
        break;
    }
    QString number;
    // When cac_codefirst returns false, the box keeps what it had.
    if (grobalsForm->cac_codefirst(departmentBox, number, DateTimePicker1->date()))
        CodeEdit->setText(kind_->numberPrefix + number);
}

void DocumentForm::name1BoxEnter() { listEmployees(name1Box); }

void DocumentForm::listEmployees(ui::ComboBox* box) { documents::listEmployees(*kind_->personList, departmentBox, box); }

void DocumentForm::storeBoxEnter() { grobalsForm->select11(dm1->ckADOTable, QStringLiteral("storename"), storeBox); }

void DocumentForm::storeBoxChange()
{
    const QString file = os::workFile(QStringLiteral("ck.txt"));
    ui::written(file, os::writeLine(file, storeBox->text()));
}

void DocumentForm::selectPartner()
{
    // Every table but xfdm gets the supplier picker.
    const QString code = kind_->partnerTable == QLatin1String("xfdm") ? pickCustomer() : pickSupplier();
    if (code.isEmpty())
        return;
    try {
        const QString name = partnerNameFor(conn(), kind_->partnerTable, code);
        // A null name leaves the partner box as it was, and so does a database error.
        if (!name.isNull())
            partnerEdit->setText(name);
    } catch (const db::Error&) {
    }
}

}  // namespace documents
