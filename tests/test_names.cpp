// File names kept as the bytes they are: the names the file dialogs show, the
// settings path from HOME, the folder that relative arguments are named from, and
// the command-line files that are there but cannot be read.

#include "modalsequence.h"

#include "convert.h"
#include "filestream.h"
#include "memo.h"
#include "tabcontrol.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray bytes(const AnsiString &s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

AnsiString ansi(const QByteArray &b)
{
    return AnsiString(b.constData(), static_cast<size_t>(b.size()));
}

// The names in a folder as the system holds them, undecoded.
std::set<AnsiString> entries(const AnsiString &folder)
{
    std::set<AnsiString> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            const AnsiString name = entry->d_name;
            if (name != "." && name != "..")
                names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

// Empties a folder at the end by the bytes of its names, which Qt's removal
// cannot name when they are no UTF-8.
class EmptiedAtEnd {
public:
    explicit EmptiedAtEnd(AnsiString folder) : m_folder(std::move(folder)) {}
    ~EmptiedAtEnd() { empty(m_folder); }
    EmptiedAtEnd(const EmptiedAtEnd &) = delete;
    EmptiedAtEnd &operator=(const EmptiedAtEnd &) = delete;

private:
    static void empty(const AnsiString &folder)
    {
        for (const AnsiString &name : entries(folder)) {
            const AnsiString path = folder + "/" + name;
            struct stat st;
            if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                empty(path);
                ::rmdir(path.c_str());
            } else {
                ::unlink(path.c_str());
            }
        }
    }
    AnsiString m_folder;
};

// Every entry under the folder by its path from there, a folder's with a "/".
std::set<AnsiString> tree(const AnsiString &folder, const AnsiString &under = AnsiString())
{
    std::set<AnsiString> all;
    for (const AnsiString &name : entries(folder + "/" + under)) {
        const AnsiString path = under + name;
        struct stat st;
        if (::lstat((folder + "/" + path).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            all.insert(path + "/");
            const std::set<AnsiString> inside = tree(folder, path + "/");
            all.insert(inside.begin(), inside.end());
        } else {
            all.insert(path);
        }
    }
    return all;
}

AnsiString readBytes(const AnsiString &path)
{
    try {
        return ReadWholeFile(path);
    } catch (const Exception &) {
        return "<unreadable>";
    }
}

// Removes the settings file and its folder, named by bytes that Qt's own removal
// cannot name.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(AnsiString folder) : m_folder(std::move(folder)) {}
    ~RemovedAtEnd()
    {
        ::unlink((m_folder + "/.talvenor").c_str());
        ::rmdir(m_folder.c_str());
    }
    RemovedAtEnd(const RemovedAtEnd &) = delete;
    RemovedAtEnd &operator=(const RemovedAtEnd &) = delete;

private:
    AnsiString m_folder;
};

QString cannotOpen(const QString &path, int error)
{
    return QStringLiteral("Cannot open file \"%1\". %2.").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// Each character as its own key stroke with its text, as an input method gives it.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QAbstractItemView *shownFileList(QFileDialog *dialog)
{
    for (const char *name : {"listView", "treeView"}) {
        auto *view = dialog->findChild<QAbstractItemView *>(QString::fromLatin1(name));
        if (view && view->isVisible())
            return view;
    }
    return nullptr;
}

void confirm(QFileDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QPushButton *ok = buttons ? buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                                 : QDialogButtonBox::Open)
                              : nullptr;
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Goes to the folder, then types the name into the dialog's name field key by
// key, or clicks it in the dialog's file list; then presses the dialog's Open or
// Save button.
Answer chooseInDialog(const QString &folder, const QString &name, bool picked)
{
    return [=](QWidget *modal) {
        QFileDialog *dialog = fileDialog(modal);
        QVERIFY(dialog);
        // The dialog starts in the folder it was last left in, which an earlier
        // test may have removed.
        if (dialog->directory().absolutePath() != folder)
            dialog->setDirectory(folder);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        QApplication::setActiveWindow(dialog);
        if (picked) {
            auto *model = dialog->findChild<QFileSystemModel *>();
            QAbstractItemView *view = shownFileList(dialog);
            QVERIFY(model && view);
            const QString path = QDir(folder).filePath(name);
            // The model lists the folder in the background.
            QTRY_VERIFY(model->index(path).isValid() && view->visualRect(model->index(path)).isValid());
            const QModelIndex item = model->index(path);
            view->scrollTo(item);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(item).center());
            QTRY_COMPARE(field->text(), name);
        } else {
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            typeText(field, name);
            QCOMPARE(field->text(), name);
        }
        confirm(dialog);
    };
}

Answer lookAtPreset(QString *preset)
{
    return [preset](QWidget *modal) {
        QFileDialog *dialog = fileDialog(modal);
        QVERIFY(dialog);
        *preset = dialog->selectedFiles().value(0);
        dialog->reject();
    };
}

void typeAtStart(const WindowFixture &f, const QString &text)
{
    f.memo()->SetSelStart(0);
    typeText(f.memo()->Editor(), text);
}
} // namespace

class TestNames : public QObject {
    Q_OBJECT

private slots:
    void init();

    void dialogNamesAreTheFilesOnDisk_data();
    void dialogNamesAreTheFilesOnDisk();

    void savePresetTakenAsItStandsIsTheDocumentsFile();

    void settingsPathIsHomesOwnBytes_data();
    void settingsPathIsHomesOwnBytes();

    void relativeArgumentsNameTheFileRead_data();
    void relativeArgumentsNameTheFileRead();

    void unreadableCommandLineFilesAreToldOnceShown_data();
    void unreadableCommandLineFilesAreToldOnceShown();
};

void TestNames::init()
{
    umask(022);
}

void TestNames::dialogNamesAreTheFilesOnDisk_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picked");
    // The bytes that Save as names the copy with, and the copy's name as the save
    // dialog is then preset with.
    QTest::addColumn<QByteArray>("copySpelt");
    QTest::addColumn<QString>("copyShown");

    for (const char *locale : {"C", "C.UTF-8", "ja_JP.eucJP"}) {
        for (const QString &name : {QStringLiteral("naïve café.txt"), QStringLiteral("日本語.txt")}) {
            for (const bool picked : {false, true}) {
                const QString row = QStringLiteral("%1, %2, %3").arg(QLatin1String(locale), name,
                                                                     picked ? QStringLiteral("picked") : QStringLiteral("typed"));
                const QString copy = QStringLiteral("copy ") + name;
                QByteArray copySpelt = copy.toUtf8();
                QString copyShown = copy;
                if (QByteArray(locale) == "ja_JP.eucJP" && !picked) {
                    // A new name is the locale's bytes.
                    copySpelt = name.startsWith(QLatin1Char('n')) ? QByteArray("copy na\x8f\xab\xc1ve caf\x8f\xab\xb1.txt")
                                                                  : QByteArray("copy \xc6\xfc\xcb\xdc\xb8\xec.txt");
                } else if (QByteArray(locale) == "ja_JP.eucJP" && name.startsWith(QLatin1Char('n'))) {
                    // Its UTF-8 bytes are EUC-JP text too, and read so, as the tab shows them.
                    copyShown = QStringLiteral("copy na\u8ab0ve caf\u8fbf.txt");
                }
                QTest::newRow(row.toUtf8().constData()) << QByteArray(locale) << name << picked << copySpelt << copyShown;
            }
        }
    }
}

// Open, F2, Save as and the save dialog's preset, all with one non-ASCII name: the
// files read and written are the ones the dialogs show, whatever the locale.
void TestNames::dialogNamesAreTheFilesOnDisk()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, name);
    QFETCH(bool, picked);
    QFETCH(QByteArray, copySpelt);
    QFETCH(QString, copyShown);

    ScopedLocale scope(locale);
    if (!scope.available())
        QSKIP("the locale is not installed");
    TestEnvironment env;
    const AnsiString work = ansi(QFile::encodeName(env.work()));
    // The dialog lists these files, named in UTF-8.
    const AnsiString fileName = ansi(name.toUtf8());
    const AnsiString copyName = ansi(copySpelt);
    const EmptiedAtEnd emptied(work);
    WriteWholeFile(work + "/" + fileName, "old\n");
    if (picked)
        WriteWholeFile(work + "/" + copyName, "to be replaced\n");
    WindowFixture f;

    {
        ModalSequence modals({chooseInDialog(env.work(), name, picked)});
        f.trigger("Open1");
        QCOMPARE(modals.answered(), 1);
        QCOMPARE(modals.unexpected(), 0);
    }
    QCOMPARE(f.window()->DocumentCount(), 2);
    QCOMPARE(bytes(f.window()->DocumentName(1)), bytes(work + "/" + fileName));
    QCOMPARE(f.memo()->Text(), QStringLiteral("old\n"));
    // The caption shows the name as the locale reads it.
    QCOMPARE(f.tabs()->TabCaption(1), AnsiToWide(fileName));

    typeAtStart(f, QStringLiteral("x"));
    f.trigger("Save1");
    QCOMPARE(bytes(readBytes(work + "/" + fileName)), QByteArray("xold\n"));

    {
        ModalSequence modals({chooseInDialog(env.work(), QStringLiteral("copy ") + name, picked)});
        f.trigger("Saveas1");
        QCOMPARE(modals.answered(), 1);
        QCOMPARE(modals.unexpected(), 0);
    }
    QCOMPARE(bytes(f.window()->DocumentName(1)), bytes(work + "/" + copyName));
    QCOMPARE(bytes(readBytes(work + "/" + copyName)), QByteArray("xold\n"));
    QCOMPARE(entries(work), (std::set<AnsiString>{fileName, copyName}));
    QVERIFY(!f.window()->DocumentModified(1));

    QString preset;
    {
        ModalSequence modals({lookAtPreset(&preset)});
        f.trigger("Saveas1");
        QCOMPARE(modals.answered(), 1);
    }
    QCOMPARE(preset, env.work() + QStringLiteral("/") + copyShown);
    QCOMPARE(bytes(f.window()->DocumentName(1)), bytes(work + "/" + copyName));
}

// A name from the command line that is no UTF-8 shows in the save dialog with
// stand-ins; the preset taken unchanged still writes the file that was read.
void TestNames::savePresetTakenAsItStandsIsTheDocumentsFile()
{
    ScopedLocale scope("C.UTF-8");
    if (!scope.available())
        QSKIP("the locale is not installed");
    TestEnvironment env;
    const AnsiString path = ansi(QFile::encodeName(env.work())) + "/caf\xe9.txt";
    WriteWholeFile(path, "old\n");
    // Qt's removal of the folder cannot name the file.
    const std::unique_ptr<const char, void (*)(const char *)> removed(path.c_str(), [](const char *p) { ::unlink(p); });
    WindowFixture f({path});
    typeAtStart(f, QStringLiteral("x"));

    ModalSequence modals({[](QWidget *modal) {
        QFileDialog *dialog = fileDialog(modal);
        QVERIFY(dialog);
        confirm(dialog);
    }});
    f.trigger("Saveas1");
    QCOMPARE(modals.answered(), 1);
    QCOMPARE(bytes(f.window()->DocumentName(0)), bytes(path));
    QCOMPARE(bytes(readBytes(path)), QByteArray("xold\n"));
    QCOMPARE(entries(ansi(QFile::encodeName(env.work()))), (std::set<AnsiString>{"caf\xe9.txt"}));
}

void TestNames::settingsPathIsHomesOwnBytes_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::newRow("UTF-8") << QByteArray("jos\xc3\xa9");
    QTest::newRow("Latin-1, not UTF-8") << QByteArray("jos\xe9");
    QTest::newRow("EUC-JP") << QByteArray("\xc6\xfc\xcb\xdc");
}

// Under LANG=C no byte above 0x7F converts: the settings are read from and
// written to the folder that HOME names all the same.
void TestNames::settingsPathIsHomesOwnBytes()
{
    QFETCH(QByteArray, folder);
    ScopedLocale scope("C");
    TestEnvironment env;
    const AnsiString home = ansi(QFile::encodeName(env.home())) + "/" + ansi(folder);
    QCOMPARE(::mkdir(home.c_str(), 0755), 0);
    RemovedAtEnd removeHome(home);
    // A decoy where the locale's reading of the name points, "jos?" and the like.
    const AnsiString converted = WideToAnsi(AnsiToWide(home));
    QVERIFY(converted != home);
    QCOMPARE(::mkdir(converted.c_str(), 0755), 0);
    RemovedAtEnd removeDecoy(converted);
    WriteWholeFile(converted + "/.talvenor", "Color=65280\n");
    qputenv("HOME", bytes(home));
    WriteWholeFile(home + "/.talvenor",
                   "Color=255\nFCharSet=29\nFColor=16777215\nFName=jis-fixed\nFSize=12\nKeyAlt1=one\n");

    WindowFixture f;
    QCOMPARE(f.memo()->Color(), 255);
    QVERIFY(f.caption("mnCtrl1").contains(QStringLiteral("one")));

    f.memo()->SetColor(16711680);
    f.trigger("Exit1");
    QTRY_VERIFY(Application->Terminated());
    const AnsiString written = readBytes(home + "/.talvenor");
    QVERIFY2(written.find("Color=16711680\n") == 0, written.c_str());
    QVERIFY(written.find("KeyAlt1=one\n") != AnsiString::npos);
    QCOMPARE(entries(home), (std::set<AnsiString>{".talvenor"}));
    QCOMPARE(bytes(readBytes(converted + "/.talvenor")), QByteArray("Color=65280\n"));
}

void TestNames::relativeArgumentsNameTheFileRead_data()
{
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<bool>("keptAsGiven");

    // {work}, {link} and {other} stand for the working directory, a symbolic link
    // to it, and another folder that holds a file of the same name.
    QTest::newRow("the working directory") << "{work}" << true;
    QTest::newRow("through a symbolic link") << "{link}" << true;
    QTest::newRow("stale: another folder") << "{other}" << false;
    QTest::newRow("stale: a folder since removed") << "{work}/gone" << false;
    QTest::newRow("a file, not a folder") << "{work}/a.txt" << false;
    QTest::newRow("relative") << "." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("unset") << "<unset>" << false;
}

// The document is named by the file its text came from, so that F2 writes that
// file; PWD is kept whenever it names the working directory itself.
void TestNames::relativeArgumentsNameTheFileRead()
{
    QFETCH(QString, pwd);
    QFETCH(bool, keptAsGiven);
    TestEnvironment env;
    env.writeFile(QStringLiteral("a.txt"), "text of a");
    const QString link = env.home() + QStringLiteral("/link");
    const QString other = env.home() + QStringLiteral("/other");
    QVERIFY(QFile::link(env.work(), link));
    QVERIFY(QDir().mkdir(other));
    QFile otherFile(other + QStringLiteral("/a.txt"));
    QVERIFY(otherFile.open(QIODevice::WriteOnly));
    otherFile.write("other text");
    otherFile.close();

    pwd.replace(QStringLiteral("{work}"), env.work())
        .replace(QStringLiteral("{link}"), link)
        .replace(QStringLiteral("{other}"), other);
    if (pwd == QStringLiteral("<unset>"))
        qunsetenv("PWD");
    else
        qputenv("PWD", QFile::encodeName(pwd));

    WindowFixture f({"a.txt"});
    const AnsiString expected = ansi(QFile::encodeName((keptAsGiven ? pwd : env.work()) + QStringLiteral("/a.txt")));
    QCOMPARE(f.window()->DocumentName(0), expected);
    QCOMPARE(f.tabs()->TabCaption(0), QStringLiteral("a.txt"));
    QCOMPARE(f.memo()->Text(), QStringLiteral("text of a"));

    typeAtStart(f, QStringLiteral("x"));
    f.trigger("Save1");
    QCOMPARE(env.readFile(env.work() + QStringLiteral("/a.txt")), QByteArray("xtext of a"));
    QCOMPARE(env.readFile(other + QStringLiteral("/a.txt")), QByteArray("other text"));
}

void TestNames::unreadableCommandLineFilesAreToldOnceShown_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a directory") << QStringList{"sub"} << QStringList{"{work}/sub|EISDIR"} << QString();
    QTest::newRow("no read permission") << QStringList{"secret.txt"} << QStringList{"{work}/secret.txt|EACCES"}
                                        << QString();
    QTest::newRow("missing") << QStringList{"missing.txt"} << QStringList() << QString();
    QTest::newRow("missing, unreadable and readable, in order")
        << QStringList{"missing.txt", "sub", "secret.txt", "good.txt"}
        << QStringList{"{work}/sub|EISDIR", "{work}/secret.txt|EACCES"} << QStringLiteral("good\n");
}

// A file that is there but cannot be read is told with Open's error once the
// window is on the screen, one box each, in order; its document stays as before,
// empty and not modified. A missing file passes without a word.
void TestNames::unreadableCommandLineFilesAreToldOnceShown()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, errors);
    QFETCH(QString, shown);

    TestEnvironment env;
    openToAll(env.work());
    QVERIFY(QDir(env.work()).mkdir(QStringLiteral("sub")));
    const QString secret = env.writeFile(QStringLiteral("secret.txt"), "secret\n");
    QFile::setPermissions(secret, QFileDevice::WriteOwner);
    env.writeFile(QStringLiteral("good.txt"), "good\n");

    QStringList expected;
    for (QString error : errors) {
        error.replace(QStringLiteral("{work}"), env.work());
        const QStringList parts = error.split(QLatin1Char('|'));
        expected << cannotOpen(parts[0], parts[1] == QStringLiteral("EISDIR") ? EISDIR : EACCES);
    }
    std::vector<AnsiString> args;
    for (const QString &argument : arguments)
        args.push_back(argument.toStdString());

    std::optional<WindowFixture> f;
    QList<bool> windowShown;
    std::vector<Answer> answers(static_cast<size_t>(expected.size()), [&](QWidget *modal) {
        windowShown << f->window()->isVisible();
        pressButton(smbOK)(modal);
    });
    ModalSequence modals(answers);
    {
        // Permission bits count for root too while the files are read.
        Unprivileged asUser(true);
        f.emplace(args);
    }
    QCoreApplication::processEvents();
    QCOMPARE(modals.answered() + modals.unexpected(), 0);

    f->window()->show();
    QTRY_COMPARE(modals.answered(), int(expected.size()));
    // A box that should not come would have been shown by now.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(modals.texts, expected);
    QCOMPARE(modals.titles, QStringList(expected.size(), QStringLiteral("Talvenor")));
    QCOMPARE(windowShown, QList<bool>(expected.size(), true));

    QCOMPARE(f->window()->DocumentCount(), int(arguments.size()));
    QCOMPARE(f->window()->ActiveDocument(), int(arguments.size()) - 1);
    QCOMPARE(f->memo()->Text(), shown);
    for (int i = 0; i < arguments.size(); ++i)
        QVERIFY(!f->window()->DocumentModified(i));
    QCOMPARE(f->action("menuModify")->text(), QString());
    QCOMPARE(env.readFile(secret), QByteArray("secret\n"));
}

QTEST_MAIN(TestNames)
#include "test_names.moc"
