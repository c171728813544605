#pragma once
// Panels the request windows (out-patient and in-patient) share: the
// technologist list of the doctors panel, the e-mail service fee check of a
// charge slip and the mark-up check boxes (the assessment window's too).
#include "MarkUpEngine.h"
#include "SaveRefusal.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
namespace grid {
class FlexGrid;
}

namespace charging {

// The technologists' pick list of a request window, laid out hidden: the
// panel pctDoctors with its caption lblDoctors ("RadTech"), its close button
// Image7 and its list grdDoctors. The window places it and wires it.
struct TechnologistPanel {
    QFrame* panel;
    QLabel* caption;
    QPushButton* close;
    grid::FlexGrid* list;
};
TechnologistPanel MakeTechnologistPanel(QWidget* parent);

// Lists the technologists whose name begins with `text` in the doctors panel
// and shows the panel.
void ShowTechnologists(grid::FlexGrid& list, QLabel& caption, QWidget& panel, const QString& text);

// The technologist on the list's current row into the code and name boxes,
// and the panel closes; a heading row picks nothing.
void PickTechnologist(grid::FlexGrid& list, QLineEdit& code, QLineEdit& name, QWidget& panel);

// A panel shown over a window's other controls (the e-mail details): opaque
// and framed, so that nothing beneath shows through, and as large as its
// contents need.
void MakeOverlayPanel(QWidget& panel);

// How a request window reads the charge-slip number typed for the e-mail
// service fee check: the out-patient window turns apostrophes into
// backticks as its other look-ups do; the assessment window reads it as typed.
enum class SlipNumberText { AsTyped, Backticked };

// The e-mail service fee check of the charge slip typed in `slipBox`: a slip
// with no request line is "Chargeslip not found!"; each line already charged
// with the fee says so; either empties the box. The focus ends in `address`
// when the slip has lines. Nothing happens for an empty box.
void CheckEmailChargeSlip(QLineEdit& slipBox, QLineEdit& address, SlipNumberText text);

// The patient's stored result addresses (the ones the result e-mail is sent
// to), in their order, into a window's three address boxes; a box without a
// stored address is emptied, so no earlier patient's address stays. Nothing
// is read for an empty hospital number (the boxes are emptied).
void ShowStoredEmailAddresses(const std::array<QLineEdit*, 3>& boxes, const QString& hospNum);

// The e-mail details panel of the request windows (out-patient,
// in-patient, receivable), laid out hidden over the window's other controls: "Use
// ChargeSlip" (txtEmailChargeSlip, the e-mail service fee check of a slip),
// the address boxes txtEmailAdd_0 to _2 ("E-mail :", "Alternate E-mail1 :",
// "Alternate E-mail2 :"), "Mobile Number :" (txtCPNum, typed only), and the
// buttons OK (cmdOkEmailAdds) and Cancel (cmdCancelOK), wired here.
class EmailPanel {
public:
    // `act` runs a handler under the window's error reporting.
    EmailPanel(QWidget* window, SlipNumberText slipText, const std::function<void(std::function<void()>)>& act);

    QGroupBox* frame = nullptr;
    QLineEdit* chargeSlip = nullptr;
    std::array<QLineEdit*, 3> address{};
    QLineEdit* mobile = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

    // The patient's stored addresses into the boxes (a patient handed over).
    void showStored(const QString& hospNum) const { ShowStoredEmailAddresses(address, hospNum); }
    // The window's e-mail button: hides a shown panel, else shows it with
    // the focus in the first address.
    void toggle() const;
    // Enter or Tab in an address box: an address that is not valid is
    // refused ("Invalid Email address"), emptied and given the focus back.
    bool checkAddress(int index) const;
    // OK: each address typed that is not valid is refused ("Invalid Email
    // Address") and emptied; the panel closes.
    void confirm() const;
    // Cancel: the panel closes and the alternate addresses are emptied.
    void cancelled() const;
    // A save's refusal about the addresses, told with the panel brought up
    // (at the box at fault); false for any other refusal.
    bool showRefusal(const SaveRefusal& no) const;
};

// A request window's four mark-up check boxes.
struct MarkUpCheckBoxes {
    QCheckBox* Stat;
    QCheckBox* Portable;
    QCheckBox* ER;
    QCheckBox* Holiday;
    // The box of mark-up `kind`; none for a kind without a box (beyond hours).
    QCheckBox* of(MarkUpKind kind) const;
    // Which of the four are ticked.
    MarkUpBoxes ticks() const;
    // Ticks or clears the box of `kind` (a change runs its handler) and
    // disables it; nothing for a kind without a box.
    void set(MarkUpKind kind, bool ticked) const;
    void disable(MarkUpKind kind) const;
};

} // namespace charging
