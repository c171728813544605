/*
 * Edits the three colours of the colour scheme. Each swatch label keeps its colour number in a
 * dynamic property and shows it as its background. build sets the defaults, and Form_Load replaces
 * them with the stored values when the scheme is on. A click picks a colour and previews it on the
 * editor itself, and Apply saves all three and unloads.
 */
#include "frmColorScheme.h"

#include <common/modColorLookup.h>
#include <platform/colors.h>
#include <platform/controls.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QCloseEvent>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using platform::px;

namespace {
// The property name under which each swatch keeps its colour number. The number is kept as given,
// negative system colours included, rather than read back from the painted QColor.
constexpr const char* kOleColor = "OleColor";
} // namespace

// A label that was never given the property reads as 0.
qint32 frmColorScheme::SwatchColor(const QLabel* swatch) { return swatch->property(kOleColor).toInt(); }

void frmColorScheme::setSwatchColor(QLabel* swatch, qint32 value) {
    swatch->setProperty(kOleColor, value);
    // The number is stored and painted together, so the shown colour always matches the number
    // that Apply saves.
    ui::setBackColor(swatch, platform::OleColor(value));
}

qint32 frmColorScheme::SwatchColor(const QString& key) const {
    // Any key but the first two falls to the third swatch, so "OtherColor" and every unknown key
    // read lblOther.
    return SwatchColor(key == QLatin1String("BackColor")   ? lblBackColor
                       : key == QLatin1String("BandColor") ? lblBandColor
                                                           : lblOther);
}

frmColorScheme::frmColorScheme()
    : Form(QStringLiteral("frmColorScheme"), QStringLiteral("VIZIVEDUR: Color Selection")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmColorScheme::build() {
    // Sizes and positions are in twips, converted to pixels by px.
    setFixedSize(px(4200), px(3300));
    // The editor shows its own colours, never the scheme's.
    setScheme({}, {}, false);

    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral(" Color Scheme"), 0, 0, 4200, 375);
    ui::setBackColor(Label1, platform::OleColor(common::kDefaultBandColor));
    ui::setForeColor(Label1, Qt::white);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QString(), 120, 480, 3960, 1920);
    ui::make<QLabel>(Frame1, QStringLiteral("lblCaptionBack"), QStringLiteral("BackColor : "), 240, 360, 1200, 255);
    ui::make<QLabel>(Frame1, QStringLiteral("lblCaptionBand"), QStringLiteral("BandColor :"), 240, 840, 1200, 255);
    ui::make<QLabel>(Frame1, QStringLiteral("lblCaptionOther"), QStringLiteral("ForeColor : "), 240, 1320, 1200, 255);
    lblBackColor = ui::make<QLabel>(Frame1, QStringLiteral("lblBackColor"), QString(), 1560, 300, 2040, 375);
    lblBandColor = ui::make<QLabel>(Frame1, QStringLiteral("lblBandColor"), QString(), 1560, 780, 2040, 375);
    lblOther = ui::make<QLabel>(Frame1, QStringLiteral("lblOther"), QString(), 1560, 1260, 2040, 375);
    // The form filters the swatches' events itself; that is what makes a plain label clickable.
    for (QLabel* s : {lblBackColor, lblBandColor, lblOther}) {
        s->setFrameShape(QFrame::Box);
        s->setCursor(Qt::PointingHandCursor);
        s->installEventFilter(this);
    }
    // The swatches' definition colours: the defaults of the three keys.
    setSwatchColor(lblBackColor, common::kDefaultBackColor);
    setSwatchColor(lblBandColor, common::kDefaultBandColor);
    setSwatchColor(lblOther, common::kDefaultOtherColor);

    cmdApply =
        ui::make<QPushButton>(this, QStringLiteral("cmdApply"), QStringLiteral("&Apply "), 1200, 2640, 1335, 435);
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), 2640, 2640, 1335, 435);
    onClick(cmdApply, [this] { cmdApply_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmColorScheme::Form_Load() {
    if (!common::ColorSchemeOn()) return;
    // The swatch's current colour, the default set in build, goes along as ColorValue's second
    // argument.
    setSwatchColor(lblBackColor, common::ColorValue(QStringLiteral("BackColor"), SwatchColor(lblBackColor)));
    setSwatchColor(lblBandColor, common::ColorValue(QStringLiteral("BandColor"), SwatchColor(lblBandColor)));
    setSwatchColor(lblOther, common::ColorValue(QStringLiteral("OtherColor"), SwatchColor(lblOther)));
}

bool frmColorScheme::eventFilter(QObject* o, QEvent* e) {
    // Only a left-button release on one of the three swatches is taken. It is consumed there, and
    // every other event goes on to the dialog's own filter.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == lblBackColor || o == lblBandColor || o == lblOther) {
            // Runs through the form's action wrapper, so a failure while picking is reported
            // there.
            action([this, o] { Swatch_Click(static_cast<QLabel*>(o)); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmColorScheme::Swatch_Click(QLabel* swatch) {
    // CommonDialog1's colour dialog, starting from the colour last picked.
    QColorDialog dialog(platform::OleColor(dialogColor_), this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    if (ui::host().showModal(&dialog) != QDialog::Accepted) return; // cancel changes nothing
    const qint32 picked = platform::OleValue(dialog.currentColor());
    // Remembered for the next dialog, whichever swatch opens it.
    dialogColor_ = picked;
    setSwatchColor(swatch, picked);
    const QColor c = platform::OleColor(picked);
    // The preview: the back colour goes to the form, the band colour to the title label's
    // background, and the other colour to the title's text.
    if (swatch == lblBackColor) ui::setBackColor(this, c);
    else if (swatch == lblBandColor) ui::setBackColor(Label1, c);
    else ui::setForeColor(Label1, c);
}

void frmColorScheme::cmdApply_Click() {
    // Administrator confirmation is asked only when the department setup has a login ID. A refusal
    // saves nothing and leaves the editor open.
    if (session().DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    common::SaveColorValue(QStringLiteral("BackColor"), SwatchColor(lblBackColor));
    common::SaveColorValue(QStringLiteral("BandColor"), SwatchColor(lblBandColor));
    common::SaveColorValue(QStringLiteral("OtherColor"), SwatchColor(lblOther));
    Unload();
}

void frmColorScheme::cmdClose_Click() { Unload(); }

void frmColorScheme::closeEvent(QCloseEvent* e) {
    // Accepted, then unloaded, so the close box saves nothing, the same as Close.
    e->accept();
    Unload();
}
