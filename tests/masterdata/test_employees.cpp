// Employees: the save's questions and checks, the login columns left alone.
#include "support.h"

#include "masterdata/name.h"

namespace {

using masterdata_testing::gbk;
using masterdata_testing::MasterDataTest;

// Puts employees straight into the name table, works on them through TNameForm and reads the table
// back. Messages are collected as they appear, questions included. A question is answered with yes
// unless a test calls messages.answer(false) beforehand.
class EmployeesTest : public MasterDataTest {
protected:
    // Sex and department are filled in so that a shown employee passes the checks for empty
    // fields. secu and empowers are the login columns, which the tests follow through saving and
    // importing.
    void employee(const QString& code, const QString& name, const QString& secu = QString())
    {
        insert(QStringLiteral("name"),
               {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("sex"), QStringLiteral("department"),
                QStringLiteral("secu"), QStringLiteral("empowers")},
               {code, name, QStringLiteral("男"), QStringLiteral("销售部"), secu, QStringLiteral("是")});
    }
};

TEST_F(EmployeesTest, SaveAsksThenShowsEveryFailedCheck)
{
    employee(QStringLiteral("E01"), QStringLiteral("张三"));
    TNameForm w;
    w.show();
    struct Case {
        const char* what;
        // The actions work on the one window above, so each case continues from the state the
        // previous one left.
        std::function<void()> act;
        QStringList shown;  // after the question
    };
    const Case cases[] = {
        {"the shown employee unchanged", [] {},
         {QStringLiteral("工号重复,请重新输入"), QStringLiteral("姓名重复,请重新输入")}},
        {"every box empty", [&] { w.addBitBtnClick(); },
         {QStringLiteral("工号不能为空"), QStringLiteral("姓名不能为空"), QStringLiteral("部门不能为空"), QStringLiteral("性别不能为空")}},
        {"a new employee",
         [&] {
             w.addBitBtnClick();
             w.codeEdit->setText(QStringLiteral("E02"));
             w.nameEdit->setText(QStringLiteral("ann"));
             w.sexBox->setText(QStringLiteral("女"));
             w.departmentBox->setText(QStringLiteral("销售部"));
             // Another row is stored behind the window's back, after typing and before the save.
             // Its name "Ann " ends in a blank, and the empty list of messages shows that it does
             // not count as a duplicate of "ann".
             insert(QStringLiteral("name"), {QStringLiteral("code"), QStringLiteral("name")}, {QStringLiteral("E09"), QStringLiteral("Ann ")});
         },
         {}},
    };
    for (const Case& c : cases) {
        messages.clear();
        c.act();
        w.saveBitBtnClick();
        // The question comes first in every case, even when the checks then refuse the save.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定存盘么,一旦存盘就不能修改该条记录了?")} + c.shown) << c.what;
    }
    // E09 stands before E02 because it was inserted while E02 was still only typed in.
    EXPECT_EQ(column(QStringLiteral("select code from name")),
              (QStringList{QStringLiteral("E01"), QStringLiteral("E09"), QStringLiteral("E02")}));
    EXPECT_EQ(w.codeEdit->text(), QStringLiteral("E01")) << "after a new employee the first is shown";
    // Cancel saves nothing.
    messages.answer(false);
    w.addBitBtnClick();
    w.codeEdit->setText(QStringLiteral("E03"));
    EXPECT_FALSE(w.saveBitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select count(*) from name")), QStringList{QStringLiteral("3")});
}

TEST_F(EmployeesTest, SavingAnEmployeeLeavesThePasswordAlone)
{
    employee(QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("pbkdf2$salt$hash"));
    TNameForm w;
    w.show();
    // Both the code and the name are changed, because either one left as stored would be refused
    // as a duplicate of the employee's own row. The result is still a single row, so the save
    // updates E01 in place instead of adding E11.
    w.codeEdit->setText(QStringLiteral("E11"));
    w.nameEdit->setText(QStringLiteral("张山"));
    w.TelEdit->setText(QStringLiteral("555"));
    ASSERT_TRUE(w.saveBitBtnClick());
    EXPECT_EQ(column(QStringLiteral("select code from name")), QStringList{QStringLiteral("E11")});
    // The login columns keep their values although the same row was rewritten with a new code,
    // name and telephone number.
    EXPECT_EQ(column(QStringLiteral("select secu from name")), QStringList{QStringLiteral("pbkdf2$salt$hash")});
    EXPECT_EQ(column(QStringLiteral("select empowers from name")), QStringList{QStringLiteral("是")});
}

TEST_F(EmployeesTest, PersonInChargeIsNotDeletedAndNothingIsSaid)
{
    employee(QStringLiteral("E01"), QStringLiteral("张三"));
    employee(QStringLiteral("E02"), QStringLiteral("李四"));
    // 张三 is entered by name in show_name, and this reference is what protects E01. 李四 has none and
    // can be deleted.
    insert(QStringLiteral("show_name"), {QStringLiteral("code"), QStringLiteral("name1")}, {QStringLiteral("S1"), QStringLiteral("张三")});
    TNameForm w;
    w.show();
    w.deleteBitBtnClick();
    // The question is asked and answered with yes, yet the employee stays and no further message
    // explains it.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定要删除吗?")});
    w.nextBitBtnClick();
    w.deleteBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select code from name")), QStringList{QStringLiteral("E01")});
    // After E02 is deleted, the window falls back to the remaining employee.
    EXPECT_EQ(w.codeEdit->text(), QStringLiteral("E01"));
}

TEST_F(EmployeesTest, ImportedEmployeesCannotLogIn)
{
    employee(QStringLiteral("E01"), QStringLiteral("张三"));
    TNameForm w;
    w.show();
    // Names the file for the next file dialog only, which is why it is called again before the
    // import.
    chooseFile(QStringLiteral("e.csv"));
    w.out_dataBitBtnClick();
    QByteArray bytes = readFile(QStringLiteral("e.csv"));
    EXPECT_TRUE(bytes.startsWith(gbk(QStringLiteral("姓名,工号,性别,部门,"))));
    EXPECT_FALSE(bytes.contains("pbkdf2"));
    // The line gives values for just the first four columns of the heading. The exported line for
    // E01 is still in the file, so the import also meets an employee that is already stored and
    // must not add it twice.
    bytes += gbk(QStringLiteral("李四,E02,男,销售部\r\n"));
    writeFile(QStringLiteral("e.csv"), bytes);
    chooseFile(QStringLiteral("e.csv"));
    w.in_dataBitBtnClick();
    EXPECT_EQ(column(QStringLiteral("select code from name")), (QStringList{QStringLiteral("E01"), QStringLiteral("E02")}));
    // A null in any of the three columns would normally turn the whole text null. The expected
    // value therefore shows that secu and empowers are stored as empty strings, while remark holds
    // 销售部.
    EXPECT_EQ(column(QStringLiteral("select secu || '|' || empowers || '|' || remark from name where code = 'E02'")),
              QStringList{QStringLiteral("||销售部")});
    EXPECT_EQ(messages.last(), QStringLiteral("数据导入完毕"));
}

}  // namespace
