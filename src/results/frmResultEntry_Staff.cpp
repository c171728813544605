// The staff slots of the result window: one picker per slot, Enter in the
// slot boxes, clearing an emptied slot, and the floating pick list.
#include "frmResultEntry.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <platform/kit.h>
#include <common/gridbind.h>
#include <lookup/clsNucmed.h>
#include <lookup/clsRadiologist.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <platform/twips.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {

// Picks which look-up lookUp runs: NucMed and NucTech go to clsNucmed, the other kinds to
// clsRadiologist, where Radiologist falls to the default branch.
enum class Kind { Radiologist, Resident, Cardio, Vascular, NucMed, NucTech };

// Runs one doctor look-up from empty criteria, so that it offers its full
// list; a choice fills the code box and the name boxes with "First Last".
// A pick given up leaves the slot as it was: what the window shows is what
// a save stores.
bool lookUp(Kind kind, QLineEdit* code, std::initializer_list<QLineEdit*> names) {
    const QString criteria;
    QString id, first, last;
    bool ok = false;
    if (kind == Kind::NucMed || kind == Kind::NucTech) {
        lookup::clsNucmed n;
        ok = kind == Kind::NucMed ? n.Validate(criteria) : n.ValidateNucTech(criteria);
        id = n.DoctorID, first = n.FirstName, last = n.LastName;
    } else {
        lookup::clsRadiologist r;
        switch (kind) {
        case Kind::Resident: ok = r.ValidateResident(criteria); break;
        case Kind::Cardio: ok = r.ValidateCardio(criteria); break;
        case Kind::Vascular: ok = r.ValidateVascular(criteria); break;
        default: ok = r.Validate(criteria); break;
        }
        id = r.DoctorID, first = r.FirstName, last = r.LastName;
    }
    // The id and names are read from the look-up object even when it fails, but they are dropped
    // here, so nothing is written.
    if (!ok) return false;
    code->setText(id);
    // Every name box gets the same joined text; for example, first "A" and last "B" put "A B" into
    // both txtRadio and txtRadiologist.
    for (QLineEdit* n : names) n->setText(first + QLatin1Char(' ') + last);
    return true;
}

} // namespace

void frmResultEntry::connectStaff() {
    // Each button's handler runs inside Guarded, and the member pointer is captured by value so
    // that each connection keeps its own handler.
    auto onClick = [this](QPushButton* b, void (frmResultEntry::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    onClick(cmdRadiologist, &frmResultEntry::cmdRadiologist_Click);
    onClick(cmdRadio2, &frmResultEntry::cmdRadio2_Click);
    onClick(cmdRadio3, &frmResultEntry::cmdRadio3_Click);
    onClick(cmdEncoder, &frmResultEntry::cmdEncoder_Click);
    onClick(cmdRadio4, &frmResultEntry::cmdRadio4_Click);
    onClick(cmdRadCode, &frmResultEntry::cmdRadCode_Click);
    onClick(cmdPhysician, &frmResultEntry::cmdPhysician_Click);

    // Enter in a slot's boxes runs its picker.
    auto onEnter = [this](QLineEdit* box, std::function<void()> action) {
        ui::onKeyPress(box, [action](int& k) {
            // Only Return is acted on, and k is set to 0 before the picker runs; other keys pass
            // through unchanged.
            if (k == ui::vbKeyReturn) {
                k = 0;
                action();
            }
        });
    };
    // Enter clicks the button rather than calling the handler, so it goes through the same Guarded
    // connection as a mouse click.
    onEnter(txtRadiologist, [this] { cmdRadiologist->click(); });
    onEnter(txtRadio2, [this] { cmdRadio2->click(); });
    onEnter(txtRadio3, [this] { cmdRadio3->click(); });
    onEnter(txtRadio4, [this] { cmdRadio4->click(); });
    onEnter(txtRefPhysician, [this] { cmdPhysician->click(); });
    onEnter(txtRadTech, [this] {
        // With the radiologistKeptWhenNamed site rule on, Enter in the technologist box does
        // nothing.
        if (!siteRules().radiologistKeptWhenNamed) cmdRadCode->click();
    });
    onEnter(txtRadioID3, [this] {
        cmdRadio3->click();
        // Focus moves on to slot 4's code box only when slot 3 shows a name after the pick,
        // whether newly chosen or kept.
        if (!txtRadio3->text().isEmpty()) txtRadioID4->setFocus();
    });
    onEnter(txtRadioID4, [this] {
        cmdRadio4->click();
        // Focus goes to the interpretation whether or not a doctor was picked.
        txtInterpretation->setFocus();
    });

    // Leaving an emptied name box clears its slot, so that a removed person is
    // never stored with the result.
    auto clearWhenEmpty = [this](QLineEdit* name, QLineEdit* code) {
        connect(name, &QLineEdit::editingFinished, this, [name, code] {
            // Only a fully empty box clears the code; a box holding only spaces keeps its code.
            if (name->text().isEmpty()) code->clear();
        });
    };
    clearWhenEmpty(txtRadiologist, txtRadioID);
    clearWhenEmpty(txtRadio2, txtRadioID2);
    clearWhenEmpty(txtRadio3, txtRadioID3);
    clearWhenEmpty(txtRadio4, txtRadioID4);
    // The referring physician box has no pair here, so emptying it leaves txtPhysicianID and
    // txtDoctorID as they are.
    clearWhenEmpty(txtRadTech, txtRadTechID);
}

// The pick list.
void frmResultEntry::buildDoctorsPanel() {
    auto* l = new QVBoxLayout(pctDoctors);
    auto* head = new QHBoxLayout;
    lblDoctors = new QLabel(pctDoctors);
    lblDoctors->setObjectName(QStringLiteral("lblDoctors"));
    head->addWidget(lblDoctors, 1);
    auto* close = ui::make<QPushButton>(pctDoctors, QStringLiteral("Image7"), QStringLiteral("x"));
    head->addWidget(close);
    l->addLayout(head);
    grdDoctors = new grid::FlexGrid(pctDoctors);
    grdDoctors->setObjectName(QStringLiteral("grdDoctors"));
    grdDoctors->setSelectionMode(grid::flexSelectionByRow);
    l->addWidget(grdDoctors, 1);
    // Closing only hides the panel; the grid keeps its rows until the next pickStaffList binds a
    // new list.
    connect(close, &QPushButton::clicked, pctDoctors, &QWidget::hide);
    connect(grdDoctors, &grid::FlexGrid::Click, this, [this] {
        // A single click chooses only when Rows() is below 8. Row 0 is never chosen, so this
        // covers lists of up to six entries; longer lists need a double-click or Return.
        if (grdDoctors->Rows() < 8) Guarded([&] { chooseDoctorRow(); });
    });
    connect(grdDoctors, &grid::FlexGrid::DblClick, this, [this] { Guarded([&] { chooseDoctorRow(); }); });
    // Any key other than Return hides the panel without a choice, and k is zeroed in both cases.
    connect(grdDoctors, &grid::FlexGrid::KeyDown, this, [this](int& k, int) {
        if (k == ui::vbKeyReturn) Guarded([&] { chooseDoctorRow(); });
        else pctDoctors->hide();
        k = 0;
    });
    watchPanel(pctDoctors);
}

void frmResultEntry::cmdRadiologist_Click() {
    Kind kind = Kind::Radiologist;
    // "C1" picks a cardiologist, and "P4" or "NU" a nuclear medicine doctor; every other section
    // uses the radiologist list.
    if (propRevenueID == QLatin1String("C1")) kind = Kind::Cardio;
    else if (propRevenueID == QLatin1String("P4") || propRevenueID == QLatin1String("NU")) kind = Kind::NucMed;
    if (!lookUp(kind, txtRadioID, {txtRadio, txtRadiologist})) return;
    // Runs only after a successful pick, with the code and the name just written.
    showRadiologist(txtRadioID->text(), txtRadio->text());
    if (dtpResultDate->isVisible()) dtpResultDate->setFocus();
}

void frmResultEntry::cmdRadio2_Click() {
    // With this rule on, slot 2 takes a staff name from the floating list. chooseDoctorRow routes
    // the choice back to slot 2 by this exact title.
    if (siteRules().qualityControlSlot) {
        pickStaffList(QStringLiteral("Quality Control"), txtRadio2, true);
        return;
    }
    Kind kind = Kind::Resident;
    // Slot 2 is a resident except in "P4" (a radiologist) and "NU" (a nuclear technologist); "C1"
    // also gets a resident.
    if (propRevenueID == QLatin1String("P4")) kind = Kind::Radiologist;
    else if (propRevenueID == QLatin1String("NU")) kind = Kind::NucTech;
    if (lookUp(kind, txtRadioID2, {txtRadio2}) && dtpResultDate->isVisible()) dtpResultDate->setFocus();
}

void frmResultEntry::cmdRadio3_Click() {
    const Kind kind = propRevenueID == QLatin1String("C1") ? Kind::Cardio : Kind::Radiologist;
    if (lookUp(kind, txtRadioID3, {txtRadio3}) && dtpResultDate->isVisible()) dtpResultDate->setFocus();
}

void frmResultEntry::cmdEncoder_Click() {
    if (siteRules().encoderSlot) {
        // The encoder is the third slot: its list is shown under that slot and
        // a choice fills it.
        pickStaffList(QStringLiteral("Technologists"), txtRadio3, true);
        // The tag must be set after pickStaffList, because that call clears it; set earlier, the
        // choice would land in the technologist slot.
        ui::setTag(lblDoctors, QStringLiteral("ENCODER"));
        return;
    }
    // Without the encoder rule, the encoder button acts as the slot 3 picker.
    cmdRadio3_Click();
}

void frmResultEntry::cmdRadio4_Click() {
    const Kind kind = propRevenueID == QLatin1String("C1") ? Kind::Vascular : Kind::Radiologist;
    if (lookUp(kind, txtRadioID4, {txtRadio4}) && dtpResultDate->isVisible()) dtpResultDate->setFocus();
}

void frmResultEntry::cmdRadCode_Click() {
    QString title = QStringLiteral("Technologists");
    // The title both heads the panel and is passed to StaffPickList, so it decides which list is
    // shown.
    if (propRevenueID == QLatin1String("C1")) title = QStringLiteral("Anesthesia");
    else if (propRevenueID == QLatin1String("NU") || propRevenueID == QLatin1String("P4"))
        title = QStringLiteral("Nuclear Medicine Physician");
    pickStaffList(title, txtRadTech, true);
}

void frmResultEntry::cmdPhysician_Click() {
    // The picked physician is the request's doctor the result stores, so the
    // printed name and the record agree.
    const Kind kind = propRevenueID == QLatin1String("C1") ? Kind::Cardio : Kind::Radiologist;
    // The pick first lands in txtPhysicianID and txtRefPhysician, then is copied into the
    // request's doctor boxes.
    if (lookUp(kind, txtPhysicianID, {txtRefPhysician})) {
        txtDoctorID->setText(txtPhysicianID->text());
        txtDoctor->setText(txtRefPhysician->text());
        if (dtpResultDate->isVisible()) dtpResultDate->setFocus();
    }
}

void frmResultEntry::pickStaffList(const QString& title, QLineEdit* nameBox, bool show) {
    lblDoctors->setText(title);
    // Clearing the tag routes a choice to the technologist slot unless the caller tags the panel
    // again afterwards.
    ui::setTag(lblDoctors, QString());
    // The list is queried with the box's current text as well as the title.
    common::BindRecordset(*grdDoctors, StaffPickList(title, nameBox->text()));
    Init_DoctorsGrid();
    // With show false, the list is only bound and laid out, and the panel stays as it is.
    if (!show) return;
    const QPoint below = nameBox->mapTo(this, QPoint(0, nameBox->height()));
    const QPoint picker = cmdRadCode->mapTo(this, QPoint(0, 0));
    // The panel's right edge lines up with cmdRadCode's, whichever box the list is for. For
    // example, picker.x 500, panel width 300 and button width 40 give x = 240, so both end at 540.
    // The top sits px(10) below the box.
    pctDoctors->move(picker.x() - (pctDoctors->width() - cmdRadCode->width()), below.y() + platform::px(10));
    pctDoctors->show();
    pctDoctors->raise();
    grdDoctors->setFocus();
}

void frmResultEntry::Init_DoctorsGrid() {
    // Columns are only ever added, up to three. Column 1 holds the code and column 2 the name that
    // chooseDoctorRow reads.
    if (grdDoctors->Cols() < 3) grdDoctors->setCols(3);
    grdDoctors->setColWidth(0, 200);
    grdDoctors->setColWidth(1, 1000);
    grdDoctors->setColWidth(2, 3000);
}

void frmResultEntry::chooseDoctorRow() {
    const int row = grdDoctors->Row();
    // A row outside 1 to Rows()-1 fills nothing, but the panel is still hidden.
    if (row >= 1 && row < grdDoctors->Rows()) {
        const QString code = grdDoctors->TextMatrix(row, 1), name = grdDoctors->TextMatrix(row, 2);
        // The routing order matters: the quality-control title, which also needs its rule, comes
        // first, then the ENCODER tag; anything else fills the technologist slot.
        if (lblDoctors->text() == QLatin1String("Quality Control") && siteRules().qualityControlSlot) {
            txtRadioID2->setText(code);
            txtRadio2->setText(name);
        } else if (ui::Tag(lblDoctors) == QLatin1String("ENCODER")) {
            txtRadioID3->setText(code);
            txtRadio3->setText(name);
        } else {
            txtRadTechID->setText(code);
            txtRadTech->setText(name);
        }
    }
    pctDoctors->hide();
}

} // namespace results
