// The section texts of the own result layout: what each builder chooses by
// its values, and that any value prints as typed without breaking the
// document.
#include "support/testrunner.h"

#include <platform/richtext/richtextbox.h>
#include <printing/SectionTexts.h>

#include <QTest>

using namespace printing;

namespace {
// The text a rich-text box shows for an RTF document.
QString shown(const QString& rtf) {
    richtext::RichTextBox box;
    box.setTextRTF(rtf);
    return box.Text();
}
// The name carries an apostrophe, braces and an accented letter, and the address carries a
// backslash, all of which RTF must escape. The three distinct lines "trunk", "petct" and "nucmed"
// let letterheadByDepartment tell which line was chosen. "DOC-7" is the code the print-date block
// is expected to show.
LetterheadData site() { return {"St. Niño's {Hospital}", "1 Back\\Slash St.", "trunk", "petct", "nucmed", "DOC-7"}; }
} // namespace

class TstSectionTexts : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a builder's RTF with a value that must appear literally in the rendered text.
    // "odd" mixes braces, a backslash, an apostrophe and accented capitals, so every escape the
    // builders need is exercised at once.
    void valuesPrintAsTyped_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<QString>("expected");
        const QString odd = QStringLiteral("NIÑO {JR} O'NEIL \\ ÄÖ");
        // With the flag false the name row expects the hospital name; with it true the address row
        // expects the address.
        QTest::newRow("letterhead name") << BuildLetterheadRTF(site(), "XR", false) << "St. Niño's {Hospital}";
        QTest::newRow("letterhead address") << BuildLetterheadRTF(site(), "XR", true) << "1 Back\\Slash St.";
        QTest::newRow("patient name") << BuildPatientBlockRTF(odd, "", "", "", "46", "05/14/1980", "MALE", "DR. {X}")
                                      << odd;
        QTest::newRow("physician") << BuildPatientBlockRTF("A", "", "", "", "", "", "", "DR. {X}\\Y") << "DR. {X}\\Y";
        QTest::newRow("request number") << BuildRequestBlockRTF("L0001", "R{1}\\", "", "", "XR", "", "", "", "", true)
                                        << "R{1}\\";
        // For an X-ray department the first signatory is printed with ", M.D." appended, so the
        // expected text is the odd name plus that suffix.
        QTest::newRow("signatory") << BuildNucMedSignatureRTF("XR", odd, "", "") << odd + ", M.D.";
        QTest::newRow("print date code") << BuildPrintDateRTF(site(), "12/12/2026") << "DOC-7";
    }
    void valuesPrintAsTyped() {
        QFETCH(QString, rtf);
        QFETCH(QString, expected);
        // QVERIFY2 prints the whole rendered text on failure, showing what was produced instead of
        // the expected value.
        QVERIFY2(shown(rtf).contains(expected), qPrintable(shown(rtf)));
    }

    // Each department code maps to a title and to one of the site's three lines. X-ray, CT and a
    // code not in the table all fall back to the "trunk" line; the unknown "MM" also gets the
    // generic department title.
    void letterheadByDepartment_data() {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("PET/CT") << "P4"
                                << "(PET/CT) UNIT"
                                << "petct";
        QTest::newRow("nuclear medicine") << "NU"
                                          << "NUCLEAR MEDICINE DIVISION"
                                          << "nucmed";
        QTest::newRow("X-ray") << "XR"
                               << "DIAGNOSTIC X-RAY SECTION"
                               << "trunk";
        QTest::newRow("CT") << "CT"
                            << "C.T. SCAN SECTION"
                            << "trunk";
        QTest::newRow("not in the table") << "MM"
                                          << "VIZIVEDUR DEPARTMENT"
                                          << "trunk";
    }
    void letterheadByDepartment() {
        QFETCH(QString, department);
        QFETCH(QString, title);
        QFETCH(QString, line);
        const QString text = shown(BuildLetterheadRTF(site(), department, false));
        QVERIFY(text.contains(title));
        // The newlines on both sides make this match a whole line, not a fragment of a longer one.
        QVERIFY(text.contains("\n" + line + "\n"));
        // Every department's letterhead carries the same report heading.
        QVERIFY(text.contains("MEDICAL IMAGING REPORT"));
    }

    // A 27-character name prints whole. At 28 characters the block drops the full name and prints
    // "LAST, FIRST" with MIDDLE shown separately, so the 28-character string must be absent.
    void patientNameOf28CharactersBreaks() {
        const QString name27 = QString(27, 'A'), name28 = QString(28, 'B');
        QVERIFY(shown(BuildPatientBlockRTF(name27, "X", "Y", "Z", "", "", "", "")).contains(name27));
        const QString longer = shown(BuildPatientBlockRTF(name28, "LAST", "FIRST", "MIDDLE", "", "", "", ""));
        QVERIFY(longer.contains(": LAST, FIRST\n"));
        QVERIFY(longer.contains("MIDDLE"));
        QVERIFY(!longer.contains(name28));
    }

    // The expected RTF directly follows each number. In preview, 6-character numbers are followed
    // by two tabs and 7-character numbers by one. On the printer, one tab is used and "DATE
    // REQUESTED" is padded with spaces before its colon.
    void requestBlockTabsFollowTheNumbers_data() {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("requestNum");
        QTest::addColumn<bool>("printer");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("6 characters, preview") << "L00001"
                                               << "R10031" << false << " \\tab\\tab \\b DATE REQUESTED"
                                               << " \\tab\\tab \\b DATE OF PROCEDURE";
        QTest::newRow("7 characters, preview") << "L000001"
                                               << "R100311" << false << " \\tab \\b DATE REQUESTED \\b0\\tab"
                                               << " \\tab \\b DATE OF PROCEDURE";
        QTest::newRow("printer") << "L00001"
                                 << "R100311" << true << " \\tab \\b DATE REQUESTED \\b0       : "
                                 << " \\tab \\b DATE OF PROCEDURE";
    }
    void requestBlockTabsFollowTheNumbers() {
        QFETCH(QString, hospNum);
        QFETCH(QString, requestNum);
        QFETCH(bool, printer);
        QFETCH(QString, requested);
        QFETCH(QString, procedure);
        // The raw RTF is checked rather than the rendered text, because the count of \tab control
        // words is what varies.
        const QString rtf =
            BuildRequestBlockRTF(hospNum, requestNum, "301", "OUT-PATIENT", "XR", "a", "b", "c", "", printer);
        QVERIFY(rtf.contains(hospNum + requested));
        QVERIFY(rtf.contains(requestNum + procedure));
    }

    // For the NU department the block shows the NucMed number in place of the patient type. For XR
    // the same call shows the patient type and not the NucMed number.
    void nuclearMedicineShowsItsNumber() {
        const QString nu = shown(BuildRequestBlockRTF("L1", "R1", "", "IN-PATIENT", "NU", "", "", "", "NM-44", false));
        QVERIFY(nu.contains("NucMed Number"));
        QVERIFY(nu.contains("NM-44"));
        QVERIFY(!nu.contains("PATIENT TYPE"));
        QVERIFY(shown(BuildRequestBlockRTF("L1", "R1", "", "IN-PATIENT", "XR", "", "", "", "NM-44", false))
                    .contains("IN-PATIENT"));
    }

    // An empty result date gives no sign-out line and a draft notice. Any date gives the sign-out
    // line and a blank watermark.
    void resultDateChoosesSignOutOrDraftNotice() {
        QVERIFY(shown(BuildEndOfReportRTF("12/09/2026")).contains("**REPORT ELECTRONICALLY SIGNED OUT**"));
        QVERIFY(!shown(BuildEndOfReportRTF("")).contains("SIGNED OUT"));
        QVERIFY(shown(BuildDraftWatermarkRTF(""))
                    .contains("*Unofficial Result: This is a Draft Report and will not be used for diagnostic study."));
        QCOMPARE(shown(BuildDraftWatermarkRTF("x")).trimmed(), QString());
    }

    // Roles are matched regardless of case: "nurse" gets ", RN" and a technologist gets ", RRT".
    // P4 ignores the role and prints RADIOLOGIST. NU adds ", M.D." and its own physician title.
    void signatureRoles_data() {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nurse in any case") << "XR"
                                           << "nurse"
                                           << "ANA CRUZ, RN\nnurse";
        QTest::newRow("technologist") << "XR"
                                      << "Radiologic Technologist"
                                      << "ANA CRUZ, RRT\nRadiologic Technologist";
        QTest::newRow("radiologist") << "XR"
                                     << "RADIOLOGIST"
                                     << "ANA CRUZ\nRADIOLOGIST";
        QTest::newRow("PET/CT") << "P4"
                                << "nurse"
                                << "ANA CRUZ\nRADIOLOGIST";
        QTest::newRow("nuclear medicine") << "NU"
                                          << "nurse"
                                          << "ANA CRUZ, M.D.\nNUCLEAR MEDICINE PHYSICIAN";
    }
    void signatureRoles() {
        QFETCH(QString, department);
        QFETCH(QString, role);
        QFETCH(QString, expected);
        // The empty third argument is not part of any expected text.
        const QString text = shown(BuildSignatureRTF(department, "ANA CRUZ", "", role));
        QVERIFY2(text.contains(expected), qPrintable(text));
    }

    void firstSignatureByDepartment() {
        // Other departments: the resident above, the radiologist with the title below.
        QVERIFY(shown(BuildNucMedSignatureRTF("XR", "MARIA SANTOS", "RES IDENT", "FPCR"))
                    .contains("RES IDENT\nRESIDENT/FELLOW\nMARIA SANTOS, M.D.\nFPCR"));
        // Nuclear medicine ignores the second name.
        QVERIFY(!shown(BuildNucMedSignatureRTF("NU", "MARIA SANTOS", "RES IDENT", "FPCR")).contains("RES IDENT"));
        // For P4 the second name is printed, titled as the nuclear medicine physician.
        QVERIFY(shown(BuildNucMedSignatureRTF("P4", "MARIA SANTOS", "JOSE RIZAL", "FPCR"))
                    .contains("JOSE RIZAL\nNUCLEAR MEDICINE PHYSICIAN"));
    }

    void logosBySite() {
        // Each of these four sites has a logo. A rendered box holding only the picture has a
        // length of one character.
        for (const char* site : {"ARLO", "HOBRIN", "YARDO", "KEDRO"}) {
            richtext::RichTextBox box;
            box.setTextRTF(LoadSiteLogoRTF(QLatin1String(site)));
            QVERIFY2(box.TextLength() > 0, site); // the picture is one character
        }
        // A site without a logo gets an empty string, not an empty document.
        QVERIFY(LoadSiteLogoRTF("DEMO").isEmpty());
        // The second header logo exists for ARLO but not for HOBRIN.
        QVERIFY(!Header_Logo2("ARLO").isEmpty());
        QVERIFY(Header_Logo2("HOBRIN").isEmpty());
    }
};

RIS_TEST(TstSectionTexts)
#include "tst_sectiontexts.moc"
