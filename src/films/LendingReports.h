#pragma once
// The two lending reports' dialogs: the user chooses the order of the lines
// ("Patient Name" first) and views the report template of the current
// department ("BorrowedFilms.rpt", "ReturnedFilms.rpt") in the report
// viewer. The dialog stays open for another order.
#include "FilmForm.h"

#include <QList>

class QPushButton;
class QRadioButton;

namespace films {

class LendingReportDialog : public FilmForm {
    Q_OBJECT
public:
    QList<QRadioButton*> optSort;
    QPushButton *cmdView = nullptr, *cmdClose = nullptr;

    // The sort code of the chosen option ("A" for the first), empty for none.
    QString SortCode() const;
    void cmdView_Click();

protected:
    LendingReportDialog(const QString& name, const QString& caption, const QString& title, const QString& file,
                        const QString& reportCaption, const QStringList& options, bool sortTwice);

private:
    void build() override;
    QString title_, file_, reportCaption_;
    QStringList options_;
    bool sortTwice_;
};

class frmBorrowReport : public LendingReportDialog, public ui::SharedForm<frmBorrowReport> {
    Q_OBJECT
    friend class ui::SharedForm<frmBorrowReport>;

public:
    static void Show();

private:
    frmBorrowReport();
};

class frmReturnReport : public LendingReportDialog, public ui::SharedForm<frmReturnReport> {
    Q_OBJECT
    friend class ui::SharedForm<frmReturnReport>;

public:
    static void Show();

private:
    frmReturnReport();
};

} // namespace films
