#pragma once
// Controls of the shell's windows placed in twips, as designed.
#include <platform/twips.h>

#include <QLabel>
#include <QString>
#include <QWidget>

namespace shellui {

inline void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(platform::px(left), platform::px(top), platform::px(width), platform::px(height));
}

inline QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                         int height) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    place(l, left, top, width, height);
    return l;
}

} // namespace shellui
