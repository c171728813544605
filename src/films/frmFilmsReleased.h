#pragma once
// "Films Released": records when a request's films or result were handed
// over, by which technologist, to whom and what was released. The result
// window sets RequestNum and calls Show() (modal); nothing is read back.
// The date and time of a release whose receiver is recorded cannot be
// changed; Save stays disabled while the request is not found and refuses
// a release without a receiver.
#include "FilmForm.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace films {

class frmFilmsReleased : public FilmForm, public ui::SharedForm<frmFilmsReleased> {
    Q_OBJECT
    friend class ui::SharedForm<frmFilmsReleased>;

public:
    QString RequestNum;
    bool Valid = false;
    QString RadTech, Code, Location, Remarks;

    // Opens the window modally for the request of a section (section number
    // and keyword; empty: the session's current department's).
    static void Open(const QString& request, const QString& gtype = {}, const QString& deptForm = {});
    void Show();

private:
    frmFilmsReleased();
    void build() override;
    void loadRequest();
    void cmdSave_Click();
    void cmdClose_Click();

    QString gtype_, deptForm_;

    // Controls (tests find them by name).
    QLineEdit* txtReceivedBy = nullptr;
    QDateEdit* dtFilmsDate = nullptr;
    QTimeEdit* dtFilmsTime = nullptr;
    QCheckBox *chkFilmOnly = nullptr, *chkResultOnly = nullptr, *chkFilmResult = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
};

} // namespace films
