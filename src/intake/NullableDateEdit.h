#pragma once
// A date picker that can also hold no date (a date picker with its check
// box): the box unticked means no date; the date part keeps the date it
// offers when the user ticks the box.
#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QDateEdit;

namespace intake {

class NullableDateEdit : public QWidget {
    Q_OBJECT

public:
    explicit NullableDateEdit(QWidget* parent = nullptr);

    // The date held; none while the box is unticked.
    std::optional<QDate> value() const;
    // Holds the date (ticks the box), or no date (unticks it; the offered date stays).
    void setValue(const std::optional<QDate>& date);
    // The date offered when the user ticks the box; the held value does not change.
    void offer(const QDate& date);
    QDateEdit* dateEdit() const { return edit_; }

signals:
    // The picker lost the focus (to a control outside it).
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* check_;
    QDateEdit* edit_;
};

} // namespace intake
