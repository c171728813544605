/*
 * Builds a splash-styled window with the system's title in 14-point bold and a label that
 * Form_Load fills with the hospital's company name from the session.
 */
#include "frmSplash.h"

#include <session/session.h>

#include <QLabel>
#include <QVBoxLayout>

frmSplash::frmSplash() : Form(QStringLiteral("frmSplash"), QString()) { setWindowFlags(Qt::SplashScreen); }

void frmSplash::build() {
    auto* title = ui::make<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("Vizivedur Information System"));
    QFont f = title->font();
    f.setPointSize(14);
    f.setBold(true);
    title->setFont(f);
    lblHospName = ui::make<QLabel>(this, QStringLiteral("lblHospName"), QStringLiteral("Hospital Name"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lblHospName);
    setScheme({}, {}, false); // the splash keeps its own colours
}

// Replaces the "Hospital Name" placeholder set in build.
void frmSplash::Form_Load() { lblHospName->setText(session().HospitalInfo.Company); }
