/*
 * Builds the "Shortcut Keys" window: a coloured title band above a two-tab widget, each page a
 * grid made from a fixed key-to-action table. setTab chooses the page before the window is shown,
 * and Esc rejects the dialog.
 */
#include "frmHelp.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One row of a page: the key's text and the action it performs, both Latin-1 literals.
struct Key {
    const char* key;
    const char* action;
};

// Puts each entry in its own grid row as key, "=" and action, in the order given.
QWidget* keyPage(QWidget* parent, std::initializer_list<Key> keys) {
    auto* page = new QWidget(parent);
    auto* g = new QGridLayout(page);
    int row = 0;
    for (const Key& k : keys) {
        g->addWidget(new QLabel(QString::fromLatin1(k.key), page), row, 0);
        g->addWidget(new QLabel(QStringLiteral("="), page), row, 1);
        g->addWidget(new QLabel(QString::fromLatin1(k.action), page), row, 2);
        ++row;
    }
    // The action column takes the spare width, and an empty row below the last entry takes the
    // spare height, so the rows stay packed at the top left.
    g->setColumnStretch(2, 1);
    g->setRowStretch(row, 1);
    return page;
}

} // namespace

frmHelp::frmHelp() : Form(QStringLiteral("frmHelp"), QStringLiteral("Shortcut Keys")) {}

void frmHelp::build() {
    auto* layout = new QVBoxLayout(this);
    // The band fills its own background, so the colour the scheme gives it is painted.
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QVBoxLayout(Shape2);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Result Entry"));
    band->addWidget(Label6);
    layout->addWidget(Shape2);
    SSTab1 = ui::make<QTabWidget>(this, QStringLiteral("SSTab1"));
    // Tab index 0, the value setTab uses for the main screen.
    SSTab1->addTab(keyPage(SSTab1, {{"F1", "View Shortcut Keys"},
                                    {"F2", "Pharmacy Request Entry"},
                                    {"F3", "CSS Request Entry"},
                                    {"F4", "In- Patient Request Entry"},
                                    {"F5", "Out - Patient Request Entry"},
                                    {"F6", "Assessment Entry"},
                                    {"F7", "Pending Request"},
                                    {"F8", "Request Cancellation"},
                                    {"F9", "Request Status"},
                                    {"F11", "Result Entry"},
                                    {"F12", "Result Inquiry/ Retrieval"},
                                    {"Ctrl + L", "Patient's Ledger"}}),
                   QStringLiteral("Main Screen"));
    // Tab index 1, the page the result window asks for through its help callback.
    SSTab1->addTab(keyPage(SSTab1, {{"F1", "View Shortcut Keys"},
                                    {"F2", "Direct Print / Verify"},
                                    {"F3", "Save / Verify"},
                                    {"F4", "Print / Verify"},
                                    {"F5", "Save Only"},
                                    {"F6", "Save / Print"},
                                    {"F7", "View Previous Result"},
                                    {"F8", "Coded Interpretation"},
                                    {"F9", "View Remarks"},
                                    {"F11", "To Enlarge Result Entry"},
                                    {"F12", "Show the list of Patients"},
                                    {"Ctrl + V", "Result Verification"}}),
                   QStringLiteral("Result Entry/Retrieval"));
    layout->addWidget(SSTab1);
    // This size is in pixels, unlike the twip sizes the other forms pass through px.
    resize(420, 400);
    // Shape2 and Label6 are the band and caption the scheme colours.
    setScheme({Shape2}, {Label6});
}

void frmHelp::setTab(int index) { SSTab1->setCurrentIndex(index); }

// Esc on the window or on the tab strip closes it (the dialog's own Esc
// handling covers both, since the tab strip passes the key on).
void frmHelp::keyPressEvent(QKeyEvent* e) {
    // Rejecting ends the modal show with a rejected result; every other key goes to the dialog's
    // normal handling.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
