#include "frmSplash.h"

#include <session/session.h>

#include <QLabel>
#include <QVBoxLayout>

frmSplash::frmSplash() {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Vizivedur Information System"), this);
    QFont f = title->font();
    f.setPointSize(14);
    f.setBold(true);
    title->setFont(f);
    lblHospName = new QLabel(QStringLiteral("Hospital Name"), this);
    lblHospName->setObjectName(QStringLiteral("lblHospName"));
    layout->addWidget(title);
    layout->addWidget(lblHospName);
}

void frmSplash::Form_Load() { lblHospName->setText(session().HospitalInfo.Company); }
