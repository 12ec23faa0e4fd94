/*
 * Finds partners whose code or texts contain a typed piece of text and lets one match be corrected
 * in the boxes. A search opens `result`, a query of this window's own, puts it behind the grid and
 * shows its first row; buttons, clicks and keys then move through that same query while the base
 * class fills the boxes. Showing a row also records its row id, and a save updates the table by
 * that id, so a search must come first. After a save the search runs again, so that grid and boxes
 * hold what was stored.
 */
#include "partnersearch.h"

#include "common.h"
#include "pickerwindow.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace masterdata {

// The base constructor has already built the buttons and the grid from the spec and tied them to
// the table. The body adds the search row and points those controls at the query instead. The
// parts hold no add or delete button, so rows are neither created nor removed here.
PartnerSearch::PartnerSearch(const PartnerKind& kind, QWidget* parent)
    : PartnerRecord(kind,
                    {.caption = kind.masterCaption,
                     .captionSuffix = ui::CaptionSuffix::None,
                     .rightsKey = kind.table,
                     .table = dm1->component(kind.table + QStringLiteral("ADOTable")),
                     .keyColumn = QStringLiteral("code"),
                     .parts = Navigation | SaveButton | RefreshButton | Grid,
                     .navigationEnds = NavigationEnds::StepsTell,
                     .note = QStringLiteral("注：可以用enter 键移动光标  每次修改数据时，必须存盘"),
                     .boxColumns = 3},
                    true, parent)
{
    auto* search = new QHBoxLayout;
    findEdit = new QLineEdit(this);
    findEdit->setObjectName(QStringLiteral("findEdit"));
    findBitBtn = new QPushButton(QStringLiteral("开始查找"), this);
    findBitBtn->setObjectName(QStringLiteral("findBitBtn"));
    findBitBtn->setAutoDefault(false);
    search->addWidget(new QLabel(QStringLiteral("查找"), this));
    search->addWidget(findEdit, 1);
    search->addWidget(findBitBtn);
    mainLayout()->insertLayout(0, search);
    // Two names for one button: enabling okBitBtn enables saveBitBtn too, and the new object name
    // replaces the one the base gave it.
    okBitBtn = saveBitBtn;
    okBitBtn->setObjectName(QStringLiteral("okBitBtn"));
    priorSpeedButton = priorBitBtn;
    priorSpeedButton->setObjectName(QStringLiteral("priorSpeedButton"));
    result = new db::Query(db::Connection::main(), this);

    // The navigator and 刷新 work on the result, not on the table.
    for (QPushButton* b : {firstBitBtn, priorBitBtn, nextBitBtn, lastBitBtn, refreshBitBtn})
        disconnect(b, &QPushButton::clicked, this, nullptr);
    connect(firstBitBtn, &QPushButton::clicked, this, [this] { moveInResult(-2); });
    connect(priorBitBtn, &QPushButton::clicked, this, [this] { moveInResult(-1); });
    connect(nextBitBtn, &QPushButton::clicked, this, [this] { moveInResult(1); });
    connect(lastBitBtn, &QPushButton::clicked, this, [this] { moveInResult(2); });
    connect(refreshBitBtn, &QPushButton::clicked, this, &PartnerSearch::findBitBtnClick);
    connect(findBitBtn, &QPushButton::clicked, this, &PartnerSearch::findBitBtnClick);
    // The base's handler would show the table's current row, whereas this grid holds the query.
    disconnect(DBGrid1->datasetModel(), &ui::DatasetModel::currentRowChanged, this, nullptr);
    connect(DBGrid1->datasetModel(), &ui::DatasetModel::currentRowChanged, this, [this] {
        if (found() && !keyMove_)
            showRowOf(*result);
    });
    // Both settings are optionals without a default. They are tested once here because the
    // handlers below dereference them unchecked.
    if (!kind.searchBoxEnter || !kind.searchGridKey)
        qFatal("partner kind %s states no search keys", qPrintable(kind.table));
    ui::Window::keepEnter(findEdit);
    // With AgainWhileFound, Enter does nothing until the button has found rows, and a search
    // without a match switches it off again.
    connect(findEdit, &QLineEdit::returnPressed, this, [this] {
        if (*kind_.searchBoxEnter == SearchBoxEnter::Always || found())
            findBitBtnClick();
    });
    DBGrid1->installEventFilter(this);
    // Clicking the row that is already current need not signal a row change, so the click shows
    // the row by itself. This also brings back a row the keys moved to without showing it.
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, [this] {
        if (found())
            showRowOf(*result);
    });
    resize(860, 560);
}

// The query is a child of this window and goes with it, so the grid has to let go of it first.
PartnerSearch::~PartnerSearch() { DBGrid1->setDataset(nullptr); }

// Does not call the base's version: the table is not opened and no row is shown, since rows come
// from a search. clearBoxes forgets the shown row id, which makes a save refuse until a match is
// on show. setButtons comes last because it reads the code box and mayChange_.
void PartnerSearch::activate()
{
    setInputMethods();
    grobalsForm->imefirst(findEdit);
    mayChange_ = mayChange(kind_.table);
    findEdit->clear();
    clearBoxes();
    setBoxesReadOnly(false);
    findEdit->setFocus();
    setButtons();
}

// Text in the code box counts as a row being shown, so this must run after the boxes are filled or
// cleared.
void PartnerSearch::setButtons()
{
    const bool shown = !codeEdit->text().isEmpty();
    for (QPushButton* b : {firstBitBtn, priorBitBtn, nextBitBtn, lastBitBtn, refreshBitBtn})
        b->setEnabled(shown);
    okBitBtn->setEnabled(shown && mayChange_);
}

// Called by showRowOf once the boxes are filled, so the code tested here is the new row's.
void PartnerSearch::rowShown()
{
    PartnerRecord::rowShown();
    setBoxesReadOnly(!codeEdit->text().isEmpty());
    okBitBtn->setEnabled(mayChange_);
}

// The early returns come before the grid is touched, so the last result and its boxes stay as they
// are. Past them the old result is gone, whether or not the new search succeeds.
void PartnerSearch::findBitBtnClick()
{
    const QString text = findEdit->text();
    if (text.isEmpty()) {
        ui::inform(QStringLiteral("请输入要查找的代码"));
        return;
    }
    if (grobalsForm->all_num(kind_.table) == 0)
        return;
    DBGrid1->setDataset(nullptr);
    result->close();
    // The text is a value; its own % and _ still match anything, as the
    // search has always offered (only the escape character is taken literally).
    const QString pattern =
        QLatin1Char('%') + text.toUpper().replace(QLatin1Char('\\'), QLatin1String("\\\\")) + QLatin1Char('%');
    // The table name cannot be bound and comes from the partner kind; the typed text is bound,
    // once for each of the four columns. Typing ab_1 gives %AB_1%, which finds the code xab71.
    result->setSql(QStringLiteral("select * from %1 where upper(code) like ? escape '\\' or upper(unitname) like ? escape '\\' "
                                  "or upper(name) like ? escape '\\' or upper(address) like ? escape '\\'")
                       .arg(kind_.table));
    result->setValues({pattern, pattern, pattern, pattern});
    try {
        result->open();
    } catch (const db::Error&) {
        ui::inform(kDbError);
        grobalsForm->error_db(kind_.table);
        // A closed query makes found() false, so a failed search goes on like one without a match
        // and leaves the boxes blank.
        result->close();
    }
    DBGrid1->setDataset(result);
    if (result->active() && !result->isEmpty()) {
        result->first();
        showRowOf(*result);
    } else {
        clearBoxes();
        setBoxesReadOnly(false);
        ui::inform(QStringLiteral("没有符合条件的数据"));
    }
    setButtons();
}

// A step other than -2, -1 or 1 counts as last. navigate gives the message at an end: on index 2
// of three rows, step 1 tells that this is the last record and the boxes stay unchanged.
void PartnerSearch::moveInResult(int step)
{
    const Step m = step == -2 ? Step::First : step == -1 ? Step::Prior : step == 1 ? Step::Next : Step::Last;
    if (navigate(*result, m))
        showRowOf(*result);
}

bool PartnerSearch::eventFilter(QObject* watched, QEvent* e)
{
    // Keys may have moved the grid without showing the row, so the boxes catch up when the grid
    // gets the focus.
    if (watched == DBGrid1 && e->type() == QEvent::FocusIn && found())
        showRowOf(*result);
    if (watched != DBGrid1 || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease))
        return PartnerRecord::eventFilter(watched, e);
    if (*kind_.searchGridKey == SearchGridKey::ShowsRow) {
        // After the grid has handled the key.
        if (e->type() == QEvent::KeyRelease && found())
            showRowOf(*result);
        return PartnerRecord::eventFilter(watched, e);
    }
    if (e->type() == QEvent::KeyRelease)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (found())
            findBitBtnClick();
        // Enter is consumed even when nothing was found, so the grid does not act on it.
        return true;
    }
    // The grid still moves; the boxes keep the row they show.
    keyMove_ = true;
    // Calling event() directly passes by the event filters, so this filter is not entered again.
    // keyMove_ silences the row change raised meanwhile, and returning true keeps Qt from
    // delivering the key a second time.
    static_cast<QObject*>(DBGrid1)->event(e);
    keyMove_ = false;
    return true;
}

bool PartnerSearch::saveBitBtnClick()
{
    if (!mayChange_)
        return false;
    QStringList failures;
    if (codeEdit->text().isEmpty())
        failures << QStringLiteral("代码不能为空");
    if (unitnameEdit->text().isEmpty())
        failures << QStringLiteral("全称不能为空");
    for (const QString& m : failures)
        ui::inform(m);
    if (!failures.isEmpty())
        return false;
    // Only the match shown is written: a code typed into the blank form (or
    // into the box of a partner stored without one) names a partner the
    // operator never opened.
    if (!showsStored())
        return false;
    const QHash<QString, QVariant> values = valuesToStore();
    // Tells apart why nothing was stored: -1 means that no update ran or that it failed, 0 that
    // the row no longer exists.
    int written = -1;
    const KeyedSave saved = saveKeyed(
        kind_.table,
        [&] {
            // The shown row itself is left out of the test, so saving with an unchanged code is no
            // duplicate.
            return takenByAnother(QStringLiteral("code"), codeEdit->text())
                       ? QStringList{QStringLiteral("代码重复，请输入正确的代码")}
                       : QStringList();
        },
        [&] { return (written = updateShown(values)) > 0; });
    for (const QString& m : saved.refused)
        ui::inform(m);
    if (!saved.refused.isEmpty())
        return false;
    if (!saved.stored && written != 0) {
        ui::inform(QStringLiteral("存盘不成功"));
        return false;
    }
    // A partner deleted meanwhile is not written again; this window says
    // nothing of it.
    if (written == 0)
        return false;
    ui::inform(QStringLiteral("存盘成功"));
    // Reads the rows afresh with the text now in the search box and shows the first match, which
    // need not be the partner just saved.
    findBitBtnClick();
    return true;
}

}  // namespace masterdata
