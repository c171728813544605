/*
 * Reads word lists from text files and feeds them to the dictionary queries, showing progress and
 * honouring a Stop box. ReadWordList turns a file into trimmed lines. Both dictionary handlers
 * clear Stop and pass the list with a callback. The callback updates the status every 1000 words,
 * pumps events so Stop clicks and the label get through, and returns the Stop state to end the
 * run. Each handler then clears Stop again. The settings panel stays hidden from load until the
 * admin check passes, and the file label starts on wlupdate.txt.
 */
#include "frmSpellCheckOptions.h"

#include "CommonDialog.h"
#include "EditorQueries.h"

#include <platform/os.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsCurrentUser.h>

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace editor {

QStringList ReadWordList(const QString& path) {
    QFile f(path);
    // A missing file and one that exists but cannot be opened give different messages; either way
    // the caller gets no list.
    if (!f.exists()) throw std::runtime_error(QStringLiteral("File not found: %1").arg(path).toStdString());
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Path/File access error: %1").arg(path).toStdString());
    const QByteArray bytes = f.readAll();
    // UTF-8 when the file is valid UTF-8, else the workstation's Windows code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The whole file is decoded once as UTF-8; a single invalid sequence anywhere switches the
    // whole file to the fallback, so no file mixes the two decodings.
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QStringDecoder(QStringDecoder::Latin1).decode(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline would leave an empty last entry; only that one is dropped, and blank lines
    // inside the file stay as empty entries.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Trimming also removes a carriage return, so "don't" followed by a carriage return becomes
    // "dont".
    for (QString& l : lines) l = l.trimmed().remove(QLatin1Char('\''));
    return lines;
}

frmSpellCheckOptions::frmSpellCheckOptions()
    : Form(QStringLiteral("frmSpellCheckOptions"), QStringLiteral("Spell Check Options")) {}

void frmSpellCheckOptions::build() {
    cmdAdmin = ui::make<QPushButton>(this, QStringLiteral("cmdAdmin"), QStringLiteral("Admin Settings"));
    fraOptions = ui::make<QFrame>(this, QStringLiteral("fraOptions"));
    fraOptions->setFrameShape(QFrame::StyledPanel);
    cmdCreateDictionary = ui::make<QPushButton>(fraOptions, QStringLiteral("cmdCreateDictionary"),
                                                QStringLiteral("Re-Create Dictionary"));
    chkStop = ui::make<QCheckBox>(fraOptions, QStringLiteral("chkStop"), QStringLiteral("Stop"));
    cmdSelectFile =
        ui::make<QPushButton>(fraOptions, QStringLiteral("cmdSelectFile"), QStringLiteral("Select File..."));
    cmdUpdateDictionary =
        ui::make<QPushButton>(fraOptions, QStringLiteral("cmdUpdateDictionary"), QStringLiteral("Update Dictionary"));
    lblFile = ui::make<QLabel>(fraOptions, QStringLiteral("lblFile"));
    lblFile->setWordWrap(true);
    lblStatus = ui::make<QLabel>(fraOptions, QStringLiteral("lblStatus"));
    auto* g = new QGridLayout(fraOptions);
    g->addWidget(cmdCreateDictionary, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("wl.txt"), fraOptions), 0, 1);
    g->addWidget(chkStop, 0, 2);
    g->addWidget(cmdSelectFile, 1, 0);
    g->addWidget(lblFile, 1, 1, 1, 2);
    g->addWidget(cmdUpdateDictionary, 2, 0);
    g->addWidget(lblStatus, 3, 0, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdAdmin, 0, Qt::AlignLeft);
    layout->addWidget(fraOptions);
    setMinimumWidth(480);
    onClick(cmdAdmin, [this] { cmdAdmin_Click(); });
    onClick(cmdSelectFile, [this] { cmdSelectFile_Click(); });
    onClick(cmdCreateDictionary, [this] { cmdCreateDictionary_Click(); });
    onClick(cmdUpdateDictionary, [this] { cmdUpdateDictionary_Click(); });
}

void frmSpellCheckOptions::Form_Load() {
    lblFile->setText(platform::os::programFolder() + QStringLiteral("/dictionaries/wlupdate.txt"));
    // The panel stays hidden until cmdAdmin_Click passes its check.
    fraOptions->hide();
}

void frmSpellCheckOptions::setFile(const QString& path) { lblFile->setText(path); }

void frmSpellCheckOptions::cmdAdmin_Click() {
    const Session& s = session();
    // With no current user the panel stays hidden.
    if (s.CurrentUser && s.CurrentUser->CheckUserSettings()) fraOptions->show();
}

void frmSpellCheckOptions::cmdSelectFile_Click() {
    FileDialogRequest ask;
    ask.title = QStringLiteral("Select File");
    // A cancelled dialog leaves the chosen file as it was.
    if (const std::optional<QString> path = ShowOpen(this, ask)) lblFile->setText(*path);
}

void frmSpellCheckOptions::cmdCreateDictionary_Click() {
    // Cleared first so that a Stop left over from an earlier run does not end this one at its
    // first word.
    chkStop->setChecked(false);
    const QStringList words = ReadWordList(platform::os::programFolder() + QStringLiteral("/dictionaries/wl.txt"));
    const int added = RecreateDictionary(words, [this](int done, int) {
        // The zeroth call is skipped; at 3000 words the status reads "Added...3000 words.". Events
        // are pumped only here, so a Stop click made between multiples of 1000 takes effect after
        // the next multiple.
        if (done && done % 1000 == 0) {
            lblStatus->setText(QStringLiteral("Added...") + QString::number(done) + QStringLiteral(" words."));
            ui::host().doEvents();
        }
        return chkStop->isChecked();
    });
    // A negative count is how the query reports a stopped run.
    lblStatus->setText(added < 0 ? QStringLiteral("Stopped: the dictionary was not changed.")
                                 : QStringLiteral("Database created! ") + QString::number(added) +
                                       QStringLiteral(" words were added."));
    chkStop->setChecked(false);
}

void frmSpellCheckOptions::cmdUpdateDictionary_Click() {
    chkStop->setChecked(false);
    ui::host().doEvents();
    const QStringList words = ReadWordList(lblFile->text());
    int exists = 0;
    UpdateDictionary(words, [this, &exists](int read, int added) {
        if (read && read % 1000 == 0) {
            // exists is refreshed only at each multiple of 1000: read 2000 with 150 added shows
            // exists 1850 and new 150.
            exists = read - added;
            lblStatus->setText(QStringLiteral("checking... exists:") + QString::number(exists) +
                               QStringLiteral(".  new:") + QString::number(added));
            ui::host().doEvents();
        }
        return chkStop->isChecked();
    });
    lblStatus->setText(QStringLiteral("Database Updated! "));
    chkStop->setChecked(false);
}

void frmSpellCheckOptions::reject() {
    // The dialog's own reject runs first, then the form is unloaded, so Escape and the close box
    // both unload it.
    QDialog::reject();
    unloadForm();
}

} // namespace editor
