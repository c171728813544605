/*
 * Builds the pieces that films windows share and fills them from the database. The pieces are the
 * title band, the patient and file frames, the technologist frame with its search on Enter, the
 * date-and-time frame, button rows and the exam row. Each builder stores its widgets in the public
 * members. showRequest and showField later write into those members, skipping any that a window
 * never built. showAfterLoading runs a window's loading step and shows the window modally only
 * when that step succeeds. The static grid helpers mark folder rows through column 6 and set
 * column widths.
 */
#include "FilmForm.h"

#include <lookup/frmSearchRadTech.h>
#include <platform/grid/flexgrid.h>
#include <platform/kit.h>
#include <platform/uihost.h>

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QStyle>

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace films {

// The title is not used here; the window passes it to titleBand when it builds itself. Closing
// through the close box unloads the form.
FilmForm::FilmForm(const QString& name, const QString& caption, const QString& title, const QString& activity)
    : Form(name, caption) {
    Q_UNUSED(title);
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setActivityName(activity);
    setUnloadOnClose(true);
}

// Sets Shape2 and Label6 afresh on each call, so a second call replaces the pointers. The title
// font is bold and four points larger than the label's default (for example, 8 pt becomes 12 pt).
// setScheme gets the frame as the background part and the label as the text part.
QFrame* FilmForm::titleBand(const QString& title) {
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setAutoFillBackground(true);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), title);
    QFont f = Label6->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Label6->setFont(f);
    auto* row = new QHBoxLayout(Shape2);
    row->addWidget(Label6);
    setScheme({Shape2}, {Label6});
    return Shape2;
}

namespace {
// A framed label whose design-time placeholder shows until real data is written. The 120-pixel
// minimum keeps an empty value from collapsing its column.
QLabel* value(QWidget* parent, const char* name, const char* design) {
    auto* l = ui::make<QLabel>(parent, QLatin1String(name), QLatin1String(design));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(120);
    return l;
}
} // namespace

// Captions go in column 0 and values in column 1, one name per row.
QGroupBox* FilmForm::patientFrame() {
    auto* box = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral("Patient Info"));
    auto* g = new QGridLayout(box);
    lblLastName = value(box, "lblLastName", "LAST NAME");
    lblFirstName = value(box, "lblFirstName", "FIRST NAME");
    lblMiddleName = value(box, "lblMiddleName", "MIDDLE NAME");
    g->addWidget(new QLabel(QStringLiteral("Last Name"), box), 0, 0);
    g->addWidget(lblLastName, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("First Name"), box), 1, 0);
    g->addWidget(lblFirstName, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Middle Name"), box), 2, 0);
    g->addWidget(lblMiddleName, 2, 1);
    return box;
}

// When showRequest is false, row 0 stays in the grid with both widgets hidden. The reference row
// (row 3) is only made when ref is non-null, and then *ref receives the new label named refName.
QGroupBox* FilmForm::fileFrame(bool showRequest, const QString& refName, QLabel** ref) {
    auto* box = ui::make<QGroupBox>(this, QStringLiteral("fraFile"), QStringLiteral("File Info"));
    auto* g = new QGridLayout(box);
    lblRequest = value(box, "lblRequest", "99999");
    lblHospital = value(box, "lblHospital", "99999");
    lblAdmission = value(box, "lblAdmission", "99999");
    auto* requestCaption = new QLabel(QStringLiteral("Request #"), box);
    g->addWidget(requestCaption, 0, 0);
    g->addWidget(lblRequest, 0, 1);
    requestCaption->setVisible(showRequest);
    lblRequest->setVisible(showRequest);
    g->addWidget(new QLabel(QStringLiteral("Hospital #"), box), 1, 0);
    g->addWidget(lblHospital, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Admission #"), box), 2, 0);
    g->addWidget(lblAdmission, 2, 1);
    if (ref) {
        *ref = ui::make<QLabel>(box, refName, QStringLiteral("99999"));
        (*ref)->setFrameShape(QFrame::StyledPanel);
        g->addWidget(new QLabel(QStringLiteral("Reference #"), box), 3, 0);
        g->addWidget(*ref, 3, 1);
    }
    return box;
}

QGroupBox* FilmForm::radTechFrame(const QString& name, const QString& caption, const QString& indicator,
                                  QString* code) {
    auto* box = ui::make<QGroupBox>(this, name, caption);
    auto* g = new QGridLayout(box);
    txtRadCode = ui::make<QLineEdit>(box, QStringLiteral("txtRadCode"));
    txtRadCode->setMaxLength(10);
    // Ten widths of 'W' make the box wide enough for ten of the widest characters, matching
    // setMaxLength(10).
    txtRadCode->setMaximumWidth(txtRadCode->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 10);
    // The name keeps its own framed place beside the code, empty or not, and
    // the reference number stands under its own caption: neither is taken
    // for the other.
    lblRadTech = value(box, "lblRadTech", "Rad. Tech");
    lblChargeSlip = value(box, "lblChargeSlip", "99999");
    g->addWidget(txtRadCode, 0, 0);
    g->addWidget(lblRadTech, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Reference #"), box), 1, 0);
    g->addWidget(lblChargeSlip, 1, 1);
    g->setColumnStretch(1, 1);
    // The lambda writes through code on every edit, so code must be non-null and must outlive
    // txtRadCode.
    on(txtRadCode, &QLineEdit::textChanged, [this, code] { *code = txtRadCode->text(); });
    // Enter fills the shared technologist search with the trimmed code and shows it. An empty
    // indicator leaves whatever indicator the search already holds.
    ui::onEnter(txtRadCode, [this, indicator] {
        ui::guard(this, [this, indicator] {
            auto& search = lookup::frmSearchRadTech::instance();
            if (!indicator.isEmpty()) search.setIndicator(indicator);
            search.setSearchText(txtRadCode->text().trimmed());
            search.Show();
        });
    });
    return box;
}

// date and time must point to writable pointers, which receive the new editors. "AP" shows AM or
// PM.
QGroupBox* FilmForm::dateTimeFrame(const QString& name, const QString& caption, const QString& dateName,
                                   const QString& timeName, QDateEdit** date, QTimeEdit** time) {
    auto* box = ui::make<QGroupBox>(this, name, caption);
    auto* l = new QHBoxLayout(box);
    *date = ui::make<QDateEdit>(box, dateName);
    (*date)->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    (*date)->setCalendarPopup(true);
    *time = ui::make<QTimeEdit>(box, timeName);
    (*time)->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    l->addWidget(*date);
    l->addWidget(*time);
    return box;
}

// The stretch added first pushes the buttons to the right. Each Button's slot receives its new
// button. The layout has no parent widget, so the caller must place it.
QHBoxLayout* FilmForm::buttonRow(QWidget* parent, std::initializer_list<Button> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const Button& b : buttons) {
        *b.slot = ui::make<QPushButton>(parent, QLatin1String(b.name), QLatin1String(b.caption));
        row->addWidget(*b.slot);
    }
    return row;
}

// When action reports a failed load, the window is unloaded and never shown, and the caller gets
// false.
bool FilmForm::showAfterLoading(const std::function<void()>& load) {
    if (!action(load)) {
        unloadForm();
        return false;
    }
    ui::host().showModal(this);
    return true;
}

QHBoxLayout* FilmForm::examRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Exam:"), this));
    lblExamID = ui::make<QLabel>(this, QStringLiteral("lblExamID"), QStringLiteral("99999"));
    lblExam = ui::make<QLabel>(this, QStringLiteral("lblExam"), QStringLiteral("EXAM DESCRIPTION"));
    row->addWidget(lblExamID);
    // The stretch factor 1 gives the description all the spare width, while the code keeps its
    // natural size.
    row->addWidget(lblExam, 1);
    return row;
}

QLineEdit* FilmForm::shownBox(QWidget* parent, const char* name) {
    auto* b = ui::make<QLineEdit>(parent, QLatin1String(name));
    b->setReadOnly(true);
    return b;
}

// A null label is skipped, so windows without a given frame can still call showRequest.
void FilmForm::showField(QLabel* label, const db::Recordset& r, const QString& field) {
    if (label) label->setText(r.text(field));
}

void FilmForm::showRequest(const db::Recordset& r) {
    showField(lblLastName, r, QStringLiteral("LastName"));
    showField(lblFirstName, r, QStringLiteral("FirstName"));
    showField(lblMiddleName, r, QStringLiteral("MiddleName"));
    showField(lblRequest, r, QStringLiteral("RequestNum"));
    showField(lblHospital, r, QStringLiteral("HospNum"));
    // IdNum is the value shown as the admission number.
    showField(lblAdmission, r, QStringLiteral("IdNum"));
}

void FilmForm::markFolderRow(grid::FlexGrid& g, int row, bool on) {
    // The 14-by-14 tick is made once, on the first call, from the application style's apply icon.
    static const QPixmap tick = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(14, 14);
    g.setCellPicture(row, 0, on ? tick : QPixmap());
    g.setCellAlignment(row, 0, grid::flexAlignCenterCenter);
    // The "Y" in column 6 is what folderRowMarked reads; the picture in column 0 is display only.
    g.setTextMatrix(row, 6, on ? QStringLiteral("Y") : QString());
}

bool FilmForm::folderRowMarked(const grid::FlexGrid& g, int row) {
    // Surrounding spaces are ignored, but only an upper-case "Y" counts as marked.
    return g.TextMatrix(row, 6).trimmed() == QLatin1String("Y");
}

void FilmForm::setColWidths(grid::FlexGrid& g, std::initializer_list<int> widths) {
    int c = 0;
    // Widths beyond the grid's column count are dropped; five widths on a three-column grid set
    // only columns 0 to 2.
    for (int w : widths)
        if (c < g.Cols()) g.setColWidth(c++, w);
}

} // namespace films
