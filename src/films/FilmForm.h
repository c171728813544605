#pragma once
// What the films windows share: the title band (Shape2 with its title
// Label6, which take the colour scheme), Escape and the close box unloading
// the window, and the patient and file frames of a request.
#include <common/Form.h>

#include <db/recordset.h>

#include <initializer_list>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace grid { class FlexGrid; }

namespace films {

class FilmForm : public common::Form {
    Q_OBJECT
public:
    QFrame* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    // The request frames (present when the window builds them).
    QLabel *lblLastName = nullptr, *lblFirstName = nullptr, *lblMiddleName = nullptr;
    QLabel *lblRequest = nullptr, *lblHospital = nullptr, *lblAdmission = nullptr;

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
