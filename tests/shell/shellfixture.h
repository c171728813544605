#pragma once
// Starts the main window as a user would: a fresh database (in a file, so the
// window's own connections share it) with the demo, the assistant character
// files in the program folder, and the login dialog answered from a queue.
// The program's end is recorded instead of ending the test process.
#include "lookup/lookuptest.h"
#include "support/controls.h"
#include "support/testdb.h"

#include <charging/chargegrid.h>
#include <db/connection.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <shell/frmMain.h>
#include <suite/clsCurrentUser.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace shelltest {

inline int& endedCount() {
    static int n = 0;
    return n;
}

// A fresh database with the demo; the main window's user objects get
// connections of their own to it.
inline void prepare(bool withCharacters = true) {
    tst::TestDb::freshFile();
    tst::TestDb::loadDemo();
    endedCount() = 0;
    frmMain::setEndProgram([] { ++endedCount(); });
    frmMain::setCurrentUserFactory([] {
        return std::make_shared<suite::clsCurrentUser>(std::make_shared<db::Connection>(tst::TestDb::settings()));
    });
    if (withCharacters) {
        for (const char* name : {"merlin", "Bonzi"}) {
            QFile f(platform::os::programFolder() + "/" + name + ".acs");
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray("Name=") + name + "\n");
        }
    }
}

// The next modal window is the login dialog: log in with these credentials.
inline void answerLogin(ui::ScriptedUiHost& host, const QString& code, const QString& password) {
    host.onModal([code, password](QDialog* d) {
        if (d->objectName() != QLatin1String("frmLogin")) return int(QDialog::Rejected);
        d->findChild<QLineEdit*>("txtEmployeeCode")->setText(code);
        d->findChild<QLineEdit*>("txtPassword")->setText(password);
        d->findChild<QPushButton*>("cmdOK")->click();
        return d->result();
    });
}

inline void cancelLogin(ui::ScriptedUiHost& host) {
    host.onModal([](QDialog* d) {
        d->reject();
        return int(QDialog::Rejected);
    });
}

// Loads the main window, logging in as the given user; nullptr when the
// start-up ended the program.
// Triggers the main window's menu entry `entry` (its action's name), as the
// user picks it; the entry must be there and enabled.
inline void trigger(frmMain& main, const char* entry) {
    QAction* a = main.findChild<QAction*>(QLatin1String(entry));
    QVERIFY2(a && a->isEnabled(), entry);
    a->trigger();
}

inline frmMain* start(ui::ScriptedUiHost& host, const QString& code, const QString& password) {
    answerLogin(host, code, password);
    frmMain::instance();
    return frmMain::isLoaded() ? &frmMain::instance() : nullptr;
}

// The report templates in the program folder and the PDF printer chosen:
// what is printed lands in the returned folder.
// Types a cell's text in a charge grid's line editor and presses Enter.
inline void typeInLine(charging::ChargeGrid& cg, const QString& text) {
    cg.entry()->selectAll();
    cg.entry()->del();
    QTest::keyClicks(cg.entry(), text);
    QTest::keyClick(cg.entry(), Qt::Key_Return);
}

// The next modal window is the registered out-patients' picker of the
// out-patient button: the visit `idNum` is double-clicked.
inline void pickOutPatient(ui::ScriptedUiHost& host, const QString& idNum) {
    host.onModal([idNum](QDialog* d) {
        auto* g = d->findChild<grid::FlexGrid*>("grdTable");
        if (!g) return int(QDialog::Rejected);
        const int r = lt::findRow(*g, 1, idNum);
        if (r < 0) return int(QDialog::Rejected);
        lt::doubleClickCell(g, r, 2);
        return d->result();
    });
}

// The main window's "Receivable Entry": `visit` searched in the billed-patient
// search and selected; `inEntry` runs in the receivable entry window, shown
// modally. Whether the entry window opened.
inline bool inReceivableEntry(ui::ScriptedUiHost& host, QWidget& main, const QString& visit,
                              const std::function<void(QDialog&)>& inEntry) {
    bool opened = false;
    host.onModal([&](QDialog* search) {
        auto* text = search->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        if (!text) return int(QDialog::Rejected);
        text->setText(visit);
        QTest::keyClick(text, Qt::Key_Return);
        host.onModal([&](QDialog* d) {
            if (d->objectName() != QLatin1String("frmReceivableEntry")) return int(QDialog::Rejected);
            opened = true;
            inEntry(*d);
            return d->result();
        });
        search->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        return int(QDialog::Rejected);
    });
    main.findChild<QPushButton*>(QStringLiteral("cmdReceivableEntry"))->click();
    return opened;
}

// A charging window opened from the main window as its user does, on its
// demo patient: "out-patient" (REC01, REYES's visit 910010B), "in-patient"
// (REC01, AQUINO's admission 9200001), "receivable" (ADMIN, GALVEZ's
// admission 9200007) or "assessment" (CASH01, REYES's visit). `inWindow`
// runs in it once it has the keyboard. Whether it opened.
inline bool inChargingWindow(ui::ScriptedUiHost& host, const QString& window,
                             const std::function<void(QDialog&)>& inWindow) {
    const bool receivable = window == QLatin1String("receivable");
    const bool assessment = window == QLatin1String("assessment");
    const QString user = receivable ? "ADMIN" : assessment ? "CASH01" : "REC01";
    frmMain* main = start(host, user, user.toLower());
    if (!main) return false;
    main->show();
    host.clear();
    bool opened = false;
    // Events the opening queued (a list's own activation) run first.
    const auto run = [&](QDialog& d) {
        opened = true;
        QCoreApplication::processEvents();
        d.activateWindow();
        if (QTest::qWaitForWindowActive(&d)) inWindow(d);
    };
    if (receivable) return inReceivableEntry(host, *main, QStringLiteral("9200007"), run);
    const auto then = [&](const std::function<void(QDialog&)>& before) {
        host.onModal([&, before](QDialog* d) {
            before(*d);
            run(*d);
            return d->result();
        });
    };
    if (window == QLatin1String("out-patient")) {
        pickOutPatient(host, QStringLiteral("910010B"));
        then([](QDialog&) {});
        main->findChild<QPushButton*>(QStringLiteral("cmdCharge"))->click();
    } else if (window == QLatin1String("in-patient")) {
        then([](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("txtSname"));
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("9200001"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        main->findChild<QPushButton*>(QStringLiteral("btnInRequest"))->click();
    } else {
        then([](QDialog& d) {
            QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("optReg")), Qt::LeftButton);
            d.findChild<QLineEdit*>(QStringLiteral("txtSname"))->setText(QStringLiteral("910010B"));
            QTest::mouseClick(d.findChild<QWidget*>(QStringLiteral("cmdFind")), Qt::LeftButton);
        });
        main->findChild<QPushButton*>(QStringLiteral("btnAssessment"))->click();
    }
    return opened;
}

// The next two modal windows are the request list of the film and result
// commands: `name` searched, the patient `patient` selected, then the request
// `request` (the patient's first when empty); `picked` gets its number.
inline void pickRequest(ui::ScriptedUiHost& host, const QString& name, const QString& patient,
                        const QString& request = {}, QString* picked = nullptr) {
    host.onModal([name, patient](QDialog* d) {
        auto* box = tst::ctl<QLineEdit>(*d, "txtSearch");
        QTest::keyClicks(box, name);
        QTest::keyClick(box, Qt::Key_Return);
        auto* g = tst::ctl<grid::FlexGrid>(*d, "grdTable");
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == patient) g->setRow(r);
        tst::ctl<QPushButton>(*d, "cmdSelect")->click();
        return d->result();
    });
    host.onModal([request, picked](QDialog* d) {
        auto* g = tst::ctl<grid::FlexGrid>(*d, "grdTable");
        g->setRow(1);
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == request) g->setRow(r);
        if (picked) *picked = g->TextMatrix(g->Row(), 1);
        tst::ctl<QPushButton>(*d, "cmdSelect")->click();
        return d->result();
    });
}
// The next modal window is the doctors' list of a "..." button: the doctor
// `code` is chosen.
inline void pickDoctor(ui::ScriptedUiHost& host, const QString& code) {
    host.onModal([code](QDialog* d) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("lstCodes"));
        if (!list) return int(QDialog::Rejected);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == code) list->setCurrentRow(i);
        d->accept();
        return d->result();
    });
}

// Every message the scripted host showed, in order.
inline QString shownMessages(const ui::ScriptedUiHost& host) {
    QStringList out;
    for (const auto& m : host.shown) out << m.text;
    return out.join(QStringLiteral(" | "));
}

inline QString printToPdfFolder() {
    const QString reports = platform::os::programFolder() + QStringLiteral("/Reports/");
    QDir().mkpath(reports);
    const QString from = qEnvironmentVariable("VIZIVEDUR_SOURCE") + QStringLiteral("/Reports/");
    for (const QString& f : QDir(from).entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(from + f, reports + f);
    namespace pp = platform::print;
    const QString folder = tst::TestDb::tempDir() + QStringLiteral("/pdf");
    pp::setPdfFolder(folder);
    pp::setInstalledPrintersForTests({QLatin1String(pp::kMicrosoftPdf), QLatin1String(pp::kPdfCreator)});
    pp::printer().select(QLatin1String(pp::kMicrosoftPdf));
    return folder;
}

inline void finish() {
    ui::unloadAllForms();
    frmMain::setEndProgram({});
    frmMain::setCurrentUserFactory({});
    platform::os::setClock({});
    db::Connection::setServerNowForTests({});
}

} // namespace shelltest
