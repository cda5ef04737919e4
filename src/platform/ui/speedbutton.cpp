/*
 * Sets up the tool-bar SpeedButton's look, size and accessible names, all scaled from design
 * pixels, and strips mnemonic marks from captions for screen readers.
 */
#include "platform/ui/speedbutton.h"

#include "platform/ui/design.h"

namespace ui {

SpeedButton::SpeedButton(const QString &caption, const QString &hint, QSize designSize, QWidget *parent)
    : QToolButton(parent)
{
    setText(caption);
    setToolTip(hint);
    // A picture button without a caption is known by its hint.
    setAccessibleName(caption.isEmpty() ? hint : withoutMnemonic(caption));
    setAccessibleDescription(hint);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(designFont(8, QFont::Bold));
    // A disabled button keeps the style's grey caption.
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::ButtonText, navy());
    colours.setColor(QPalette::Inactive, QPalette::ButtonText, navy());
    setPalette(colours);
    // The fixed size comes from the design, so a layout never stretches the button.
    setFixedSize(fromDesign(designSize));
}

void SpeedButton::setPicture(Picture which, int designSide)
{
    setIcon(picture(which));
    setIconSize(fromDesign(QSize(designSide, designSide)));
}

QString withoutMnemonic(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A "&" skips to the next character, which is kept: "&Sair" gives "Sair", "&&" gives one
        // "&", and a lone "&" at the end stays because nothing follows it.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

} // namespace ui
