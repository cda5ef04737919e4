#pragma once

#include "platform/ui/events.h"

#include <QLineEdit>

namespace forms {

// A single-line box for one number with a fixed count of decimals. Only
// digits, one decimal separator, the minus key (which turns the sign over)
// and the clipboard and erase keys get through; refused keys beep. While the
// box has the focus it shows the plain number ("1234,5"); without it, the
// value formatted with thousands separators ("1.234,50"). Separators are
// those of the library's format settings. The number lives in the text:
// Value reads it, SetValue rewrites it. Screen readers know the box by its
// label (set as the label's buddy) or by the name its window gives it.
class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    double Value() const;
    void SetValue(double value);

    quint8 Decimals() const { return m_decimals; }
    // Rewrites the text with the new count of decimals.
    void SetDecimals(quint8 decimals);

    // Left, right (the default) or centred, for the edited and the painted text.
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);

    bool ShowSeparator() const { return m_showSeparator; }
    void SetShowSeparator(bool show);

    // The range the value must be in when the focus leaves, both ends
    // included; both 0 means any value.
    double MinValue = 0;
    double MaxValue = 0;

    // Raised when the focus would leave with the value out of range; without
    // a handler the box beeps. Either way the focus stays.
    ui::NotifyEvent OnOutOfRange;
    ui::NotifyEvent OnEnter;
    // Not raised when the range check keeps the focus.
    ui::NotifyEvent OnExit;
    ui::KeyEvent OnKeyDown;
    // Sees each character before the key filter and may change or cancel it.
    ui::KeyPressEvent OnKeyPress;

    // What the box shows while it does not have the focus.
    QString textWithoutFocus() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void KeyPress(QChar &Key);
    void refuseCharacter(QChar &Key) const;
    void toggleSign(QChar &Key);
    void placeDecimalSeparator(QChar &Key);
    void limitDecimals(QChar &Key);
    void typeCharacter(QChar Key);

    int caretPosition() const;
    bool wholeTextSelected() const;
    void selectAllWhenFocused();
    bool inRange() const;
    void keepFocus();
    QRect valueArea() const;
    bool fitsVisibleWidth(const QString &text) const;

    quint8 m_decimals = 2;
    Qt::Alignment m_alignment = Qt::AlignRight;
    bool m_showSeparator = true;
    // The focus came in and has not left yet, as the enter and exit events
    // see it; the window losing its activation does not count.
    bool m_entered = false;
    bool m_selectAllAfterClick = false;
};

} // namespace forms
