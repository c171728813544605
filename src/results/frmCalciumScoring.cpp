/*
 * Lays out a form with one request's patient and hospital header above a sheet of coronary
 * regions, each with a score box and a volume box. The constructor builds the widgets once. Show
 * applies the scheme, runs Form_Load through action and shows the form modeless, so RequestNum
 * must be set before Show. Form_Load reads the request through LoadRequest and fills the header
 * boxes and the sex and civil-status options. Nothing fills the region sheet.
 */
#include "frmCalciumScoring.h"
#include "storedtext.h"

#include "ResultQueries.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace results {

namespace {} // namespace

frmCalciumScoring::frmCalciumScoring() : Form(QStringLiteral("frmCalciumScoring"), QStringLiteral("Calcium Scoring")) {
    // The form deletes itself when closed, so a caller must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
}

void frmCalciumScoring::build() {
    auto* root = new QVBoxLayout(this);
    // box puts a caption in column col and a named line edit in col + 1, and stores the edit in
    // the member passed by reference. For example, col 2 gives the label column 2 and the edit
    // column 3.
    auto box = [this](QGridLayout* g, int row, int col, const QString& caption, QLineEdit*& b, const char* name) {
        g->addWidget(new QLabel(caption, this), row, col);
        b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        g->addWidget(b, row, col + 1);
    };
    auto* names = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto* ng = new QGridLayout(names);
    box(ng, 0, 0, QStringLiteral("Last Name "), txtSname, "txtSname");
    box(ng, 0, 2, QStringLiteral("First Name  "), txtFname, "txtFname");
    box(ng, 0, 4, QStringLiteral("Middle Name "), txtMname, "txtMname");
    box(ng, 1, 0, QStringLiteral("Birth Date"), txtBirth, "txtBirth");
    box(ng, 1, 2, QStringLiteral("Age"), txtAge, "txtAge");
    root->addWidget(names);
    // options builds one box of exclusive radio buttons named from name and position. It ticks the
    // one at position ticked and appends each to out in caption order, so out[i] matches
    // captions[i].
    auto options = [this](const QString& title, const char* name, const QStringList& captions,
                          QList<QRadioButton*>& out, int ticked) {
        auto* g = new QGroupBox(title, this);
        auto* l = new QHBoxLayout(g);
        auto* group = new QButtonGroup(g);
        for (int i = 0; i < captions.size(); ++i) {
            auto* o = new QRadioButton(captions[i], g);
            o->setObjectName(ui::arrayName(QLatin1String(name), i));
            o->setChecked(i == ticked);
            group->addButton(o);
            l->addWidget(o);
            out << o;
        }
        return g;
    };
    auto* row = new QHBoxLayout;
    // Male is ticked at build; Form_Load changes it only when the stored sex is M or F.
    row->addWidget(
        options(QStringLiteral("Sex"), "optSex", {QStringLiteral("Male"), QStringLiteral("Female")}, optSex, 0));
    // Single (index 1) is ticked at build, the same index Form_Load uses for a blank civil status.
    row->addWidget(options(QStringLiteral("Civil Status"), "optCivil",
                           {QStringLiteral("Child"), QStringLiteral("Single"), QStringLiteral("Married"),
                            QStringLiteral("Widow/er"), QStringLiteral("Separated"), QStringLiteral("Divorced")},
                           optCivil, 1));
    root->addLayout(row);
    auto* info = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto* ig = new QGridLayout(info);
    box(ig, 0, 0, QStringLiteral("Hospital No."), txtHospNo, "txtHospNo");
    box(ig, 0, 2, QStringLiteral("Admission No."), txtAdmNo, "txtAdmNo");
    box(ig, 0, 4, QStringLiteral("Admission Date"), txtAdmDate, "txtAdmDate");
    box(ig, 1, 0, QStringLiteral("Control No."), txtControlNum, "txtControlNum");
    box(ig, 1, 2, QStringLiteral("Room No."), txtRoomNo, "txtRoomNo");
    box(ig, 2, 0, QStringLiteral("Transaction No."), txtTransNo, "txtTransNo");
    box(ig, 2, 2, QStringLiteral("Transaction Date"), txtTransDate, "txtTransDate");
    root->addWidget(info);
    auto* file = new QGroupBox(QStringLiteral("File"), this);
    auto* fg = new QGridLayout(file);
    box(fg, 0, 0, QStringLiteral("Test Taken"), txtTest, "txtTest");
    box(fg, 1, 0, QStringLiteral("Req. Physician"), txtDoctorID, "txtDoctorID");
    // The doctor's name box has no caption and sits in column 2 beside the physician ID box.
    txtDoctor = new QLineEdit(this);
    txtDoctor->setObjectName(QStringLiteral("txtDoctor"));
    fg->addWidget(txtDoctor, 1, 2);
    root->addWidget(file);
    auto* sheet = new QGridLayout;
    sheet->addWidget(new QLabel(QStringLiteral("Region"), this), 0, 0);
    sheet->addWidget(new QLabel(QStringLiteral("Calcium Score (Agatson)"), this), 0, 1);
    sheet->addWidget(new QLabel(QStringLiteral("Volume (mm3)"), this), 0, 2);
    // Region order fixes the result box names and order: region i has its score at index 2i and
    // its volume at 2i + 1.
    const QStringList regions{"  Right Coronary Artery",
                              "  Other 1",
                              "  Posterior Descending Artery",
                              "  Circumflex",
                              "  Left Anterior Descending",
                              "  Left Main",
                              "  Other 2",
                              "  Other 3"};
    for (int i = 0; i < regions.size(); ++i) {
        sheet->addWidget(new QLabel(regions[i], this), i + 1, 0);
        for (int k = 0; k < 2; ++k) {
            auto* b = new QLineEdit(this);
            // For example, Circumflex (i = 3) gets indexes 6 and 7. txtResult is filled in the
            // same order, so txtResult[2i + k] matches its name.
            b->setObjectName(ui::arrayName(QStringLiteral("txtResult"), i * 2 + k));
            sheet->addWidget(b, i + 1, k + 1);
            txtResult << b;
        }
    }
    // The TOTAL row has only a label; no boxes are made for it.
    sheet->addWidget(new QLabel(QStringLiteral("       TOTAL"), this), int(regions.size()) + 1, 0);
    root->addLayout(sheet);
}

void frmCalciumScoring::Show() {
    applyScheme();
    action([this] { Form_Load(); });
    ui::host().showModeless(this);
}

void frmCalciumScoring::Form_Load() {
    // An empty request leaves every box blank and the build-time options ticked.
    const auto r = LoadRequest(QStringLiteral("1"), RequestNum);
    if (r.isEmpty()) return;
    txtSname->setText(r.text("LastName"));
    txtFname->setText(r.text("FirstName"));
    txtMname->setText(r.text("MiddleName"));
    txtHospNo->setText(r.text("HospNum"));
    txtRoomNo->setText(r.text("RoomID"));
    txtTransNo->setText(r.text("RequestNum"));
    txtAdmNo->setText(r.text("IdNum"));
    txtTransDate->setText(mmddyyyy(r.text("TransDate")));
    txtBirth->setText(mmddyyyy(r.text("BirthDate")));
    txtAge->setText(r.text("Age"));
    if (r.text("Sex") == QLatin1String("M")) optSex[0]->setChecked(true);
    else if (r.text("Sex") == QLatin1String("F")) optSex[1]->setChecked(true);
    const QString civil = platform::Trim(r.text("CivilStatus"));
    // A blank civil status means index 1. Otherwise the trimmed value is read as a number, so " 3"
    // ticks Widow/er.
    const int index = civil.isEmpty() ? 1 : platform::CInt(platform::Val(civil));
    // Values outside 0 to 5 throw rather than index past the six options, and the error leaves
    // Form_Load.
    if (index < 0 || index >= optCivil.size())
        throw std::runtime_error(QStringLiteral("Civil status %1 has no option.").arg(civil).toStdString());
    optCivil[index]->setChecked(true);
}

} // namespace results
