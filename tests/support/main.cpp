// Test runner: "tests_<folder> tst_name [Qt Test options]" runs one class;
// without a name it runs every class of the executable.
#include "testdb.h"
#include "testrunner.h"

#include <platform/typeahead.h>

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tst {
namespace {
QMap<QString, std::function<QObject*()>>& tests() {
    static QMap<QString, std::function<QObject*()>> t;
    return t;
}
} // namespace

void registerTest(const char* file, std::function<QObject*()> make) {
    tests().insert(QFileInfo(QString::fromUtf8(file)).completeBaseName(), std::move(make));
}
} // namespace tst

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Run by hand as under CTest: the report templates and fixtures come
    // from the source tree the executable was built from.
    if (qEnvironmentVariableIsEmpty("VIZIVEDUR_SOURCE")) qputenv("VIZIVEDUR_SOURCE", VIZIVEDUR_SOURCE_DIR);
    // Each test process has a data folder of its own (the program's default
    // one lies under it): tests run side by side never share a cached file,
    // and none writes into the user's own.
    const QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VizivedurTests"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // Keys typed ahead across a change of window reach the next window, as in the program.
    platform::routeTypeAhead();
    QStringList args = app.arguments();
    QStringList names;
    if (args.size() > 1 && !args[1].startsWith('-')) names << args.takeAt(1);
    else names = tst::tests().keys();
    int failed = 0;
    for (const QString& n : names) {
        auto it = tst::tests().find(n);
        if (it == tst::tests().end()) {
            qCritical("No test named %s", qPrintable(n));
            tst::TestDb::shutdown();
            return 2;
        }
        std::unique_ptr<QObject> t(it.value()());
        failed += QTest::qExec(t.get(), args);
    }
    tst::TestDb::shutdown();
    return failed ? 1 : 0;
}
