#pragma once
// The colour-scheme editor: three swatches (form, band and other colour)
// that the user picks through the colour dialog; "&Apply " writes them to
// the registry (application "QuorraColor", section "FormColor") and closes.
// Other windows never show it; the main window's "Color Scheme" menu entry
// shows it modally.
#include <common/Form.h>

class QGroupBox;
class QLabel;
class QPushButton;

class frmColorScheme : public common::Form, public ui::SharedForm<frmColorScheme> {
    Q_OBJECT
    friend class ui::SharedForm<frmColorScheme>;

public:
    // The colour of the swatch of "BackColor", "BandColor" or "OtherColor" (any other key).
    qint32 SwatchColor(const QString& key) const;

    void cmdApply_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The colour number a swatch holds (system colours negative).
    static qint32 SwatchColor(const QLabel* swatch);
    static void setSwatchColor(QLabel* swatch, qint32 value);
    // A click on a swatch: the colour dialog, then the swatch and its preview.
    void Swatch_Click(QLabel* swatch);

    frmColorScheme();
    void build() override;
    void Form_Load() override;

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel *lblBackColor = nullptr, *lblBandColor = nullptr, *lblOther = nullptr;
    QPushButton *cmdApply = nullptr, *cmdClose = nullptr;
    qint32 dialogColor_ = 0; // the colour last picked while the editor stays loaded
};
