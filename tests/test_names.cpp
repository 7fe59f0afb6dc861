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
#include <map>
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

// Notes the preset, then takes it as it stands (typed empty) or types the name.
Answer presetThenChoose(QString *preset, const QString &folder, const QString &typed)
{
    return [=](QWidget *modal) {
        QFileDialog *dialog = fileDialog(modal);
        QVERIFY(dialog);
        *preset = dialog->selectedFiles().value(0);
        if (typed.isEmpty())
            confirm(dialog);
        else
            chooseInDialog(folder, typed, false)(modal);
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

    void dialogNamesInEitherSpelling_data();
    void dialogNamesInEitherSpelling();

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

void TestNames::dialogNamesInEitherSpelling_data()
{
    QTest::addColumn<QByteArray>("locale");
    // Entries in the working directory by their bytes, a folder's with a "/".
    QTest::addColumn<QByteArrayList>("existing");
    // The document named on the command line, if any.
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<bool>("open");
    // The name typed into the dialog; none takes the save dialog's preset.
    QTest::addColumn<QString>("typed");
    // The document's name after it, and the preset that Save as showed.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("caption");

    const QByteArray eNihon("\xc6\xfc\xcb\xdc"), uNihon("\xe6\x97\xa5\xe6\x9c\xac");
    const QByteArray eNichi("\xc6\xfc"), uNichi("\xe6\x97\xa5");
    const QByteArray eShin("\xbf\xb7"), uShin("\xe6\x96\xb0");
    const QByteArray uNaka("\xe4\xb8\xad");
    const QString nihon = QStringLiteral("日本"), shin = QStringLiteral("新");
    const QByteArray utf8("C.UTF-8"), c("C"), euc("ja_JP.eucJP");
    const QByteArray none;

    QTest::newRow("UTF-8: an existing name") << utf8 << QByteArrayList{uNihon + ".txt"} << none << true
                                             << nihon + ".txt" << uNihon + ".txt" << QString() << nihon + ".txt";
    QTest::newRow("UTF-8: a new name") << utf8 << QByteArrayList{} << none << false << shin + ".txt"
                                       << uShin + ".txt" << QString() << shin + ".txt";
    QTest::newRow("UTF-8: a new name in an existing folder")
        << utf8 << QByteArrayList{uNihon + "/"} << none << false << nihon + "/" + shin + ".txt"
        << uNihon + "/" + uShin + ".txt" << QString() << shin + ".txt";
    QTest::newRow("UTF-8: the preset of a name from the command line")
        << utf8 << QByteArrayList{uNichi + ".txt"} << uNichi + ".txt" << false << QStringLiteral("日2.txt")
        << uNichi + "2.txt" << QStringLiteral("日.txt") << QStringLiteral("日2.txt");

    QTest::newRow("C: an existing UTF-8 name") << c << QByteArrayList{uNihon + ".txt"} << none << true
                                               << nihon + ".txt" << uNihon + ".txt" << QString() << QString();
    QTest::newRow("C: a new name the locale cannot hold")
        << c << QByteArrayList{} << none << false << QStringLiteral("naïve.txt") << QByteArray("na\xc3\xafve.txt")
        << QString() << QString();
    QTest::newRow("C: a new name in a UTF-8 folder")
        << c << QByteArrayList{uNihon + "/"} << none << false << nihon + "/" + shin + ".txt"
        << uNihon + "/" + uShin + ".txt" << QString() << QString();
    QTest::newRow("C: the preset of a UTF-8 name")
        << c << QByteArrayList{"caf\xc3\xa9.txt"} << QByteArray("caf\xc3\xa9.txt") << false
        << QStringLiteral("café2.txt") << QByteArray("caf\xc3\xa9" "2.txt") << QStringLiteral("café.txt") << QString();
    QTest::newRow("C: the preset of a name that is no UTF-8, taken as it stands")
        << c << QByteArrayList{"caf\xe9.txt"} << QByteArray("caf\xe9.txt") << false << QString()
        << QByteArray("caf\xe9.txt") << QStringLiteral("caf\ufffd.txt") << QString();

    QTest::newRow("EUC-JP: a new name is the locale's bytes")
        << euc << QByteArrayList{} << none << false << nihon + ".txt" << eNihon + ".txt" << QString() << nihon + ".txt";
    QTest::newRow("EUC-JP: an existing name in the locale's bytes")
        << euc << QByteArrayList{eNihon + ".txt"} << none << true << nihon + ".txt" << eNihon + ".txt" << QString()
        << nihon + ".txt";
    QTest::newRow("EUC-JP: an existing name in UTF-8") << euc << QByteArrayList{uNihon + ".txt"} << none << true
                                                       << nihon + ".txt" << uNihon + ".txt" << QString() << QString();
    QTest::newRow("EUC-JP: both spellings exist, Open takes the locale's")
        << euc << QByteArrayList{uNihon + ".txt", eNihon + ".txt"} << none << true << nihon + ".txt"
        << eNihon + ".txt" << QString() << nihon + ".txt";
    QTest::newRow("EUC-JP: both spellings exist, Save as writes the locale's")
        << euc << QByteArrayList{uNihon + ".txt", eNihon + ".txt"} << none << false << nihon + ".txt"
        << eNihon + ".txt" << QString() << nihon + ".txt";
    QTest::newRow("EUC-JP: the preset of a name in the locale's bytes, edited")
        << euc << QByteArrayList{eNichi + ".txt"} << eNichi + ".txt" << false << QStringLiteral("日2.txt")
        << eNichi + "2.txt" << QStringLiteral("日.txt") << QStringLiteral("日2.txt");
    QTest::newRow("EUC-JP: the preset of a name in the locale's bytes, taken as it stands")
        << euc << QByteArrayList{eNichi + ".txt"} << eNichi + ".txt" << false << QString() << eNichi + ".txt"
        << QStringLiteral("日.txt") << QStringLiteral("日.txt");
    QTest::newRow("EUC-JP: the preset of a UTF-8 name, taken as it stands")
        << euc << QByteArrayList{uNichi + ".txt"} << uNichi + ".txt" << false << QString() << uNichi + ".txt"
        << QStringLiteral("日.txt") << QString();
    QTest::newRow("EUC-JP: a new name the locale cannot hold")
        << euc << QByteArrayList{} << none << false << QStringLiteral("한.txt") << QByteArray("\xed\x95\x9c.txt")
        << QString() << QString();
    QTest::newRow("EUC-JP: a new name in a folder in the locale's bytes")
        << euc << QByteArrayList{eNihon + "/"} << none << false << nihon + "/" + shin + ".txt"
        << eNihon + "/" + eShin + ".txt" << QString() << shin + ".txt";
    QTest::newRow("EUC-JP: a new name in a UTF-8 folder")
        << euc << QByteArrayList{uNihon + "/"} << none << false << nihon + "/" + shin + ".txt"
        << uNihon + "/" + eShin + ".txt" << QString() << shin + ".txt";
    QTest::newRow("EUC-JP: a UTF-8 name in a folder in the locale's bytes")
        << euc << QByteArrayList{eNihon + "/", eNihon + "/" + uNaka + ".txt"} << none << true
        << nihon + "/中.txt" << eNihon + "/" + uNaka + ".txt" << QString() << QString();
    QTest::newRow("EUC-JP: the preset of a path spelt both ways, taken as it stands")
        << euc << QByteArrayList{eNihon + "/", eNihon + "/" + uNaka + ".txt"} << eNihon + "/" + uNaka + ".txt"
        << false << QString() << eNihon + "/" + uNaka + ".txt" << nihon + "/中.txt" << QString();
}

// Open and Save as through the real dialogs, each name typed: the file is the
// one that exists in either spelling, a new one the locale's bytes where they
// hold it; the save dialog shows a name as the locale reads it.
void TestNames::dialogNamesInEitherSpelling()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArrayList, existing);
    QFETCH(QByteArray, argument);
    QFETCH(bool, open);
    QFETCH(QString, typed);
    QFETCH(QByteArray, path);
    QFETCH(QString, preset);
    QFETCH(QString, caption);

    ScopedLocale scope(locale);
    if (!scope.available())
        QSKIP("the locale is not installed");
    TestEnvironment env;
    const AnsiString work = ansi(QFile::encodeName(env.work()));
    const EmptiedAtEnd emptied(work);
    std::set<AnsiString> expectedTree{ansi(path)};
    for (qsizetype i = 0; i < existing.size(); ++i) {
        const AnsiString entry = ansi(existing[i]);
        expectedTree.insert(entry);
        if (entry.back() == '/')
            QCOMPARE(::mkdir((work + "/" + entry).c_str(), 0755), 0);
        else
            WriteWholeFile(work + "/" + entry, "file " + IntToStr(i) + "\n");
    }
    std::map<AnsiString, AnsiString> before;
    for (const AnsiString &entry : expectedTree)
        before[entry] = readBytes(work + "/" + entry);
    std::vector<AnsiString> args;
    if (!argument.isEmpty())
        args.push_back(work + "/" + ansi(argument));
    WindowFixture f(args);

    QString shownPreset;
    {
        ModalSequence modals({open ? chooseInDialog(env.work(), typed, false)
                                   : presetThenChoose(&shownPreset, env.work(), typed)});
        f.trigger(open ? "Open1" : "Saveas1");
        QCOMPARE(modals.answered(), 1);
        QCOMPARE(modals.unexpected(), 0);
    }
    const int document = f.window()->DocumentCount() - 1;
    QCOMPARE(f.window()->ActiveDocument(), document);
    QCOMPARE(bytes(f.window()->DocumentName(document)), bytes(work) + "/" + path);
    if (open)
        QCOMPARE(f.memo()->Text(), QString::fromLatin1(bytes(before[ansi(path)])));
    if (!preset.isEmpty())
        QCOMPARE(shownPreset, env.work() + QStringLiteral("/") + preset);
    if (!caption.isEmpty())
        QCOMPARE(f.tabs()->TabCaption(document), caption);

    // F2 writes the same file, and nothing else changed.
    const QString text = f.memo()->Text();
    typeAtStart(f, QStringLiteral("x"));
    f.trigger("Save1");
    QCOMPARE(bytes(readBytes(work + "/" + ansi(path))), QByteArray("x") + text.toLatin1());
    QCOMPARE(tree(work), expectedTree);
    for (const auto &[entry, bytesBefore] : before) {
        if (entry != ansi(path))
            QCOMPARE(bytes(readBytes(work + "/" + entry)), bytes(bytesBefore));
    }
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
