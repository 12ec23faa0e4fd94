// Every registered window as the operator first sees it: it fits a
// 1280×800 screen, its drop-down boxes show their longest entry whole, and
// every box carries the name of its label for a screen reader.
#include "proof_fixture.h"

#include "platform/ui/boxes.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "shell/openers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace proof_tests {
namespace {

// The screen less a window frame's border and title bar.
constexpr int kScreenWidth = 1280 - 16;
constexpr int kScreenHeight = 800 - 40;

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What each window shows wrong at its opening, one line per fault.
struct Screen {
    QStringList tooLarge, cutEntries, unnamedBoxes;
};

class ScreenTest : public ProofTest {
protected:
    // Opens every registered window and looks at it before it closes.
    Screen look(const std::function<void(const QString&, QDialog&)>& extra = {})
    {
        Screen s;
        openEveryWindow([&](const QString& key, QDialog& d) {
            inspect(key, d, s);
            if (extra)
                extra(key, d);
        });
        return s;
    }

    static void inspect(const QString& key, QDialog& d, Screen& s)
    {
        const QSize frame = d.frameGeometry().size();
        if (frame.width() > kScreenWidth || frame.height() > kScreenHeight)
            s.tooLarge << QStringLiteral("%1 %2x%3").arg(key).arg(frame.width()).arg(frame.height());
        // Lists filled as the operator enters their box are filled first.
        for (ui::ComboBox* box : d.findChildren<ui::ComboBox*>())
            if (box->isVisible() && d.isVisible())
                emit box->entered();
        QCoreApplication::processEvents();
        for (QComboBox* box : d.findChildren<QComboBox*>()) {
            if (!box->isVisible())
                continue;
            QStyleOptionComboBox opt;
            opt.initFrom(box);
            opt.editable = box->isEditable();
            const int room =
                box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box).width();
            for (int i = 0; i < box->count(); ++i)
                if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > room)
                    s.cutEntries << QStringLiteral("%1 %2 \"%3\"").arg(key, nameOf(box), box->itemText(i));
        }
        for (QWidget* w : d.findChildren<QWidget*>())
            if (ui::isBox(w) && w->isVisible() && w->accessibleName().isEmpty())
                s.unnamedBoxes << key + QLatin1Char(' ') + nameOf(w);
    }
};

TEST_F(ScreenTest, EveryWindowFitsTheScreenShowsWholeEntriesAndNamesItsBoxes)
{
    QString stockInNumber;
    const Screen s = look([&](const QString& key, QDialog& d) {
        if (key == QLatin1String("in"))
            if (auto* number = d.findChild<QLineEdit*>(QStringLiteral("CodeEdit")))
                stockInNumber = number->accessibleName();
    });
    EXPECT_EQ(s.tooLarge, QStringList());
    EXPECT_EQ(s.cutEntries, QStringList());
    EXPECT_EQ(s.unnamedBoxes, QStringList());
    EXPECT_EQ(stockInNumber, QStringLiteral("进仓单号"));
}

}  // namespace
}  // namespace proof_tests
