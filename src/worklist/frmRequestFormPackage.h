#pragma once
// "Pending Requests": the current department's prepaid requests (Mode
// "PREPAID_MODULE") or its ward requests that carry a package (any other
// mode). "&Print Request Form" prints the request form of the current row;
// "Recognized" records that the form was printed, then prints it. The list
// of the current department loads on opening; a department option reloads it.
#include <common/Form.h>
#include <platform/grid/flexgrid.h>

class QLabel;
class QPushButton;
class QRadioButton;

namespace worklist {

class frmRequestFormPackage : public common::Form, public ui::SharedForm<frmRequestFormPackage> {
    Q_OBJECT
    friend class ui::SharedForm<frmRequestFormPackage>;

public:
    // Loads a fresh window for the mode and shows it modally.
    static void Show(const QString& mode);
    void setMode(const QString& mode) { mode_ = mode; }
    bool prepaid() const { return mode_ == QLatin1String("PREPAID_MODULE"); }

    void SearchPrepaidRequests();
    void optDepartment_Click(int index);
    void cmdAccept_Click();
    void PrintPackageRequestForm();
    // The requesting doctor of a reference and the package name of a charge
    // slip; "" when there is none.
    QString GetRequestingDoctor(const QString& reference, const QString& type) const;
    QString GetPackageName(const QString& referenceNum) const;

private:
    frmRequestFormPackage();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void reject() override { unloadForm(); } // Esc unloads (and logs) as Close does

    QString mode_;
    static inline QString s_nextMode;

    // Controls (tests find them by name).
    QRadioButton* optDepartment[12] = {};
    QLabel* Label6 = nullptr;
    grid::FlexGrid* grdRequest = nullptr;
    QPushButton *cmdAccept = nullptr, *cmdPrint = nullptr, *cmdClose = nullptr;
};

} // namespace worklist
