#include "frmSOPDetails.h"
#include "modColorScheme.h"

#include <platform/colors.h>
#include <platform/controls.h>

#include <common/modReport.h>
#include <platform/os.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The colour scheme of the small shell windows, while DeptSetup.ColorScheme
// is on: the window's background and the band's colour from the user's
// scheme (the editor's swatches as defaults).
void applyFormBackColor(QWidget* window, QWidget* band) {
    if (!session().DeptSetup.ColorScheme) return;
    ui::setBackColor(window, platform::OleColor(shell::LookupColor(QStringLiteral("BackColor"))));
    if (band) ui::setBackColor(band, platform::OleColor(shell::LookupColor(QStringLiteral("BandColor"))));
}

frmSOPDetails::frmSOPDetails() {
    setObjectName(QStringLiteral("frmSOPDetails"));
    ui::setMessageTitle(this, QString::fromLatin1(ui::kMsgTitle));
    setWindowTitle(QStringLiteral("Standard Operating Procedure"));
    auto* layout = new QVBoxLayout(this);
    Shape2 = new QLabel(QStringLiteral("STANDARD OPERATING PROCEDURE DETAILS"), this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setAlignment(Qt::AlignCenter);
    Shape2->setAutoFillBackground(true);
    layout->addWidget(Shape2);
    auto* form = new QFormLayout;
    auto box = [this](const char* name) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setReadOnly(true);
        return t;
    };
    txtTitle = box("txtTitle");
    txtSOPNo = box("txtSOPNo");
    txtSOPCode = box("txtSOPCode");
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    form->addRow(QStringLiteral("  Title:"), txtTitle);
    form->addRow(QStringLiteral("  SOP Number:"), txtSOPNo);
    form->addRow(QStringLiteral("  SOP Code:"), txtSOPCode);
    form->addRow(QStringLiteral("  Description:"), txtDescription);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    cmdPrint = new QPushButton(QStringLiteral("&Print && Close"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdBack = new QPushButton(QStringLiteral("&Back "), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch();
    for (QPushButton* b : {cmdPrint, cmdBack, cmdClose}) buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(560, 420);
}

void frmSOPDetails::Form_Load() {
    applyFormBackColor(this, Shape2);
    ui::connectGuarded(cmdBack, &QPushButton::clicked, this, [this] { closeForm(false); });
    ui::connectGuarded(cmdClose, &QPushButton::clicked, this, [this] { closeForm(true); });
    ui::connectGuarded(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
}

void frmSOPDetails::cmdPrint_Click() {
    const Session& s = session();
    const QVariantList params = {s.CurrentRevenueIDCopy, txtSOPCode->text(), QStringLiteral("2"),
                                 s.HospitalInfo.Company, s.HospitalInfo.Address1};
    common::PrintReportDirect(platform::os::programFolder() + QStringLiteral("/Reports/SOP.rpt"),
                              QStringLiteral("VIZIVEDUR"), params);
    closeForm(true);
}

void frmSOPDetails::closeForm(bool closeAll) {
    if (closeAll) session().SOPCloseAll = true;
    done(QDialog::Accepted);
    Unload();
}
