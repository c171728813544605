#include "frmSearchRequest.h"

#include "LookupProtocol.h"
#include "lookupui.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/modInputFilters.h>
#include <db/error.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lookup {

namespace {

const QColor kUnmarkedText(0, 0, 255);

QPixmap markPicture(bool selected) {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::darkGray, 1));
    g.setBrush(selected ? QColor(0, 160, 0) : QColor(255, 255, 255));
    g.drawRect(1, 1, 10, 10);
    return p;
}

QString title() { return QString::fromLatin1(ui::kMsgTitle); }

} // namespace

frmSearchRequest::frmSearchRequest() { setObjectName(QStringLiteral("frmSearchRequest")); }

void frmSearchRequest::Form_Load() {
    setWindowTitle(QStringLiteral("Search Request"));
    auto* root = new QVBoxLayout(this);

    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(Shape2);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont f = Label6->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label6->setFont(f);
    band->addWidget(Label6, 1);
    root->addWidget(Shape2);

    auto* depts = new QHBoxLayout;
    for (int i = 0; i <= 11; ++i) {
        auto* b = new QRadioButton(this);
        b->setObjectName(ui::arrayName(QStringLiteral("optDepartment"), i));
        b->setVisible(false);
        optDepartment << b;
        if (i > 0) depts->addWidget(b);
        ui::onClick(b, [this, b] {
            if (b->isChecked() && !loading_) departmentChosen(b);
        });
    }
    depts->addStretch(1);
    root->addLayout(depts);

    auto* searchRow = new QHBoxLayout;
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    searchRow->addWidget(cmbSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    root->addLayout(searchRow);

    grdTable = new grid::FlexGrid(this);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setSelectionMode(grid::flexSelectionByRow);
    root->addWidget(grdTable, 1);

    auto* lower = new QHBoxLayout;
    auto* guide = new QLabel(QStringLiteral("Guideline:\nClick on the Grid to select an item.\n"
                                            "Click on the header/column to sort the list\nLEGEND:"),
                             this);
    guide->setObjectName(QStringLiteral("lblMessage"));
    auto* legend = new QGridLayout;
    auto* un = new QLabel(this);
    un->setPixmap(markPicture(false));
    auto* sel = new QLabel(this);
    sel->setPixmap(markPicture(true));
    legend->addWidget(un, 0, 0);
    legend->addWidget(new QLabel(QStringLiteral("Unselected Item"), this), 0, 1);
    legend->addWidget(sel, 1, 0);
    legend->addWidget(new QLabel(QStringLiteral("Selected Item"), this), 1, 1);
    auto* guideBox = new QVBoxLayout;
    guideBox->addWidget(guide);
    guideBox->addLayout(legend);
    lower->addLayout(guideBox);

    auto* fra = new QGroupBox(QStringLiteral("Selected Request"), this);
    fra->setObjectName(QStringLiteral("fraSelected"));
    auto* fl = new QGridLayout(fra);
    txtRefNum = new QLineEdit(fra);
    txtRefNum->setObjectName(QStringLiteral("txtRefNum"));
    txtRefNum->setReadOnly(true);
    txtAccession = new QLineEdit(fra);
    txtAccession->setObjectName(QStringLiteral("txtAccession"));
    txtAccession->setReadOnly(true);
    fl->addWidget(new QLabel(QStringLiteral("Reference:"), fra), 0, 0);
    fl->addWidget(txtRefNum, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("Request/Accession:"), fra), 1, 0);
    fl->addWidget(txtAccession, 1, 1);
    lower->addWidget(fra, 1);

    auto* buttons = new QVBoxLayout;
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    lower->addLayout(buttons);
    root->addLayout(lower);
    resize(900, 520);

    ui::setCancelButton(this, cmdClose);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { LoadSearchResults(true); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close_(); });
    UpperCaseTyping(txtSearch);
    ui::onKeyDown(txtSearch, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            LoadSearchResults(false);
        } else if (key == ui::vbKeyDown) {
            key = 0;
            grdTable->setFocus();
        }
    });
    connect(grdTable, &grid::FlexGrid::Click, this, [this] {
        if (grdTable->MouseRow() < grdTable->FixedRows()) {
            if (DataRows(*grdTable) > 0) common::SortGridColumn(grdTable->MouseCol(), *grdTable);
            return;
        }
        RowClick(grdTable->Row());
    });
}

void frmSearchRequest::Show() {
    loadOpening();
    ui::host().showModal(this);
}

void frmSearchRequest::loadOpening() {
    loading_ = true;
    valid_ = false;
    ApplyColorScheme(nullptr, Shape2, Label6);
    if (session().DeptSetup.ColorScheme) {
        for (int i = 1; i <= 11; ++i) ui::setBackColor(optDepartment[i], ui::BackColor(Shape2));
        ui::setBackColor(txtRefNum, ui::BackColor(Shape2));
        ui::setBackColor(txtAccession, ui::BackColor(Shape2));
    }
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("ChargeSlip #")});
    cmbSearch->setCurrentIndex(0);
    refreshHeading();

    txtSearch->setText(Criteria);
    const int len = Criteria.length();
    if (len > 3 && platform::IsNumeric(platform::Mid(Criteria, 3, len - 3))) cmbSearch->setCurrentIndex(1);

    for (int i = 1; i <= 11; ++i) optDepartment[i]->setVisible(false);
    if (session().DeptSetup.UnifiedSections) {
        common::LoadRevenueSections(true);
        const auto& sections = session().RevenueSections;
        for (int i = 1; i <= 11; ++i) {
            if (i >= int(sections.size()) || sections[i].RevenueID.isEmpty()) break;
            optDepartment[i]->setText(sections[i].RevenueID);
            ui::setTag(optDepartment[i], sections[i].RevenueID);
            optDepartment[i]->setToolTip(sections[i].SectionName);
            optDepartment[i]->setVisible(true);
        }
        loading_ = false;
        const int index = common::GetRevenueIndex(session().CurrentGtype, true);
        if (index >= 1 && index <= 11 && optDepartment[index]->isVisible()) {
            optDepartment[index]->setChecked(true);
            departmentChosen(optDepartment[index]);
        }
    }
    loading_ = false;

    grdTable->setRows(1);
    InitListGrid();
    cmdSelect->setEnabled(false);
    txtRefNum->clear();
    txtAccession->clear();
    txtSearch->setFocus();
    txtSearch->selectAll();
}

void frmSearchRequest::refreshHeading() {
    Label6->setText(session().CurrentDeptForm + QStringLiteral("   ") + FormTitle);
}

void frmSearchRequest::InitListGrid() {
    grdTable->setCols(11);
    grdTable->setFixedCols(1);
    static const int widths[11] = {300, 0, 1000, 1000, 1750, 1750, 1750, 0, 2700, 3000, 0};
    static const char* heads[11] = {"", "", "Slip #", "Adm #", "Last Name", "First Name", "Middle Name", "Code",
                                    "Description", "Date", ""};
    for (int c = 0; c < 11; ++c) {
        grdTable->setColWidth(c, widths[c]);
        grdTable->setTextMatrix(0, c, QLatin1String(heads[c]));
    }
}

void frmSearchRequest::LoadSearchResults(bool fromButton) {
    if (fromButton && platform::Trim(txtSearch->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Invalid Search"), ui::vbOKOnly);
        return;
    }
    grdTable->setRows(1);
    ui::host().setBusy(true);
    const QString mode = QString::number(cmbSearch->currentIndex() + 1);
    Statement st;
    if (session().DeptSetup.UnifiedSections)
        st = Statement(SP.trimmed(), {mode, session().CurrentRevenueID, txtSearch->text()});
    else
        st = Query.replaced(QStringLiteral("@A"), mode).replaced(QStringLiteral("@B"), txtSearch->text());
    try {
        const db::Recordset rs = st.run();
        if (!rs.isEmpty()) Bind(*grdTable, rs);
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
    InitListGrid();
    const int rows = DataRows(*grdTable);
    cmdSelect->setEnabled(rows > 0);
    ui::host().setBusy(false);
    for (int r = 1; r < grdTable->Rows(); ++r) markRow(r, false);
    txtRefNum->clear();
    txtAccession->clear();
}

bool frmSearchRequest::isMarked(int row) const { return grdTable->TextMatrix(row, 10) == QLatin1String("1"); }

void frmSearchRequest::markRow(int row, bool marked) {
    grdTable->setTextMatrix(row, 10, marked ? QStringLiteral("1") : QStringLiteral("2"));
    grdTable->setCellPicture(row, 0, markPicture(marked));
    for (int c = 1; c <= 10; ++c) grdTable->setCellForeColor(row, c, marked ? QColor(Qt::black) : kUnmarkedText);
}

void frmSearchRequest::RowClick(int row) {
    if (row < grdTable->FixedRows() || row >= grdTable->Rows()) return;
    QString reference;
    QString lastMarkedRequest;
    for (int r = 1; r < grdTable->Rows(); ++r)
        if (isMarked(r)) {
            reference = grdTable->TextMatrix(r, 2);
            lastMarkedRequest = grdTable->TextMatrix(r, 1);
        }
    const QString slip = grdTable->TextMatrix(row, 2);
    if (!reference.isEmpty() && slip != reference) {
        ui::MsgBox(QStringLiteral("Cannot Process with different Chargeslip Number."), ui::vbInformation, title());
        txtRefNum->setText(reference);
        txtAccession->setText(lastMarkedRequest);
        return;
    }
    markRow(row, !isMarked(row));
    txtRefNum->setText(slip);
    txtAccession->setText(grdTable->TextMatrix(row, 1));
}

void frmSearchRequest::select() {
    if (!OnDataRow(*grdTable)) return;
    QStringList marked;
    for (int r = 1; r < grdTable->Rows(); ++r)
        if (isMarked(r)) marked << grdTable->TextMatrix(r, 1);
    // Select needs a marked row: an accession left in the box by a row
    // that was unmarked again is no selection.
    if (txtAccession->text().isEmpty() || marked.isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem loading Item/Exam RequestNumber."), ui::vbInformation, title());
        txtSearch->setFocus();
        return;
    }
    // The request of the last accepted click when it is still marked, else the last marked one.
    resultCode_ = marked.contains(txtAccession->text()) ? txtAccession->text() : marked.last();
    chargeslip_ = txtRefNum->text();
    requestNumbers_ = marked.join(QLatin1Char('|'));
    if (CancelMode && txtRefNum->text().startsWith(QLatin1String("OR"))) {
        ui::MsgBox(QStringLiteral("You are not allowed to cancel paid transactions. Please coordinate to cashier for the "
                                  "cancellation/adjustment of OR."),
                   ui::vbInformation, title());
        valid_ = false;
        return;
    }
    txtRefNum->clear();
    txtAccession->clear();
    valid_ = true;
    accept();
}

void frmSearchRequest::close_() {
    valid_ = false;
    txtRefNum->clear();
    txtAccession->clear();
    reject();
}

void frmSearchRequest::departmentChosen(QRadioButton* button) {
    try {
        common::SelectDepartment(ui::Tag(button));
        refreshHeading();
        strRevenueID_ = session().CurrentRevenueID;
        common::LoadRadioSetup(session().CurrentRevenueID);
    } catch (const db::Error& e) {
        ShowDbError(e.description());
    }
}

} // namespace lookup
