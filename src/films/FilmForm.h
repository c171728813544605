#pragma once
// What the films windows share: the title band (Shape2 with its title
// Label6, which take the colour scheme), Escape and the close box unloading
// the window, and the patient and file frames of a request.
#include <common/Form.h>

#include <db/recordset.h>

#include <initializer_list>

class QDateEdit;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace grid {
class FlexGrid;
}

namespace films {

class FilmForm : public common::Form {
    Q_OBJECT
public:
    QFrame* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    // The request frames (present when the window builds them).
    QLabel *lblLastName = nullptr, *lblFirstName = nullptr, *lblMiddleName = nullptr;
    QLabel *lblRequest = nullptr, *lblHospital = nullptr, *lblAdmission = nullptr;
    QLabel *lblExamID = nullptr, *lblExam = nullptr;
    // The technologist frame (present when the window builds it).
    QLineEdit* txtRadCode = nullptr;
    QLabel *lblRadTech = nullptr, *lblChargeSlip = nullptr;

protected:
    // `activity` names the window in the activity log ("Open <activity>; ").
    FilmForm(const QString& name, const QString& caption, const QString& title, const QString& activity);
    void reject() override { unloadForm(); }

    // The title band; call first in build().
    QFrame* titleBand(const QString& title);
    // "Patient Info" with the three name labels.
    QGroupBox* patientFrame();
    // "File Info": Request # (hidden when `showRequest` is false), Hospital #
    // and Admission #, and a reference-number label named `refName` when given.
    QGroupBox* fileFrame(bool showRequest, const QString& refName, QLabel** ref);
    // The technologist frame: the code box txtRadCode (10 characters; every
    // change is copied into `code`, Enter searches the technologists, whose
    // pick comes back to the window named `indicator`, empty: the film
    // inventory), the name lblRadTech and the reference number lblChargeSlip.
    QGroupBox* radTechFrame(const QString& name, const QString& caption, const QString& indicator, QString* code);
    // A frame with a date picker ("MM/dd/yyyy") and a time picker ("hh:mm:ss AM/PM").
    QGroupBox* dateTimeFrame(const QString& name, const QString& caption, const QString& dateName,
                             const QString& timeName, QDateEdit** date, QTimeEdit** time);
    // A row of buttons at the right, made in order.
    struct Button {
        QPushButton** slot;
        const char* name;
        const char* caption;
    };
    static QHBoxLayout* buttonRow(QWidget* parent, std::initializer_list<Button> buttons);
    // Runs the loading steps guarded, then shows the window modally; a failed
    // load unloads the window instead. False when it was not shown.
    bool showAfterLoading(const std::function<void()>& load);

    // "Exam:" with the exam code lblExamID and description lblExam.
    QHBoxLayout* examRow();
    // A locked text box that only shows a value.
    static QLineEdit* shownBox(QWidget* parent, const char* name);
    // Writes a field of the row into a label; a null shows empty.
    static void showField(QLabel* label, const db::Recordset& r, const QString& field);
    // The patient's names and the numbers from a request row.
    void showRequest(const db::Recordset& r);

    // A row of a folder grid selected (the tick centred in column 0, "Y" in
    // column 6) or not (neither).
    static void markFolderRow(grid::FlexGrid& g, int row, bool on);
    static bool folderRowMarked(const grid::FlexGrid& g, int row);
    // Column widths in twips from column 0 on.
    static void setColWidths(grid::FlexGrid& g, std::initializer_list<int> widths);
};

} // namespace films
