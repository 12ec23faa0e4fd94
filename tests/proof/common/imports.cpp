/*
 * Finds the windows that offer a file import, feeds them files through their own buttons and file
 * dialog, and builds the difficult files to feed them. Opening a window enters the installed modal
 * handler, which clicks the import button; the file dialog this opens enters the same handler one
 * level deeper, and a depth counter tells the two apart. Discovery is done once and records how an
 * import behaves on acceptance, which endedWithItsMessage later uses to judge a run. The handlers
 * are replaced for the length of a pass and put back afterwards, so one pass must end before
 * another starts. Row sums taken before and after show whether older rows were touched.
 */
#include "imports.h"

#include "proof.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/os/gbk.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "schema/tables.h"
#include "shell/openers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

namespace proof {

namespace {

// The first line as the imports read it (os::readLines): up to the first
// LF, or all of it, less the CR before the LF; a lone CR is part of it.
QString firstLine(const QByteArray& bytes)
{
    // The cut is made on the bytes before decoding, which is sound because LF is never the second
    // byte of a GBK character. For "a,b\r\n1,2" the result is "a,b".
    const qsizetype end = bytes.indexOf('\n');
    QString line = os::fromGbk(end < 0 ? bytes : bytes.left(end));
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

const QStringList kImportButtons = {QStringLiteral("in_dataBitBtn")};

std::vector<Import> findImports()
{
    std::vector<Import> found;
    QString key;
    QTemporaryDir scratch;
    const QString sample = QDir(scratch.path()).filePath(QStringLiteral("sample.csv"));
    int depth = 0;
    // Set once the file dialog has been answered; only messages after that point count as the
    // import's own.
    bool chosen = false;
    int afterFile = 0;
    const ui::MessageHandler previousMessages = ui::setMessageHandler([&](const ui::Message&) {
        if (chosen)
            ++afterFile;
        return true;
    });
    const ui::ModalHandler previousModals = ui::setModalHandler([&](QDialog& d) {
        // The result is Rejected unless something accepts the dialog while the handler runs, so an
        // untouched dialog counts as cancelled.
        d.setResult(QDialog::Rejected);
        ++depth;
        if (auto* chooser = qobject_cast<QFileDialog*>(&d)) {
            chooser->selectFile(sample);
            chosen = true;
            d.accept();
        } else if (depth == 1) {
            // The window has to be visible, because isVisible() is used below to tell whether a
            // click has closed it.
            d.show();
            for (const QString& name : kImportButtons) {
                QPushButton* in = d.findChild<QPushButton*>(name);
                if (!in)
                    continue;
                Import found1{key, name, {}, false, {}};
                // All windows share one sample path. Without the removal, a window that exports
                // nothing would appear to have written the previous window's file.
                QFile::remove(sample);
                if (auto* out = d.findChild<QPushButton*>(QStringLiteral("out_dataBitBtn")))
                    out->click();
                QFile f(sample);
                if (f.open(QIODevice::ReadOnly))
                    found1.sample = f.readAll();
                f.close();
                // No export was written, so the kind's title line stands in for it. A window whose
                // key matches no kind keeps an empty sample.
                if (found1.sample.isEmpty())
                    if (const documents::Kind* k = proof::kind(key))
                        found1.sample = os::toGbk(k->csvTitles) + "\r\n";
                // The import reading its own export shows whether it closes
                // with a message.
                f.open(QIODevice::WriteOnly | QIODevice::Truncate);
                f.write(found1.sample);
                f.close();
                // The export may have used the file dialog too, which sets this flag and lets its
                // messages be counted; both start afresh for the import.
                chosen = false;
                afterFile = 0;
                // The export click may already have closed the window.
                if (d.isVisible())
                    in->click();
                // Both parts are needed: the file dialog was reached and at least one message
                // followed it.
                found1.closesWithMessage = chosen && afterFile > 0;
                chosen = false;
                found.push_back(found1);
            }
        }
        --depth;
        // Nested dialogs other than the file dialog end here as well, rejected, so a click can
        // never wait for input.
        if (d.isVisible())
            d.reject();
        return d.result();
    });
    const ui::MenuHandler previousMenus = ui::setMenuHandler([](QMenu&) -> QAction* { return nullptr; });
    // The handler reads key by reference while show() runs, so it must be set first.
    for (const QString& k : openers::registeredKeys()) {
        key = k;
        openers::show(k);
    }
    ui::setMenuHandler(previousMenus);
    ui::setModalHandler(previousModals);
    ui::setMessageHandler(previousMessages);
    return found;
}

// The title fields an import takes as its title: fed a file of that field
// alone, it ends without a word.
void findMarks(Import& import)
{
    const QString title = firstLine(import.sample);
    QTemporaryDir scratch;
    const QString file = QDir(scratch.path()).filePath(QStringLiteral("title.csv"));
    // For a title line "a,b" this tries a file holding only "a", then one holding only "b".
    for (const QString& field : title.split(QLatin1Char(','))) {
        // An empty mark would be contained in every first line, and silence would then pass for
        // any file.
        if (field.trimmed().isEmpty())
            continue;
        if (runImport(import, os::toGbk(field) + "\r\n", file).messagesAfterFile == 0)
            import.marks << field;
    }
}

std::vector<Import> findImportsAndMarks()
{
    // Discovery must have put its handlers back before this point, since findMarks runs imports
    // with handlers of its own.
    std::vector<Import> all = findImports();
    for (Import& import : all)
        if (!import.closesWithMessage)
            findMarks(import);
    return all;
}

}  // namespace

const std::vector<Import>& imports()
{
    // The first call opens the registered windows and clicks their imports, so it needs the
    // windows registered and the connection open, and may itself store rows. Later calls return
    // the same list.
    static const std::vector<Import> all = findImportsAndMarks();
    return all;
}

namespace {

// Hashes the rows whose identity is at most upTo, in identity order, so rows added later above
// that limit leave the sum unchanged.
QByteArray sumRows(db::Connection& c, const QString& table, qint64 upTo)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    c.withRows(QStringLiteral("select * from %1 where %2 <= ? order by %2").arg(table, QString(db::kRowId)), {upTo},
               [&hash](QSqlQuery& q) {
                   while (q.next()) {
                       const int n = q.record().count();
                       for (int i = 0; i < n; ++i) {
                           const QVariant v = q.value(i);
                           // The type goes in before the text, with -1 for null, so that null and
                           // an empty string give different sums.
                           hash.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()));
                           hash.addData(v.toString().toUtf8());
                           // Ends each value; without it the values "ab","c" and "a","bc" of equal
                           // types could be confused.
                           hash.addData(QByteArrayView("\x1f", 1));
                       }
                       hash.addData(QByteArrayView("\x1e", 1));
                   }
               });
    return hash.result();
}

}  // namespace

StoredRows storedRows(db::Connection& c)
{
    StoredRows s;
    for (const schema::Table& t : schema::tables()) {
        // An empty table gives null here, which becomes 0, and its sum then covers only identities
        // up to 0.
        const qint64 last = c.scalar(QStringLiteral("select max(%1) from %2").arg(QString(db::kRowId), t.name)).toLongLong();
        s.last.insert(t.name, last);
        s.sums.insert(t.name, sumRows(c, t.name, last));
    }
    return s;
}

QStringList changedStoredRows(db::Connection& c, const StoredRows& before)
{
    QStringList changed;
    // Sums again up to the old limit, not the present maximum, so only changed or missing older
    // rows show.
    for (auto it = before.last.begin(); it != before.last.end(); ++it)
        if (sumRows(c, it.key(), it.value()) != before.sums.value(it.key()))
            changed << it.key();
    // QHash has no fixed order; sorting keeps the result the same from run to run.
    changed.sort();
    return changed;
}

void runImports(const Import& import, const std::vector<QByteArray>& files, const QString& file,
                const std::function<void(size_t index, const ImportRun& run)>& done)
{
    // Index of the next file, shared by the handler that uses files up and the loop that reopens
    // the window.
    size_t next = 0;
    ImportRun run;
    const ui::MessageHandler previousMessages = ui::setMessageHandler([&run](const ui::Message& m) {
        run.messages << m.text;
        if (run.fileChosen)
            ++run.messagesAfterFile;
        return true;
    });
    int depth = 0;
    bool opened = false;
    const ui::ModalHandler previousModals = ui::setModalHandler([&](QDialog& d) {
        d.setResult(QDialog::Rejected);
        d.show();
        ++depth;
        if (auto* chooser = qobject_cast<QFileDialog*>(&d)) {
            chooser->selectFile(file);
            // Set before accept(), so messages raised from the acceptance onwards are counted as
            // coming after the file.
            run.fileChosen = true;
            d.accept();
        } else if (depth == 1) {
            auto* button = d.findChild<QPushButton*>(import.button);
            // Tells the reopening loop whether there is any point in trying again.
            opened = button != nullptr;
            while (button && d.isVisible() && next < files.size()) {
                QFile f(file);
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    f.write(files[next]);
                f.close();
                // Clears what the window said while opening or during the previous file, so each
                // run holds only its own messages.
                run = ImportRun();
                run.opened = true;
                button->click();
                // The index passed is that of the file just run, while next already points to the
                // following one before done is entered.
                done(next++, run);
            }
        }
        --depth;
        if (d.isVisible())
            d.reject();
        return d.result();
    });
    const ui::MenuHandler previousMenus = ui::setMenuHandler([](QMenu&) -> QAction* { return nullptr; });
    // A window that closes itself after an import is opened again.
    for (size_t before = size_t(-1); next < files.size() && next != before;) {
        before = next;
        opened = false;
        openers::show(import.key);
        if (!opened)
            break;
    }
    ui::setMenuHandler(previousMenus);
    ui::setModalHandler(previousModals);
    ui::setMessageHandler(previousMessages);
    // Files left over are reported with an empty run, so done is called once for each file, in
    // order.
    for (; next < files.size(); ++next)
        done(next, ImportRun());  // never reached its window
}

bool endedWithItsMessage(const Import& import, const QByteArray& bytes, const ImportRun& run)
{
    // A message is enough for any import. Silence is accepted only from an import that does not
    // close with one, and only when the first line holds a mark: with mark "code", a silent
    // "code,name" passes and a silent "other" does not.
    if (run.messagesAfterFile > 0)
        return true;
    if (import.closesWithMessage)
        return false;
    const QString first = firstLine(bytes);
    for (const QString& mark : import.marks)
        if (first.contains(mark))
            return true;
    return false;
}

ImportRun runImport(const Import& import, const QByteArray& bytes, const QString& file)
{
    ImportRun result;
    // done is called exactly once for the single file, before runImports returns, so the captured
    // result is filled in time.
    runImports(import, {bytes}, file, [&result](size_t, const ImportRun& run) { result = run; });
    return result;
}

}  // namespace proof

#include "platform/os/gbk.h"

#include <QRegularExpression>
#include <random>

namespace proof {

namespace {

// The whole literal, NULs included.
template <size_t N>
QByteArray withNuls(const char (&text)[N])
{
    // N counts the closing NUL of the literal, so "a\0b" has N = 4 and gives 3 bytes. A plain
    // QByteArray built from the pointer would stop after "a".
    return QByteArray(text, qsizetype(N - 1));
}

}  // namespace

std::vector<QByteArray> seedFiles(const Import& import, bool eachLine)
{
    // The import's own lines; the stock-in export of an empty document
    // gives only its titles.
    QStringList own = os::fromGbk(import.sample).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // Taken out of own, so the title is written once at the head of a seed and not repeated among
    // the data lines.
    const QString titles = own.isEmpty() ? QString() : own.takeFirst();
    // 1e309 is beyond the range of a double and 1e-400 below it; 1e308 still fits, but adding or
    // multiplying a few of them overflows. The other lines try quoting, SQL and formula
    // characters, long text and too many or too few fields.
    QStringList lines = {
        QStringLiteral("P001,螺丝,M6,个,0.5,2,1,5,0.05,1.05,备注"),
        QStringLiteral("P002,,,,1e309,-0,NaN,inf,-inf,1e-400,"),
        QStringLiteral("P003,x,,,\"1,5\",\"2\",,,,,\"引号\"\"内\""),
        QStringLiteral("=cmd|' /C calc'!A0,+1,-1,@SUM(A1),0x10,1.5.5,--1,,,,"),
        QStringLiteral("' ; -- %,_,\\,\\\\,%%,;drop table in_name;--,,,,,"),
        QStringLiteral("P004,%1,,,9999999999999999999999,99,,,,,").arg(QString(300, QChar(0x4e2d))),
        QStringLiteral("P005") + QString(5000, QLatin1Char(',')),
        QStringLiteral(",,,,,,,,,,"),
        QStringLiteral("p001,小写,,,1,1,,,,,"),
        QStringLiteral("P006,1e308,1e308,1e308,1e308,1e308,1e308,1e308,1e308,1e308,1e308"),
    };
    // At most 20 exported lines, which bounds the number of seeds when eachLine is set.
    lines << own.mid(0, 20);
    std::vector<QByteArray> seeds;
    for (bool gbk : {true, false}) {
        auto encode = [gbk](const QString& s) { return gbk ? os::toGbk(s) : s.toUtf8(); };
        QByteArray all = encode(titles) + "\r\n";
        for (const QString& l : lines)
            all += encode(l) + "\r\n";
        // With no exported lines there are 10 lines here, so eachLine gives 2 × (1 + 10) = 22
        // seeds before the fixed ones below, and 2 without it.
        seeds.push_back(all);
        // These files end their data line with LF alone, while the combined file uses CR LF, so
        // both endings are tried.
        if (eachLine)
            for (const QString& l : lines)
                seeds.push_back(encode(titles) + "\r\n" + encode(l) + "\n");
    }
    const QByteArray title = os::toGbk(titles) + "\r\n";
    seeds.push_back(title + QByteArray("P001,\x81\x30\xff\xfe\x80,,,1,1,,,,,\r\n"));   // invalid GBK
    seeds.push_back(title + withNuls("P001,a\0b,,,1,1,,,,,\r\n"));  // a NUL in a text
    seeds.push_back(title + withNuls("P\0\0\0,\0,\0\r\n"));
    // Here the byte order mark opens the second line, where it is ordinary data, followed by runs
    // of CR and LF.
    seeds.push_back(title + QByteArray("\xef\xbb\xbfP001,\r\r\r\n\n\x1a\x7f,,,,,\r\n"));
    seeds.push_back(QByteArray("\xef\xbb\xbf") + titles.toUtf8() + "\nP001,x,,,1,1,,,,,\n");  // UTF-8 mark
    seeds.push_back(title + "P001," + QByteArray(10 * 1024 * 1024, 'x') + "\r\n");           // a 10 MB line
    seeds.push_back(title + QByteArray(200000, ',') + "\r\n");
    seeds.push_back(title);
    seeds.push_back(QByteArray());
    seeds.push_back(QByteArray("no title\r\nP001,x\r\n"));
    return seeds;
}

QByteArray mutate(const QByteArray& seed, quint32 salt)
{
    static const QByteArray tokens[] = {",",     "\"",   "\0",   "\r\n", "1e309", "-0",  "NaN", "\xff", "\x81",
                                        "=1+1", "%",    "_",    "\\",   "'",     ";--", "中",  "P001", ",,,,,,,,"};
    // The standard fixes the sequence of mt19937 for a given salt, and the remainders below use no
    // library distribution, so seed and salt alone decide the result.
    std::mt19937 random(salt);
    // Keeps mutation cheap: the 10 MB seed is cut to 64 KB before any edit.
    QByteArray out = seed.size() > 65536 ? seed.left(65536) : seed;
    const int edits = 1 + int(random() % 8);
    for (int i = 0; i < edits; ++i) {
        // The position may equal the size, which is valid for inserting at the end; the byte flip
        // checks for it separately.
        const qsizetype at = out.isEmpty() ? 0 : qsizetype(random() % quint32(out.size() + 1));
        switch (random() % 4) {
        case 0:  // flip a byte
            if (!out.isEmpty() && at < out.size())
                out[at] = char(random());
            break;
        case 1: {  // insert a token
            const QByteArray& t = tokens[random() % std::size(tokens)];
            // The "\0" token becomes an empty array when built from a C string, so an empty token
            // stands for one NUL byte.
            out.insert(at, t.isEmpty() ? QByteArray(1, '\0') : t);
            break;
        }
        case 2:  // cut a span
            out.remove(at, qsizetype(random() % 16));
            break;
        default:  // repeat a span
            // Copies up to 63 bytes and inserts them 1 to 4 times; near the end the copied span is
            // simply shorter.
            out.insert(at, out.mid(at, qsizetype(random() % 64)).repeated(1 + int(random() % 4)));
            break;
        }
    }
    return out;
}

}  // namespace proof
