// The program finds its own files (report templates, assistant characters)
// beside its executable, in a folder above it, or in the checkout it was
// built from; VIZIVEDUR_HOME names the folder outright.
#include "support/testrunner.h"

#include <platform/os.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The program's files in `folder`: Reports/ and the two characters, or only some of them.
void putFiles(const QString& folder, bool characters = true) {
    QDir().mkpath(folder + "/Reports");
    if (!characters) return;
    for (const char* name : {"/merlin.acs", "/Bonzi.acs"}) {
        QFile f(folder + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}
QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }
} // namespace

class TstProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void theFirstFolderThatHoldsTheFiles_data() {
        QTest::addColumn<QString>("filesIn"); // "" none
        QTest::addColumn<bool>("partial"); // Reports/ without the characters
        QTest::addColumn<QString>("expected"); // "exe", "checkout" or "source"
        QTest::newRow("beside the executable") << "checkout/build/src/app" << false << "exe";
        QTest::newRow("the checkout above the build folder") << "checkout" << false << "checkout";
        QTest::newRow("the source tree the build came from") << "source" << false << "source";
        QTest::newRow("nowhere: the executable's folder") << "" << false << "exe";
        QTest::newRow("Reports/ alone is not the program's folder") << "checkout" << true << "exe";
    }
    void theFirstFolderThatHoldsTheFiles() {
        QFETCH(QString, filesIn);
        QFETCH(bool, partial);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        const QString exe = tmp.path() + "/checkout/build/src/app";
        QDir().mkpath(exe);
        QDir().mkpath(tmp.path() + "/source");
        if (!filesIn.isEmpty()) putFiles(tmp.path() + "/" + filesIn, !partial);
        const QMap<QString, QString> folders{
            {"exe", exe}, {"checkout", tmp.path() + "/checkout"}, {"source", tmp.path() + "/source"}};
        QCOMPARE(canonical(platform::os::findProgramFolder(exe, tmp.path() + "/source")),
                 canonical(folders.value(expected)));
    }

    // Started from the build folder without VIZIVEDUR_HOME (as this test
    // executable is), the program's folder is the checkout it was built from;
    // VIZIVEDUR_HOME still names it.
    void startedFromTheBuildFolder() {
        platform::os::setProgramFolder(QString());
        const QByteArray home = qgetenv("VIZIVEDUR_HOME");
        qunsetenv("VIZIVEDUR_HOME");
        const QString found = platform::os::programFolder();
        QTemporaryDir elsewhere;
        qputenv("VIZIVEDUR_HOME", elsewhere.path().toUtf8());
        const QString named = platform::os::programFolder();
        if (home.isNull()) qunsetenv("VIZIVEDUR_HOME");
        else qputenv("VIZIVEDUR_HOME", home);
        QCOMPARE(canonical(found), canonical(qEnvironmentVariable("VIZIVEDUR_SOURCE")));
        QVERIFY(QFileInfo::exists(found + "/merlin.acs"));
        QVERIFY(QFileInfo::exists(found + "/Reports/ChargeSlip.rpt"));
        QCOMPARE(canonical(named), canonical(elsewhere.path()));
    }
};

RIS_TEST(TstProgramFolder)
#include "tst_programfolder.moc"
