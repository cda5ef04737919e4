#include "forms/NumEdit.h"

#include "platform/sys/convert.h"
#include "platform/sys/formatfloat.h"
#include "platform/sys/formatsettings.h"
#include "platform/ui/beep.h"
#include "platform/ui/guarded.h"
#include "platform/ui/typedcharacter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <utility>

namespace forms {
namespace {

// QLineEdit keeps these margins between its frame and its text; the painted
// value keeps them too, so it does not jump when the focus comes and goes.
constexpr int kHorizontalTextMargin = 2;
constexpr int kVerticalTextMargin = 1;

const sys::FormatSettings &formatSettings()
{
    return sys::libraryFormatSettings();
}

QChar decimalSeparator()
{
    return formatSettings().decimalSeparator;
}

QString decimalsPattern(int decimals)
{
    return decimals > 0 ? QLatin1Char('.') + QString(decimals, QLatin1Char('0')) : QString();
}

// Digits, the separator and exactly `decimals` decimals.
QString fixedText(double value, int decimals)
{
    return sys::formatFloat(QStringLiteral("0") + decimalsPattern(decimals), value, formatSettings());
}

// The same with thousands separators.
QString numberText(double value, int decimals)
{
    return sys::formatFloat(QStringLiteral("#,0") + decimalsPattern(decimals), value, formatSettings());
}

// The number a text holds, whatever else it holds: its digits and its first
// decimal separator, negative when the text starts with a minus.
double numberInText(const QString &text)
{
    const QChar separator = decimalSeparator();
    QString digits = QStringLiteral("0");
    for (const QChar character : text) {
        const bool digit = character >= u'0' && character <= u'9';
        if (digit || (character == separator && !digits.contains(separator)))
            digits += character;
    }
    const double number = sys::strToFloat(digits, formatSettings());
    return digits != u"0" && text.startsWith(u'-') ? -number : number;
}

// The characters the filter lets through at all; none is above code 63.
bool isNumberKey(QChar key)
{
    switch (key.unicode()) {
    case ui::kCtrlC:
    case ui::kBackspace:
    case ui::kCtrlV:
    case ui::kCtrlX:
    case u',':
    case u'-':
    case u'.':
        return true;
    default:
        return key >= u'0' && key <= u'9';
    }
}

// The box scrolls no text: it takes no more characters than it can show.
class VisibleWidthLimit : public QValidator {
public:
    VisibleWidthLimit(std::function<bool(const QString &)> fits, QObject *parent)
        : QValidator(parent)
        , m_fits(std::move(fits))
    {
    }

    State validate(QString &input, int & /*position*/) const override { return m_fits(input) ? Acceptable : Invalid; }

private:
    std::function<bool(const QString &)> m_fits;
};

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Every character comes through the key filter: no input method or
    // dropped text goes around it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setValidator(new VisibleWidthLimit([this](const QString &text) { return fitsVisibleWidth(text); }, this));
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    SetValue(0);
}

double TNumEdit::Value() const
{
    return numberInText(text());
}

void TNumEdit::SetValue(double value)
{
    setText(fixedText(value, m_decimals));
    selectAllWhenFocused();
    update();
}

void TNumEdit::SetDecimals(quint8 decimals)
{
    m_decimals = decimals;
    SetValue(Value());
}

void TNumEdit::SetAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(alignment | Qt::AlignVCenter);
    selectAllWhenFocused();
}

void TNumEdit::SetShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

QString TNumEdit::textWithoutFocus() const
{
    return m_showSeparator ? numberText(Value(), m_decimals) : fixedText(Value(), m_decimals);
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    if (OnKeyDown && !ui::guarded(window(), [&] { OnKeyDown(this, key, event->modifiers()); }))
        return event->accept();
    if (key == 0)
        return event->accept();
    QChar typed = ui::typedCharacter(*event);
    if (typed.isNull() || isReadOnly())
        return QLineEdit::keyPressEvent(event);
    event->accept();
    if (OnKeyPress && !ui::guarded(window(), [&] { OnKeyPress(this, typed); }))
        return;
    KeyPress(typed);
    if (!typed.isNull())
        typeCharacter(typed);
}

// The key filter; each step may cancel the key by setting it to null.
void TNumEdit::KeyPress(QChar &Key)
{
    if (!Key.isNull())
        refuseCharacter(Key);
    if (Key == u'-')
        toggleSign(Key);
    if (!Key.isNull() && Key == decimalSeparator())
        placeDecimalSeparator(Key);
    // Room is made for characters typed into the text only: copying,
    // cutting, pasting and erasing must not lose a decimal.
    if (!Key.isNull() && Key.isPrint())
        limitDecimals(Key);
}

// Both "." and "," stand for the decimal separator. Nothing can be typed in
// front of a minus sign, and no separator goes into a whole number.
void TNumEdit::refuseCharacter(QChar &Key) const
{
    if (Key == u'.' || Key == u',')
        Key = decimalSeparator();
    const bool beforeMinus = Value() < 0 && caretPosition() == 0 && !hasSelectedText() && Key != u'-';
    const bool separatorInWholeNumber = Key == decimalSeparator() && m_decimals == 0;
    if (isNumberKey(Key) && !beforeMinus && !separatorInWholeNumber)
        return;
    ui::beep();
    Key = QChar();
}

// The minus key turns the sign over where the caret is; over the whole text
// it is typed, replacing it.
void TNumEdit::toggleSign(QChar &Key)
{
    if (wholeTextSelected())
        return;
    const int caret = caretPosition();
    const qsizetype lengthBefore = text().length();
    const double value = Value();
    if (value > 0)
        setText(u'-' + text());
    else if (value < 0)
        setText(text().mid(1));
    setCursorPosition(std::max(0, caret + int(text().length() - lengthBefore)));
    Key = QChar();
}

// A second separator only moves the caret past the first one. A new one
// leaves at most Decimals characters after it.
void TNumEdit::placeDecimalSeparator(QChar &Key)
{
    if (wholeTextSelected())
        return;
    if (const qsizetype separator = text().indexOf(decimalSeparator()); separator >= 0) {
        setCursorPosition(int(separator) + 1);
        Key = QChar();
        return;
    }
    const int caret = caretPosition();
    if (caret + m_decimals < text().length()) {
        setText(text().left(caret + m_decimals));
        setCursorPosition(caret);
    }
}

// In a full decimal part a typed character takes the place of the last one;
// at its end there is no place left.
void TNumEdit::limitDecimals(QChar &Key)
{
    const qsizetype afterSeparator = text().indexOf(decimalSeparator()) + 1;
    const int caret = caretPosition();
    const bool decimalsFull = afterSeparator > 0 && text().length() - afterSeparator >= m_decimals;
    if (!decimalsFull || caret < afterSeparator || hasSelectedText())
        return;
    if (caret < text().length()) {
        setText(text().chopped(1));
        setCursorPosition(caret);
        return;
    }
    ui::beep();
    Key = QChar();
}

void TNumEdit::typeCharacter(QChar Key)
{
    switch (Key.unicode()) {
    case ui::kCtrlC:
        return copy();
    case ui::kCtrlV:
        return paste();
    case ui::kCtrlX:
        return cut();
    case ui::kBackspace:
        return backspace();
    default:
        return insert(QString(Key));
    }
}

// Entering shows the plain number with every decimal, all of it selected, so
// that typing replaces it. The focus coming back to a box the person never
// left (the window activated again) is no new entry; the first focus of a
// window that opens is.
void TNumEdit::focusInEvent(QFocusEvent *event)
{
    if (m_entered)
        return QLineEdit::focusInEvent(event);
    m_entered = true;
    setText(fixedText(Value(), m_decimals));
    QLineEdit::focusInEvent(event);
    if (OnEnter)
        ui::guarded(window(), [this] { OnEnter(this); });
    selectAll();
    m_selectAllAfterClick = event->reason() == Qt::MouseFocusReason;
}

// Leaving needs the value in range; otherwise the focus stays. A focus
// change the box never entered (the focus taken back from another
// control) is no exit of its own.
void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    if (!m_entered || !ui::leavesTheControl(*event))
        return QLineEdit::focusOutEvent(event);
    if (!inRange() && isEnabled() && isVisible())
        return keepFocus();
    m_entered = false;
    QLineEdit::focusOutEvent(event);
    update();
    if (OnExit)
        ui::guarded(window(), [this] { OnExit(this); });
}

void TNumEdit::keepFocus()
{
    if (OnOutOfRange)
        ui::guarded(window(), [this] { OnOutOfRange(this); });
    else
        ui::beep();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

// The click that brings the focus in selects the whole text, wherever it
// lands; later clicks place the caret as usual.
void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (std::exchange(m_selectAllAfterClick, false) && event->button() == Qt::LeftButton)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus())
        return QLineEdit::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = valueArea();
    painter.setClipRect(area);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(m_alignment | Qt::AlignVCenter), textWithoutFocus());
}

int TNumEdit::caretPosition() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

// Also true of an empty text.
bool TNumEdit::wholeTextSelected() const
{
    return selectedText().length() == text().length();
}

void TNumEdit::selectAllWhenFocused()
{
    if (hasFocus())
        selectAll();
}

bool TNumEdit::inRange() const
{
    if (MinValue == 0 && MaxValue == 0)
        return true;
    const double value = Value();
    return MinValue <= value && value <= MaxValue;
}

QRect TNumEdit::valueArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(kHorizontalTextMargin, kVerticalTextMargin, -kHorizontalTextMargin, -kVerticalTextMargin);
}

bool TNumEdit::fitsVisibleWidth(const QString &text) const
{
    return fontMetrics().horizontalAdvance(text) <= valueArea().width();
}

} // namespace forms
