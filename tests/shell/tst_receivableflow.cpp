// The receivable entry as the administrator walks it from the main window
// ("Receivable Entry", the billed-patient search, Select): once the
// attending doctor is looked up (his code typed and Enter, or "..."), the
// first line is typed at once: the line editor stands open on the line's
// Department with the focus. When the entry window closes the search is
// back as the user left it, with the focus in its search box and the last
// search selected, so that the next name typed and Enter list the next
// patient. The out-patient window's doctor look-up opens its lines the same way.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <charging/ChargeColumns.h>
#include <charging/chargegrid.h>
#include <platform/grid/flexgrid.h>
#include <charging/frmOutPatient.h>
#include <receivables/frmReceivableEntry.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charging::frmOutPatient;
using receivables::frmReceivableEntry;
using RcCol = charging::ReceivableColumn;

class TstReceivableFlow : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    // Types as the user does: into whatever holds the window's focus.
    static void typeInto(QWidget& window, const QString& text) {
        QWidget* focus = window.focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, text);
        QTest::keyClick(focus, Qt::Key_Return);
    }

    // The doctor `code` looked up as the user does: typed into the code box
    // and Enter, or picked from the list of "..." (with the box emptied
    // first: "..." looks up a code standing in the box). The code shown.
    QString lookUpDoctor(QWidget& window, const QString& code, bool typed) {
        auto* box = tst::ctl<QLineEdit>(window, "txtDoctorID");
        if (typed) {
            QTest::mouseClick(box, Qt::LeftButton);
            box->selectAll();
            typeInto(window, code.toLower());
        } else {
            box->clear();
            shelltest::pickDoctor(host_, code);
            QTest::mouseClick(tst::ctl<QPushButton>(window, "cmdDoctor"), Qt::LeftButton);
        }
        return box->text();
    }

private slots:
    void init() { shelltest::prepare(); }
    void cleanup() { shelltest::finish(); }

    void theLinesAreTypedAfterTheDoctorAndTheSearchIsReadyAfterTheEntry_data() {
        QTest::addColumn<QString>("patient");
        QTest::addColumn<bool>("typedCode"); // the code typed and Enter, else "..."
        QTest::newRow("GARCIA 810003B, ld01 typed") << "GARCIA" << true;
        QTest::newRow("GARCIA 810003B, ...") << "GARCIA" << false;
        QTest::newRow("GALVEZ 9200007, ld01 typed") << "GALVEZ" << true;
        QTest::newRow("GALVEZ 9200007, ...") << "GALVEZ" << false;
    }
    void theLinesAreTypedAfterTheDoctorAndTheSearchIsReadyAfterTheEntry() {
        QFETCH(QString, patient);
        QFETCH(bool, typedCode);
        frmMain* main = shelltest::start(host_, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(main);
        main->show();
        host_.clear();

        bool entryOpened = false, editorOpenOnDepartment = false, searchReady = false;
        QString doctor, department, code, exam, nextListed;
        host_.onModal([&](QDialog* search) {
            QApplication::setActiveWindow(search);
            auto* text = tst::ctl<QLineEdit>(*search, "txtSearch");
            text->setFocus();
            QTest::keyClicks(text, patient);
            QTest::keyClick(text, Qt::Key_Return);
            host_.onModal([&](QDialog* d) {
                auto& w = *qobject_cast<frmReceivableEntry*>(d);
                entryOpened = true;
                QApplication::setActiveWindow(&w);
                QCoreApplication::processEvents(); // the window's activation
                doctor = lookUpDoctor(w, QStringLiteral("LD01"), typedCode);
                charging::ChargeGrid& cg = w.chargeGrid();
                auto* g = tst::ctl<grid::FlexGrid>(w, "grdTable");
                editorOpenOnDepartment = w.focusWidget() == cg.entry() && cg.entry()->isVisible() && g->Row() == 1 &&
                                         g->Col() == RcCol::Department &&
                                         cg.entry()->selectedText() == cg.entry()->text();
                typeInto(w, QStringLiteral("XR"));
                typeInto(w, QStringLiteral("OXR01"));
                department = g->TextMatrix(1, RcCol::Department);
                code = g->TextMatrix(1, RcCol::Code);
                exam = g->TextMatrix(1, RcCol::Exam);
                host_.answer(ui::vbYes); // "Data is not saved. Abandon current entry?"
                QTest::mouseClick(tst::ctl<QPushButton>(w, "cmdClose"), Qt::LeftButton);
                return d->result();
            });
            QTest::mouseClick(tst::ctl<QPushButton>(*search, "cmdSelect"), Qt::LeftButton);
            // Back in the search: the next patient is typed straight away.
            searchReady = search->focusWidget() == text && text->selectedText() == patient;
            typeInto(*search, QStringLiteral("FLORES"));
            nextListed = tst::ctl<grid::FlexGrid>(*search, "grdTable")->TextMatrix(1, 3);
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*main, "cmdReceivableEntry")->click();

        QVERIFY(entryOpened);
        QCOMPARE(doctor, QString("LD01"));
        QVERIFY2(editorOpenOnDepartment, "the line editor is open on the first line's Department, its text selected");
        QCOMPARE(department, QString("XR"));
        QCOMPARE(code, QString("OXR01"));
        QVERIFY(!exam.isEmpty());
        QVERIFY2(searchReady, "the search box has the focus and the last search selected");
        QCOMPARE(nextListed, QString("FLORES"));
    }

    // The out-patient window shares the rule: REYES 910010B, his doctor
    // changed by code and Enter, or by "...", and the first line typed at once.
    void theOutPatientsLinesAreTypedAfterTheDoctor_data() {
        QTest::addColumn<bool>("typedCode");
        QTest::newRow("ld02 typed") << true;
        QTest::newRow("...") << false;
    }
    void theOutPatientsLinesAreTypedAfterTheDoctor() {
        QFETCH(bool, typedCode);
        frmMain* main = shelltest::start(host_, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(main);
        main->show();
        host_.clear();
        bool editorOpen = false;
        QString doctor, code;
        shelltest::pickOutPatient(host_, QStringLiteral("910010B"));
        host_.onModal([&](QDialog* d) {
            auto* w = qobject_cast<frmOutPatient*>(d);
            if (!w) return int(QDialog::Rejected);
            QApplication::setActiveWindow(w);
            QCoreApplication::processEvents();
            doctor = lookUpDoctor(*w, QStringLiteral("LD02"), typedCode);
            charging::ChargeGrid& cg = w->chargeGrid();
            auto* g = tst::ctl<grid::FlexGrid>(*w, "grdTable");
            editorOpen = w->focusWidget() == cg.entry() && cg.entry()->isVisible() && g->Row() == 1 && g->Col() == 1 &&
                         cg.entry()->selectedText() == cg.entry()->text();
            typeInto(*w, QStringLiteral("XR"));
            typeInto(*w, QStringLiteral("OXR01"));
            code = g->TextMatrix(1, 2);
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*main, "cmdCharge")->click();
        QCOMPARE(doctor, QString("LD02"));
        QVERIFY2(editorOpen, "the line editor is open on the first line's Department, its text selected");
        QCOMPARE(code, QString("OXR01"));
    }
};

RIS_TEST(TstReceivableFlow)
#include "tst_receivableflow.moc"
