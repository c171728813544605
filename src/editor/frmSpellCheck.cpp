/*
 * Gives the window its own rich text box and drives a SpellChecker over it, with four hooks that
 * keep the display in step with the scan. The start hook shows the checking panel and disables the
 * button. Each look-up first clears and then sets the Found or Not Found label. The end hook swaps
 * the panel for the done message and closes the window. The checker is also handed the window's
 * Stop box and word field.
 */
#include "frmSpellCheck.h"

#include "SpellChecker.h"
#include "frmSpellCheckOptions.h"

#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace editor {

frmSpellCheck::frmSpellCheck() : Form(QStringLiteral("frmSpellCheck"), QStringLiteral("QUORRA Spell Check")) {}

void frmSpellCheck::build() {
    txtText = ui::make<richtext::RichTextBox>(this, QStringLiteral("txtText"));
    cmdCheckSpelling =
        ui::make<QPushButton>(this, QStringLiteral("cmdCheckSpelling"), QStringLiteral("Check Spelling"));
    cmdOptions = ui::make<QPushButton>(this, QStringLiteral("cmdOptions"), QStringLiteral("Options"));

    fraChecking = ui::make<QFrame>(this, QStringLiteral("fraChecking"));
    fraChecking->setFrameShape(QFrame::StyledPanel);
    txtCheckWord = ui::make<QLineEdit>(fraChecking, QStringLiteral("txtCheckWord"));
    txtCheckWord->setReadOnly(true);
    lblFound = ui::make<QLabel>(fraChecking, QStringLiteral("lblFound"));
    chkStop = ui::make<QCheckBox>(fraChecking, QStringLiteral("chkStop"), QStringLiteral("Stop"));
    auto* checking = new QHBoxLayout(fraChecking);
    checking->addWidget(
        ui::make<QLabel>(fraChecking, QStringLiteral("lblCheckingWord"), QStringLiteral("Checking Word:")));
    checking->addWidget(txtCheckWord, 1);
    checking->addWidget(lblFound);
    checking->addWidget(chkStop);
    fraChecking->hide();

    fraDone = ui::make<QFrame>(this, QStringLiteral("fraDone"));
    (new QHBoxLayout(fraDone))
        ->addWidget(ui::make<QLabel>(fraDone, QStringLiteral("lblDone"), QStringLiteral("Spell Check done.")));
    fraDone->hide();

    // The window's second timer has no action; nothing starts either timer.
    tmrDone = new QTimer(this);
    tmrDone->setObjectName(QStringLiteral("tmrDone"));
    tmrDone->setInterval(1000);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCheckSpelling);
    buttons->addWidget(cmdOptions);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtText, 1);
    layout->addWidget(fraChecking);
    layout->addWidget(fraDone);
    layout->addLayout(buttons);
    resize(560, 380);

    // Created only after every widget it is given exists, and its hooks are set before any click
    // can run a scan.
    spell_ = new SpellChecker(txtText, chkStop, txtCheckWord);
    spell_->onStart = [this] { scanStarted(); };
    // Cleared before each look-up, so the previous word's result never sits beside the next word.
    spell_->beforeLookUp = [this] { lblFound->clear(); };
    spell_->afterLookUp = [this](bool known) {
        lblFound->setText(known ? QStringLiteral("Found") : QStringLiteral("Not Found"));
    };
    spell_->onEnd = [this] { scanEnded(); };
    onClick(cmdCheckSpelling, [this] { CheckSpelling(); });
    onClick(cmdOptions, [] { ui::host().showModeless(&frmSpellCheckOptions::instance()); });
}

// Uses the checker created in build, so build must have run first.
void frmSpellCheck::CheckSpelling() { spell_->CheckSpelling(); }

void frmSpellCheck::scanStarted() {
    fraChecking->show();
    // Disabled for the length of the scan; scanEnded turns it back on.
    cmdCheckSpelling->setEnabled(false);
}

// The scan has ended (text used up, stopped or failed): the window says so
// and closes itself once the action that ran the scan has returned.
void frmSpellCheck::scanEnded() {
    fraChecking->hide();
    fraDone->show();
    cmdCheckSpelling->setEnabled(true);
    QTimer::singleShot(0, this, [this] { unloadForm(); });
}

} // namespace editor
