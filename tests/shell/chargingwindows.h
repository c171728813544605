#pragma once
// The four charging windows (out-patient, in-patient, cash assessment,
// receivable) opened from the main window on the demo as their users open
// them, each with a demo patient of its kind chosen as the user chooses him.
#include "lookup/lookuptest.h"
#include "support/controls.h"

#include <charging/chargegrid.h>
#include <charging/frmAssess.h>
#include <charging/frmInPatient.h>
#include <charging/frmOutPatient.h>
#include <platform/uihost.h>
#include <receivables/frmReceivableEntry.h>
#include <shell/frmMain.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace chargingwindows {

enum class Window { OutPatient, InPatient, Assessment, Receivable };

// The demo user who charges in the window.
inline const char* userOf(Window window) {
    return window == Window::Assessment ? "CASH01" : window == Window::Receivable ? "ADMIN" : "REC01";
}

// Whether `d` is one of the four charging windows.
inline bool isChargingWindow(QDialog* d) {
    return qobject_cast<charging::frmOutPatient*>(d) || qobject_cast<charging::frmInPatient*>(d) ||
           qobject_cast<charging::frmAssess*>(d) || qobject_cast<receivables::frmReceivableEntry*>(d);
}

inline charging::ChargeGrid& chargeGridOf(QDialog* d) {
    if (auto* op = qobject_cast<charging::frmOutPatient*>(d)) return op->chargeGrid();
    if (auto* ip = qobject_cast<charging::frmInPatient*>(d)) return ip->chargeGrid();
    if (auto* as = qobject_cast<charging::frmAssess*>(d)) return as->chargeGrid();
    return qobject_cast<receivables::frmReceivableEntry*>(d)->chargeGrid();
}

// Opens `window` from the main window as its user does; `inWindow` acts in
// it (the out-patient window on REYES's visit 910010B, the receivable entry
// on GARCIA's billed visit 810003B).
inline void openAs(ui::ScriptedUiHost& host, Window window, frmMain& main,
                   const std::function<int(QDialog*)>& inWindow) {
    switch (window) {
    case Window::OutPatient:
        host.onModal([](QDialog* d) {
            auto* g = d->findChild<grid::FlexGrid*>("grdTable");
            const int r = g ? lt::findRow(*g, 1, QStringLiteral("910010B")) : -1;
            if (r < 0) return int(QDialog::Rejected);
            lt::doubleClickCell(g, r, 2);
            return d->result();
        });
        host.onModal(inWindow);
        tst::ctl<QPushButton>(main, "cmdCharge")->click();
        break;
    case Window::InPatient:
        host.onModal(inWindow);
        tst::ctl<QPushButton>(main, "btnInRequest")->click();
        break;
    case Window::Assessment:
        host.onModal(inWindow);
        tst::ctl<QPushButton>(main, "btnAssessment")->click();
        break;
    case Window::Receivable:
        host.onModal([&host, inWindow](QDialog* search) {
            auto* text = search->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            if (!text) return int(QDialog::Rejected);
            text->setText(QStringLiteral("810003B"));
            QTest::keyClick(text, Qt::Key_Return);
            host.onModal(inWindow);
            search->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
            return int(QDialog::Rejected);
        });
        main.findChild<QAbstractButton*>(QStringLiteral("cmdReceivableEntry"))->click();
        break;
    }
}

// The window's patient, as its user gives him: the in-patient window's
// admission 9200001 (AQUINO) typed, the assessment's out-patient visit
// 910010B found, the receivable's requesting doctor picked; the out-patient
// window's visit came from the picker. A doctor's name is given where the
// window asks for one.
inline void choosePatient(ui::ScriptedUiHost& host, QDialog* d, Window window) {
    QApplication::setActiveWindow(d);
    QCoreApplication::processEvents();
    switch (window) {
    case Window::OutPatient: break;
    case Window::InPatient: {
        auto* name = tst::ctl<QLineEdit>(*d, "txtSname");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("9200001"));
        QTest::keyClick(name, Qt::Key_Return);
        break;
    }
    case Window::Assessment:
        QTest::mouseClick(tst::ctl<QRadioButton>(*d, "optReg"), Qt::LeftButton);
        tst::ctl<QLineEdit>(*d, "txtSname")->setText(QStringLiteral("910010B"));
        QTest::mouseClick(tst::ctl<QPushButton>(*d, "cmdFind"), Qt::LeftButton);
        if (tst::ctl<QLineEdit>(*d, "txtDoctor")->text().trimmed().isEmpty())
            tst::ctl<QLineEdit>(*d, "txtDoctor")->setText(QStringLiteral("OUTSIDE DOCTOR"));
        break;
    case Window::Receivable:
        if (tst::ctl<QLineEdit>(*d, "txtDoctorID")->text().trimmed().isEmpty()) {
            host.onModal([](QDialog* list) {
                auto* codes = list->findChild<QListWidget*>(QStringLiteral("lstCodes"));
                if (!codes) return int(QDialog::Rejected);
                for (int i = 0; i < codes->count(); ++i)
                    if (codes->item(i)->data(Qt::UserRole).toString() == QLatin1String("LD03")) codes->setCurrentRow(i);
                list->accept();
                return list->result();
            });
            tst::ctl<QPushButton>(*d, "cmdDoctor")->click();
        }
        break;
    }
}

} // namespace chargingwindows

Q_DECLARE_METATYPE(chargingwindows::Window)
