/*
 * Combines a check box and a calendar date edit into one widget whose value is a date only while
 * the box is ticked. The toggled connection enables the date part whenever the box is ticked. Both
 * children send their focus-out events to eventFilter, which emits left only when focus moves
 * outside the pair.
 */
#include "NullableDateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>

namespace intake {

NullableDateEdit::NullableDateEdit(QWidget* parent) : QWidget(parent) {
    check_ = new QCheckBox(this);
    check_->setObjectName(QStringLiteral("check"));
    edit_ = new QDateEdit(this);
    edit_->setObjectName(QStringLiteral("date"));
    edit_->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit_->setCalendarPopup(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(check_);
    row->addWidget(edit_, 1);
    setFocusProxy(edit_);
    connect(check_, &QCheckBox::toggled, edit_, &QWidget::setEnabled);
    // The date part starts disabled, matching the unticked box.
    edit_->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(check_), static_cast<QWidget*>(edit_)}) w->installEventFilter(this);
}

std::optional<QDate> NullableDateEdit::value() const {
    return check_->isChecked() ? std::optional<QDate>(edit_->date()) : std::nullopt;
}

void NullableDateEdit::setValue(const std::optional<QDate>& date) {
    // The date is set before the box is ticked, so the date part is enabled already showing the
    // new date.
    if (date) edit_->setDate(*date);
    check_->setChecked(date.has_value());
}

// Only the date part changes, and the check box is left alone.
void NullableDateEdit::offer(const QDate& date) { edit_->setDate(date); }

bool NullableDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Moving between the box and the date stays inside the picker.
        QWidget* next = QApplication::focusWidget();
        // A null focus widget, such as when the application loses focus, also counts as leaving.
        // Focus moving to a child of the date edit does not.
        if (!next || (next != check_ && next != edit_ && !edit_->isAncestorOf(next))) emit left();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace intake
