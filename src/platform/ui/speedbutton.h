#pragma once

#include "platform/ui/pictures.h"

#include <QToolButton>

namespace ui {

// A flat command button of the designs' tool bars: a caption in bold navy
// under its picture, if it has one, and the hint as its tool tip. Like the
// speed buttons it stands for, it never takes the focus from the control
// being edited. A "&" in the caption marks the Alt key that clicks it.
// Screen readers know it by its caption, or by its hint when it has none.
class SpeedButton : public QToolButton {
public:
    SpeedButton(const QString &caption, const QString &hint, QSize designSize, QWidget *parent = nullptr);

    // Shows the picture above the caption, at a side of `designSide` pixels.
    void setPicture(Picture which, int designSide);
};

// A caption as a person reads it: without its mnemonic marks ("&Sair" is
// "Sair", "&&" is "&").
QString withoutMnemonic(const QString &caption);

} // namespace ui
