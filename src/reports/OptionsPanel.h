#pragma once
// The options panel of a report dialog (the per-user report's user types,
// the daily summary's account types): a panel that OK shows and its close
// mark hides. Shown, it stands below every other control of the dialog's
// client area, the dialog growing to hold it, so that it covers none of
// them; hidden, the dialog takes its own height back.
class QWidget;

namespace reports {

void ShowOptionsPanel(QWidget& dialog, QWidget& panel);
void HideOptionsPanel(QWidget& dialog, QWidget& panel);

} // namespace reports
