#pragma once
// The title band of the request-intake windows: the band "Shape2" (a
// vertical layout, filled by the colour scheme) with the bold title
// "Label6" centred in it, added to the window's layout.
#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QWidget;

namespace intake {

struct TitleBand {
    QFrame* band;
    QLabel* title;
};

TitleBand AddTitleBand(QWidget* window, QBoxLayout* layout, const QString& title);

} // namespace intake
