/*
 * Shows one procedure in read-only fields and either prints it or closes. frmSOP fills the fields
 * through setProcedure before showing this window modally. Back, Close and Print all end it with
 * QDialog::Accepted. Close and Print also set session().SOPCloseAll, which frmSOP checks after the
 * modal call to close itself.
 */
#include "frmSOPDetails.h"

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

frmSOPDetails::frmSOPDetails() : Form(QStringLiteral("frmSOPDetails"), QStringLiteral("Standard Operating Procedure")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmSOPDetails::build() {
    auto* layout = new QVBoxLayout(this);
    Shape2 = ui::make<QLabel>(this, QStringLiteral("Shape2"), QStringLiteral("STANDARD OPERATING PROCEDURE DETAILS"));
    Shape2->setAlignment(Qt::AlignCenter);
    Shape2->setAutoFillBackground(true);
    layout->addWidget(Shape2);
    auto* form = new QFormLayout;
    // Builds the three single-line fields alike, named and read-only, so the procedure cannot be
    // edited here.
    auto box = [this](const char* name) {
        auto* t = ui::make<QLineEdit>(this, QString::fromLatin1(name));
        t->setReadOnly(true);
        return t;
    };
    txtTitle = box("txtTitle");
    txtSOPNo = box("txtSOPNo");
    txtSOPCode = box("txtSOPCode");
    txtDescription = ui::make<QPlainTextEdit>(this, QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    form->addRow(QStringLiteral("  Title:"), txtTitle);
    form->addRow(QStringLiteral("  SOP Number:"), txtSOPNo);
    form->addRow(QStringLiteral("  SOP Code:"), txtSOPCode);
    form->addRow(QStringLiteral("  Description:"), txtDescription);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print && Close"));
    cmdBack = ui::make<QPushButton>(this, QStringLiteral("cmdBack"), QStringLiteral("&Back "));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addStretch();
    for (QPushButton* b : {cmdPrint, cmdBack, cmdClose}) buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(560, 420);
    setScheme({Shape2}, {});

    onClick(cmdBack, [this] { closeForm(false); });
    onClick(cmdClose, [this] { closeForm(true); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
}

// Fills the widgets directly; nothing is kept apart from them, so cmdPrint_Click reads the code
// back from txtSOPCode.
void frmSOPDetails::setProcedure(const QString& code, const QString& number, const QString& title,
                                 const QString& description) {
    txtSOPCode->setText(code);
    txtSOPNo->setText(number);
    txtTitle->setText(title);
    txtDescription->setPlainText(description);
}

void frmSOPDetails::cmdPrint_Click() {
    const Session& s = session();
    // Report parameters in this order: the session's revenue ID, the shown SOP code, the fixed
    // text "2", the hospital's company name and its first address line.
    const QVariantList params = {s.CurrentRevenueIDCopy, txtSOPCode->text(), QStringLiteral("2"),
                                 s.HospitalInfo.Company, s.HospitalInfo.Address1};
    common::PrintReportDirect(platform::os::programFolder() + QStringLiteral("/Reports/SOP.rpt"),
                              QStringLiteral("VIZIVEDUR"), params);
    // Reached only after PrintReportDirect returns, so a print that throws leaves the window open.
    closeForm(true);
}

void frmSOPDetails::closeForm(bool closeAll) {
    // Only ever sets the flag; frmSOP clears it before each showing.
    if (closeAll) session().SOPCloseAll = true;
    done(QDialog::Accepted);
    Unload();
}
