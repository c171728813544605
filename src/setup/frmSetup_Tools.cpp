// The set-up window's workstation options and its tools: module
// registration, the numbered settings, the background picture, the e-mail
// defaults and the result-cancellation shortcut.
#include "WorkstationOptions.h"
#include "frmRevenueSetting.h"
#include "frmSetup.h"

#include <common/gridbind.h>
#include <editor/CommonDialog.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/pictures.h>
#include <platform/uihost.h>
#include <printing/SmtpMail.h>
#include <results/frmRequestNumEntry.h>
#include <session/session.h>

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace setup {

namespace {
// The body the e-mail tab shows when no body has been stored. Nothing writes it until the user
// presses the update button, which stores whatever the box holds at that moment.
const char* const kDefaultMessage =
    "Good day!\n\n"
    "The result of your examination is attached to this e-mail as a PDF file. Opening it needs a "
    "PDF reader, "
    "which you may download free of charge from https://get.adobe.com/reader/.\n\n"
    "This e-mail was sent by the hospital's automatic e-mailing software; please do not reply to "
    "it. If you do "
    "not find our e-mails in your inbox, your spam filter may have moved them to your bulk-mail "
    "folder.";
}

// Builds the workstation tab: the registry option boxes (all but one), the two number boxes, the
// three registration boxes with their save button, the picture and cancellation buttons and the
// section-editor box. The preview panel is parented to SSTab3, so SSTab3 has to exist before this
// page is built.
void frmSetup::buildWorkstation(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    auto* options = ui::make<QGroupBox>(tab, QStringLiteral("fraWorkstation"), QStringLiteral("Workstation Options"));
    auto* o = new QVBoxLayout(options);
    // Only the layout skips this box. connectWorkstationOptions still walks the whole list by
    // name, so the reports tab has to create a box with exactly that name.
    for (const RegistryBox& r : registryBoxes())
        if (QLatin1String(r.box) != QLatin1String("chkPatientList")) // on the reports tab
            o->addWidget(ui::make<QCheckBox>(options, QLatin1String(r.box), QString::fromLatin1(r.caption)));
    // Adds a captioned row and assigns the new edit through the reference, which is how
    // txtPrintCopies and txtTotalLineBreaks get set. The caption takes the stretch, and the box is
    // capped at px(900).
    auto number = [&](const char* caption, QLineEdit*& boxOut, const char* name) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromLatin1(caption), options), 1);
        row->addWidget(boxOut = ui::make<QLineEdit>(options, QLatin1String(name)));
        boxOut->setMaximumWidth(platform::px(900));
        o->addLayout(row);
    };
    number("*Result Print Copies", txtPrintCopies, "txtPrintCopies");
    number("*Total Line Breaks per Page (Result Entry)", txtTotalLineBreaks, "txtTotalLineBreaks");
    l->addWidget(options);

    // These three boxes are not tied to the registry. Their states are read only when "Save to
    // database" is pressed.
    auto* unit = ui::make<QGroupBox>(tab, QStringLiteral("fraRegister"), QStringLiteral("Workstation Registration"));
    auto* u = new QVBoxLayout(unit);
    u->addWidget(
        ui::make<QCheckBox>(unit, QStringLiteral("chkResultEntry"), QStringLiteral("Register Unit for RESULT ENTRY")));
    u->addWidget(
        ui::make<QCheckBox>(unit, QStringLiteral("chkCharging"), QStringLiteral("Register unit for EXAM CHARGING")));
    u->addWidget(ui::make<QCheckBox>(unit, QStringLiteral("chkPrevResults"),
                                     QStringLiteral("Register unit to ACCESS PREVIOUS RESULTS")));
    u->addWidget(cmdRegister =
                     ui::make<QPushButton>(unit, QStringLiteral("cmdRegister"), QStringLiteral("Save to database")));
    l->addWidget(unit);

    auto* tools = new QHBoxLayout;
    tools->addWidget(cmdAddPicture = ui::make<QPushButton>(tab, QStringLiteral("cmdAddPicture"),
                                                           QStringLiteral("Upload Main B.G.")));
    // Starts disabled, so the picture upload cannot be reached from this tab until code enables
    // the button.
    cmdAddPicture->setEnabled(false);
    tools->addWidget(cmdDeleteResult = ui::make<QPushButton>(tab, QStringLiteral("cmdDeleteResult"),
                                                             QStringLiteral("[Administrator] - Cancel Result")));
    l->addLayout(tools);
    // Every click, ticking or unticking, opens the section table editor.
    l->addWidget(chkAddRevenue = ui::make<QCheckBox>(tab, QStringLiteral("chkAddRevenue"),
                                                     QStringLiteral("Update Imaging Department  Settings")));
    onClick(chkAddRevenue, [] { frmRevenueSetting::Show(); });
    l->addStretch(1);

    // The preview panel floats over the tools' tab control.
    pctPreview = ui::make<QGroupBox>(SSTab3, QStringLiteral("pctPreview"));
    auto* p = new QVBoxLayout(pctPreview);
    auto* icons = new QHBoxLayout;
    icons->addStretch(1);
    // Image1 stores the previewed picture through SavePhoto; Image7, connected below, only hides
    // the panel.
    icons->addWidget(Image1 = ui::make<QToolButton>(pctPreview, QStringLiteral("Image1")));
    Image1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    icons->addWidget(Image7 = ui::make<QToolButton>(pctPreview, QStringLiteral("Image7")));
    Image7->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    p->addLayout(icons);
    p->addWidget(imgPhoto = ui::make<QLabel>(pctPreview, QStringLiteral("imgPhoto")), 1);
    // The picture is stretched to the label, so the panel's fixed size decides how it looks, not
    // the image's proportions.
    imgPhoto->setScaledContents(true);
    // Sized once here. cmdAddPicture_Click uses this size to centre the panel over SSTab3 each
    // time it is shown.
    pctPreview->resize(platform::px(5400), platform::px(4200));
    pctPreview->hide();

    onClick(cmdRegister, [this] { cmdRegister_Click(); });
    onClick(cmdAddPicture, [this] { cmdAddPicture_Click(); });
    onClick(cmdDeleteResult, [this] { cmdDeleteResult_Click(); });
    // SavePhoto throws when the path is empty or the file cannot be read or decoded, and it
    // catches nothing itself.
    on(Image1, &QToolButton::clicked, [this] { SavePhoto(); });
    // Hiding keeps imgPhoto and picturePath_. A later upload click where the user chooses nothing
    // therefore shows the previous picture again.
    connect(Image7, &QToolButton::clicked, pctPreview, &QWidget::hide);
}

// Lays out the numbered-settings grid with three columns and no fixed column. LoadRisSettings
// fills the grid; nothing is loaded here.
void frmSetup::buildFeatures(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    auto* f = ui::make<QGroupBox>(tab, QStringLiteral("fraFeatures"), QStringLiteral("Other Features Available"));
    auto* g = new QVBoxLayout(f);
    g->addWidget(grdFeatures = ui::make<grid::FlexGrid>(f, QStringLiteral("grdFeatures")), 1);
    grdFeatures->setFixedCols(0);
    grdFeatures->setCols(3);
    auto* edit = new QHBoxLayout;
    edit->addWidget(lblCaption = ui::make<QLabel>(f, QStringLiteral("lblCaption")), 1);
    edit->addWidget(txtSet = ui::make<QLineEdit>(f, QStringLiteral("txtSet")), 1);
    edit->addWidget(cmdSaveFeature =
                        ui::make<QPushButton>(f, QStringLiteral("cmdSaveFeature"), QStringLiteral("Save")));
    // Save stays off until a data row is clicked. Every LoadRisSettings turns it off again.
    cmdSaveFeature->setEnabled(false);
    g->addLayout(edit);
    l->addWidget(f);
    on(grdFeatures, &grid::FlexGrid::Click, [this] { grdFeatures_Click(); });
    onClick(cmdSaveFeature, [this] { cmdSaveFeature_Click(); });
}

// The stored values are read once, while the tab is built, so the boxes show what was stored at
// that time.
void frmSetup::buildEmail(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    auto* f = ui::make<QGroupBox>(tab, QStringLiteral("fraEmail"), QStringLiteral("[Emailing Server Settings]"));
    auto* g = new QGridLayout(f);
    g->addWidget(new QLabel(QStringLiteral("Sender"), f), 0, 0);
    g->addWidget(txtSender = ui::make<QLineEdit>(f, QStringLiteral("txtSender")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Default Subject"), f), 1, 0);
    g->addWidget(txtDefaultSubject = ui::make<QLineEdit>(f, QStringLiteral("txtDefaultSubject")), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Default Message"), f), 2, 0, Qt::AlignTop);
    g->addWidget(txtDefaultMessage = ui::make<QPlainTextEdit>(f, QStringLiteral("txtDefaultMessage")), 2, 1);
    g->addWidget(cmdSMSEmailUpdate = ui::make<QPushButton>(f, QStringLiteral("cmdSMSEmailUpdate"),
                                                           QStringLiteral("Update Email Settings")),
                 3, 1, Qt::AlignRight);
    l->addWidget(f);
    l->addStretch(1);
    // The sender is the one results are mailed from (numbered setting 18);
    // the other boxes show what is stored, else the defaults.
    const QString body = readOption(kEmailBody);
    txtSender->setText(printing::departmentSender());
    txtDefaultSubject->setText(readOption(kEmailSubject));
    // An empty stored body falls back to the default text. If a user saves an empty body, the next
    // build of this tab shows the default again.
    txtDefaultMessage->setPlainText(body.isEmpty() ? QString::fromLatin1(kDefaultMessage) : body);
    onClick(cmdSMSEmailUpdate, [this] { cmdSMSEmailUpdate_Click(); });
}

// Each registry box stores its option when the user clicks it; the two number
// boxes store theirs on Enter.
void frmSetup::connectWorkstationOptions() {
    // QCheckBox::clicked fires for user clicks but not for setChecked. Loading the boxes in code
    // therefore writes nothing, and storeRegistryBox gets the state after the click.
    for (const RegistryBox& r : registryBoxes()) {
        QCheckBox* b = box(r.box);
        on(b, &QCheckBox::clicked, [&r, b] { storeRegistryBox(r, b->isChecked()); });
    }
    // A number is stored; anything else is refused.
    const auto storeNumber = [this](QLineEdit* boxIn, const RegistryValue& v) {
        const QString text = platform::Trim(boxIn->text());
        if (!platform::IsNumeric(text)) {
            ui::MsgBox(QStringLiteral("Invalid Entry."), ui::vbInformation, QString::fromLatin1(ui::kMsgTitle));
            return;
        }
        writeOption(v, text);
    };
    ui::onEnter(txtPrintCopies, [this, storeNumber] { action([&] { storeNumber(txtPrintCopies, kPrintCopies); }); });
    ui::onEnter(txtTotalLineBreaks,
                [this, storeNumber] { action([&] { storeNumber(txtTotalLineBreaks, kLinesPerPage); }); });
}

// ---- Module registration ------------------------------------------------------------------

void frmSetup::cmdRegister_Click() {
    // Stores the three registration states under the Windows user's name. The session copy is
    // replaced only after RegisterWorkstation has returned.
    Session& s = session();
    UnitAccessRow access;
    access.ResultEntry = box("chkResultEntry")->isChecked();
    access.Charging = box("chkCharging")->isChecked();
    access.PrevResults = box("chkPrevResults")->isChecked();
    RegisterWorkstation(s.WindowsUser, access);
    s.UnitAccess = access;
    ui::MsgBox(QStringLiteral("Computer was registered to database."), ui::vbInformation);
}

// ---- Numbered settings --------------------------------------------------------------------

void frmSetup::LoadRisSettings() {
    grdFeatures->setColWidth(0, 900);
    grdFeatures->setColWidth(1, 4000);
    grdFeatures->setColWidth(2, 7800);
    common::BindRecordset(*grdFeatures, setup::LoadRisSettings());
    // The same headings on every backend (a server may fold the column names).
    const char* headings[] = {"SettingID", "SettingName", "SettingValue"};
    for (int c = 0; c < 3; ++c) grdFeatures->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    // A reload forgets the chosen setting and disables Save, so each later save needs a fresh row
    // click. lblCaption and txtSet are not cleared here.
    featureID_.clear();
    cmdSaveFeature->setEnabled(false);
}

// Save acts on the setting the user chose, never on whichever row is current.
void frmSetup::grdFeatures_Click() {
    // When common::OnDataRow rejects the click, featureID_, the caption and the value box keep
    // their previous contents.
    if (!common::OnDataRow(*grdFeatures)) return;
    const int row = grdFeatures->Row();
    // Columns 0, 1 and 2 hold the ID, name and value, matching the headings that LoadRisSettings
    // writes.
    featureID_ = grdFeatures->TextMatrix(row, 0);
    lblCaption->setText(grdFeatures->TextMatrix(row, 1));
    txtSet->setText(grdFeatures->TextMatrix(row, 2));
    cmdSaveFeature->setEnabled(true);
}

void frmSetup::cmdSaveFeature_Click() {
    // With no row chosen since the last load, the click does nothing and shows no message.
    if (featureID_.isEmpty()) return;
    // Setting 18 is the mail sender, so it gets the same check as the e-mail tab. The ID is
    // compared trimmed, so " 18" is checked too, and an empty value passes.
    if (featureID_.trimmed() == QLatin1String("18") && senderRefused(txtSet->text(), txtSet)) return;
    // The value is saved untrimmed. The reload that follows clears featureID_, so Save disables
    // itself until another row is clicked.
    SaveRisSetting(featureID_, txtSet->text());
    LoadRisSettings();
    txtSet->clear();
    lblCaption->clear();
}

// ---- Background picture -------------------------------------------------------------------

namespace {
// Throws, naming the path, when the path is empty or the file cannot be opened. Otherwise it
// returns the whole file, which may have zero bytes.
QByteArray readPicture(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Unable to read the picture file \"" + path + "\".").toStdString());
    return file.readAll();
}

// The picture of the file's bytes, checked before it is decoded.
QImage checkedPicture(const QString& path, const QByteArray& bytes) {
    // Any std::exception from DecodePicture is rethrown as a message that names the file, so the
    // user sees which file failed.
    try {
        return platform::DecodePicture(bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            ("The file " + path + " is not a picture that can be shown: " + e.what() + ".").toStdString());
    }
}
} // namespace

void frmSetup::cmdAddPicture_Click() {
    // The body runs under ui::guardAs with the window's title and a critical icon. readPicture and
    // checkedPicture report failure only by throwing.
    ui::guardAs(messageTitle(), ui::vbCritical, QStringLiteral("ERROR: "), {}, [this] {
        const std::optional<QString> chosen =
            editor::ShowOpen(this, {QString(), QStringLiteral("JPEG Files (*.jpg)|*.jpg;|"), QString()});
        // A cancelled or empty choice keeps the last path. With no path at all, an empty pixmap is
        // shown in the panel.
        if (chosen && !chosen->isEmpty()) picturePath_ = *chosen;
        QPixmap picture;
        if (!picturePath_.isEmpty())
            picture = QPixmap::fromImage(checkedPicture(picturePath_, readPicture(picturePath_)));
        imgPhoto->setPixmap(picture);
        // Centres the panel over the tab control. For example, a tab 700 wide with a panel 540
        // wide gives x = (700 - 540) / 2 = 80; a tab narrower than the panel gives a negative
        // offset.
        pctPreview->move((SSTab3->width() - pctPreview->width()) / 2, (SSTab3->height() - pctPreview->height()) / 2);
        pctPreview->show();
        // The panel is a child of SSTab3 like its pages, so raise puts it above them.
        pctPreview->raise();
    });
}

// Reads the file again instead of reusing the preview, so a file that changed since the preview is
// checked anew. Only the raw bytes and the current employee code are stored; the decoded image is
// discarded.
void frmSetup::SavePhoto() {
    // Only a picture every workstation can show is stored.
    const QByteArray bytes = readPicture(picturePath_);
    checkedPicture(picturePath_, bytes);
    StoreBackgroundPicture(bytes, session().currentEmployeeCode());
}

// ---- E-mail defaults and the cancellation shortcut ----------------------------------------

void frmSetup::cmdSMSEmailUpdate_Click() {
    // A changed sender becomes the setting results are mailed from, at once.
    // A sender the send would refuse stores nothing of the three.
    const QString sender = platform::Trim(txtSender->text());
    // An empty sender passes this check. If the stored sender is not empty, that empty value then
    // replaces setting 18.
    if (senderRefused(sender, txtSender)) return;
    // Only a changed, trimmed sender writes setting 18, updates the session and reloads the grid,
    // which also drops any chosen grid row.
    if (sender != printing::departmentSender()) {
        SaveRisSetting(QStringLiteral("18"), sender);
        session().RisSettings.Setting18 = sender;
        LoadRisSettings();
    }
    // The registry receives the untrimmed box text, while setting 18 received the trimmed one.
    writeOption(kEmailSender, txtSender->text());
    writeOption(kEmailSubject, txtDefaultSubject->text());
    writeOption(kEmailBody, txtDefaultMessage->toPlainText());
}

// The sender is checked as every send checks it (printing::IsSendableAddress).
bool frmSetup::senderRefused(const QString& sender, QLineEdit* box) {
    // A sender that is blank after trimming is never refused. Any other sender is refused when
    // printing::IsSendableAddress rejects it.
    if (platform::Trim(sender).isEmpty() || printing::IsSendableAddress(sender)) return false;
    ui::MsgBox(QStringLiteral("The sender must be one e-mail address, such as radiology@hospital.example, "
                              "without blanks, line breaks, commas or semicolons. Nothing was saved."),
               ui::vbExclamation, messageTitle());
    // Focusing and selecting the box lets the user retype the refused sender at once.
    box->setFocus();
    box->selectAll();
    return true;
}

// The warning offers only OK, so the cancellation window always opens after it; the cancellation
// itself happens in that window.
void frmSetup::cmdDeleteResult_Click() {
    ui::MsgBox(QStringLiteral("You are about to cancel doctor's reading!"), ui::vbInformation,
               QStringLiteral("ADMINISTRATOR RIGHT!"));
    ui::host().showModal(&results::frmRequestNumEntry::instance());
}

} // namespace setup
