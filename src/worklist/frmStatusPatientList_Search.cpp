// The work-list window's search: the filter its boxes make, the statement
// read page after page into the grid, the grid's order and colours.
#include "frmStatusPatientList.h"
#include "WorklistGuard.h"
#include "WorklistSettings.h"

#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <vector>

using namespace worklist;

// --- The filter ---------------------------------------------------------------

WorklistFilter frmStatusPatientList::CurrentFilter() {
    const Session& s = session();
    WorklistFilter f;
    f.allDates = !chkAllDates->isHidden() && chkAllDates->isChecked();
    f.startDate = dtSearchStartDate->date();
    f.endDate = dtSearchEndDate->date();
    f.rowLimit = strSelectAll;
    f.allStatuses = chkAllExams->isChecked();
    if (!f.allStatuses) {
        QCheckBox* boxes[] = {optPending, optDrafts, optVerified, optCancelled, optReleased, optOngoingExam};
        bool any = false;
        for (QCheckBox* b : boxes) any = any || (b->isChecked() && b->isVisibleTo(this));
        if (!any) optPending->setChecked(true);
        const QString letters[] = {kPending, kDraft, kVerified, kCancelled, kReleased, kExamOngoing};
        for (int i = 0; i < 6; ++i)
            if (boxes[i]->isChecked() && (i < 5 || s.RisSettings.Setting46)) f.statuses << letters[i];
    }
    if (s.DeptSetup.UnifiedSections) {
        for (int i = 1; i < 12; ++i)
            if (!ui::Tag(chkRevenues[i]).isEmpty() && chkRevenues[i]->isChecked())
                f.sections << ui::Tag(chkRevenues[i]);
    } else {
        QString chosen;
        if (sectionChoice_)
            for (int i = 1; i < 12 && chosen.isEmpty(); ++i)
                if (chkRevenues[i]->isChecked() && !ui::Tag(chkRevenues[i]).isEmpty()) chosen = ui::Tag(chkRevenues[i]);
        f.sections << (chosen.isEmpty() ? homeSection_ : chosen);
    }
    f.patient = txtSearch->text();
    f.patientNumberIsXrayNum = siteRules().patientNumberIsXrayNumber;
    f.hospNum = txtHospNum->text();
    f.resident = txtResidentID->text();
    f.accession = txtAccession->text();
    f.radiologist = txtSearchRadID->text();
    f.coRadiologist = txtSearchRadID2->text();
    f.searchByExam = SearchByExam;
    f.examByCode = chkExamCode->isChecked();
    f.exams = txtExams->text();
    if (columnBoxes[boxInterpretation]->isChecked() && !txtReportBody->text().trimmed().isEmpty()) {
        f.reportBody = txtReportBody->text();
        for (int slot = 1; slot <= 20; ++slot) {
            const RevenueSection& sec = s.RevenueSections[slot];
            if (sec.RevenueID.isEmpty()) break;
            if (f.sections.contains(sec.RevenueID) && !sec.resultTableName.isEmpty())
                f.reportBodyTables.append({sec.RevenueID, sec.resultTableName});
        }
    }
    f.statOnly = chkStatExams->isChecked();
    f.routineOnly = chkRoutine->isChecked();
    f.forEmail = s.RisSettings.EmailDetails && chkForEmail->isChecked();
    f.pemeOnly = s.RisSettings.PEMEFilter && chkPEME->isChecked();
    f.excludeSupplies = ExcludeTaggedSupplyOption();
    if (MyPatientsOption() && !s.UserDoctorID.isEmpty()) f.myPatientsDoctor = s.UserDoctorID;
    f.currentPatientsOnly = !s.UnitAccess.PrevResults && !s.Right36;
    f.resultOpenMark = s.RisSettings.Setting22;
    f.examInProgress = s.RisSettings.Setting46;
    f.imageAvailability = s.RisSettings.ImageAvailability;
    f.sortField = optOrderByFieldName[0]->isChecked() ? WorklistFilter::ByTransDate : WorklistFilter::ByPatientName;
    f.descending = !optOrderBy[0]->isChecked();
    return f;
}

// --- Search and fill ------------------------------------------------------------

void frmStatusPatientList::Search() {
    if (blnQryOngoing) return;
    blnQryOngoing = true;
    // The request the user was on (a result just saved or e-mailed) stays
    // selected when the new list still holds it among its first rows.
    const int sel = grdRequest->RowSel();
    const QString selected =
        sel > 0 && sel < grdRequest->Rows() ? grdRequest->TextMatrix(sel, colRequestNum) : QString();
    stopFill();
    ui::host().setBusy(true);
    Frame2->setEnabled(false);
    cmdStop->setVisible(true);
    grdRequest->setVisible(false);
    // A search that fails (a server too full to take the workstation's
    // connection back says so in plain words) leaves the list as shown.
    const bool ok = RunGuarded(
        [this] {
            pages_ = std::make_unique<WorklistPages>(CurrentFilter());
            listed_ = pages_->next(kFirstPage);
            // The day the statement was built for is the grid's today.
            listDate_ = pages_->serverNow().date();
            FillGrid(listed_);
        },
        QStringLiteral("Query for result."));
    // Whether or not the search succeeded the window is usable again.
    endLoading();
    if (!ok) pages_.reset();
    if (ok) {
        SortList(false);
        selectRequest(selected);
        if (!pages_->atEnd()) fetchLater(fill_, kFirstPage * 4);
    }
}

void frmStatusPatientList::selectRequest(const QString& requestNum) {
    if (requestNum.isEmpty()) return;
    for (int r = 1; r < grdRequest->Rows(); ++r)
        if (grdRequest->TextMatrix(r, colRequestNum) == requestNum) {
            grdRequest->setRow(r);
            grdRequest->setRowSel(r);
            if (!grdRequest->RowIsVisible(r)) grdRequest->setTopRow(r);
            return;
        }
}

void frmStatusPatientList::SortList(bool keepPlace, int firstNew) {
    const int key = optOrderByFieldName[1]->isChecked() ? colPatient : colTransDate;
    RunGuarded([&] {
        const int sel = grdRequest->RowSel();
        const QString selected =
            keepPlace && sel > 0 && sel < grdRequest->Rows() ? grdRequest->TextMatrix(sel, colRequestNum) : QString();
        const int top = grdRequest->TopRow();
        grdRequest->setRow(0);
        grdRequest->setRowSel(0);
        grdRequest->setCol(key);
        grdRequest->setColSel(key);
        const int order = optOrderBy[1]->isChecked() ? grid::flexSortGenericDescending : grid::flexSortGenericAscending;
        if (firstNew > 0 && !grdRequest->SortAppended(order, firstNew) && sel > 0 && sel < firstNew) {
            // Nothing moved: the selected row is where it was.
            grdRequest->setRow(sel);
            grdRequest->setRowSel(sel);
            if (keepPlace && top > 0 && top < grdRequest->Rows()) grdRequest->setTopRow(top);
            return;
        }
        if (firstNew <= 0) grdRequest->Sort(order);
        int row = grdRequest->Rows() > 1 ? 1 : 0;
        if (!selected.isEmpty())
            for (int r = 1; r < grdRequest->Rows(); ++r)
                if (grdRequest->TextMatrix(r, colRequestNum) == selected) {
                    row = r;
                    break;
                }
        if (row > 0) {
            grdRequest->setRow(row);
            grdRequest->setRowSel(row);
        }
        if (keepPlace && top > 0 && top < grdRequest->Rows()) grdRequest->setTopRow(top);
    });
}

void frmStatusPatientList::stopFill() {
    ++fill_;
    filling_ = false;
    // The search's statement, still open on the session's connection, ends.
    pages_.reset();
}

void frmStatusPatientList::fetchLater(int fill, int count) {
    filling_ = true;
    QTimer::singleShot(0, this, [this, fill, count] {
        if (fill != fill_ || !filling_ || !pages_) return;
        filling_ = false;
        // A later page that fails is the search's failure, told as its first page's.
        RunGuarded(
            [&] {
                const WorklistRows more = pages_->next(count);
                // A full page may have more behind it.
                if (!pages_->atEnd()) fetchLater(fill, std::min(count * 4, kLargestPage));
                showMore(more);
            },
            QStringLiteral("Query for result."));
    });
}

void frmStatusPatientList::FinishFill() {
    if (!filling_ || !pages_) return;
    ++fill_; // the page due next is read here
    filling_ = false;
    RunGuarded(
        [this] {
            WorklistRows more;
            while (!pages_->atEnd()) more.append(pages_->next(kLargestPage));
            showMore(more);
        },
        QStringLiteral("Query for result."));
    pages_.reset();
}

// A later page goes under the rows shown (nothing of them is made again),
// coloured, and the list is sorted only when the page's rows do not follow
// the rows shown in order.
void frmStatusPatientList::showMore(const WorklistRows& more) {
    if (more.rowCount() == 0) return;
    listed_.append(more);
    const int firstNew = grdRequest->Rows();
    grdRequest->setRedraw(false);
    grdRequest->AppendSource(listedRows());
    ColorRowsByStatus(firstNew);
    grdRequest->setRedraw(true);
    SortList(true, firstNew);
}

std::shared_ptr<const grid::RowSource> frmStatusPatientList::listedRows() const {
    const Session& s = session();
    return std::make_shared<WorklistGridRows>(listed_, listDate_, s.RisSettings.ImageAvailability,
                                              regEnableWithImageColorCoding, s.RisSettings.EmailDetails);
}

void frmStatusPatientList::FillGrid(WorklistRows rs) {
    const Session& s = session();
    QStringList headings;
    for (int c = 0; c < kColumnCount; ++c) headings << grdRequest->TextMatrix(0, c);
    grdRequest->setRedraw(false);
    // The grid keeps the rows and formats a cell only when it shows, sorts or reads it.
    grdRequest->LoadSource(
        headings, std::make_shared<WorklistGridRows>(std::move(rs), listDate_, s.RisSettings.ImageAvailability,
                                                     regEnableWithImageColorCoding, s.RisSettings.EmailDetails));
    // Procedure names and rooms read from the left.
    grdRequest->setColAlignment(8, grid::flexAlignLeftCenter);
    grdRequest->setColAlignment(colRoom, grid::flexAlignLeftCenter);
    ColorRowsByStatus();
    grdRequest->setRedraw(true);
}

void frmStatusPatientList::endLoading() {
    grdRequest->setRedraw(true);
    Frame2->setEnabled(true);
    ui::host().setBusy(false);
    cmdStop->setVisible(false);
    grdRequest->setVisible(true);
    blnQryOngoing = false;
}

void frmStatusPatientList::ColorRowsByStatus(int fromRow) {
    const QColor email = ColorFromNumber(strcolor.toLongLong());
    const QColor image = ColorFromNumber(strImagecolor.toLongLong());
    const int last = grdRequest->Cols() - 1;
    // The few status letters' colours, looked up once each.
    std::vector<std::pair<QString, QColor>> colors;
    auto colorOf = [&](const QString& letter) {
        for (const auto& [l, c] : colors)
            if (l == letter) return c;
        colors.emplace_back(letter, StatusColor(letter));
        return colors.back().second;
    };
    for (int r = std::max(1, fromRow); r < grdRequest->Rows(); ++r) {
        const QColor color = colorOf(grdRequest->TextMatrix(r, colStatusLetter).trimmed());
        if (color.isValid()) grdRequest->setCellBackColor(r, colStatusText, color);
        if (regEnableEmailColorCoding && email.isValid() &&
            grdRequest->TextMatrix(r, colEmail).trimmed() == QLatin1String("1"))
            for (int c = colTransDate; c <= last; ++c) grdRequest->setCellBackColor(r, c, email);
        if (regEnableWithImageColorCoding && image.isValid() &&
            grdRequest->TextMatrix(r, colStatusText).endsWith(QLatin1String("+ PACS")))
            for (int c = colTransDate; c <= last; ++c) grdRequest->setCellBackColor(r, c, image);
    }
}

void frmStatusPatientList::cmdSearchPatients_Click() { Search(); }
