/*
 * Builds the designs' tool bar and the strip around it. ToolBar lines its items up in a horizontal
 * layout that ends in a stretch, so every addition lands before the stretch and the items stay
 * packed to the left; Divider paints the etched line between groups. ToolBarStrip places its three
 * parts by hand in resizeEvent from design heights rather than through a layout.
 */
#include "platform/ui/toolbar.h"

#include "platform/ui/design.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui {
namespace {

constexpr int kStripHeight = 37;
constexpr int kTopMarginHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBottomLineHeight = 3;
constexpr int kDividerHeight = 22;

class Divider : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A dark line and a light line side by side form the etch: width 8 gives middle 3, with
        // the lines at x 3 and 4.
        const int middle = width() / 2 - 1;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(middle, 0, middle, height() - 1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(middle + 1, 0, middle + 1, height() - 1);
    }
};

} // namespace

ToolBar::ToolBar(QWidget *parent)
    : Panel(Qt::white, parent)
    , m_items(new QHBoxLayout(this))
{
    setAccessibleName(QStringLiteral("Comandos"));
    m_items->setContentsMargins(0, 0, 0, 0);
    m_items->setSpacing(0);
    // This stretch must stay the last item; addItem relies on it.
    m_items->addStretch();
}

void ToolBar::addItem(QWidget *item)
{
    // count() - 1 is the stretch's index, so inserting there appends the item just before it.
    m_items->insertWidget(m_items->count() - 1, item, 0, Qt::AlignVCenter);
}

QWidget *ToolBar::addSeparator(int designWidth)
{
    auto *gap = new QWidget(this);
    gap->setAccessibleName(QStringLiteral("Separador"));
    gap->setFixedWidth(fromDesign(designWidth));
    addItem(gap);
    return gap;
}

QWidget *ToolBar::addDivider(int designWidth)
{
    auto *divider = new Divider(this);
    divider->setAccessibleName(QStringLiteral("Divisória"));
    divider->setFixedSize(fromDesign(designWidth), fromDesign(kDividerHeight));
    addItem(divider);
    return divider;
}

ToolBarStrip::ToolBarStrip(QWidget *parent)
    : Panel(Qt::white, parent)
    , m_topMargin(new Panel(Qt::white, this))
    , m_toolBar(new ToolBar(this))
    , m_bottomLine(new Bevel(this))
{
    setAccessibleName(QStringLiteral("Barra de ferramentas"));
    m_topMargin->setAccessibleName(QStringLiteral("Margem da barra de ferramentas"));
    // The strip's height is fixed; only its width follows the window, and resizeEvent places the
    // parts.
    setFixedHeight(fromDesign(kStripHeight));
    m_toolBar->setFixedHeight(fromDesign(kToolBarHeight));
}

// The parts keep the designs' places: the margin and the tool bar from the
// top, the line on the bottom edge.
void ToolBarStrip::resizeEvent(QResizeEvent *event)
{
    Panel::resizeEvent(event);
    const int lineHeight = fromDesign(kBottomLineHeight);
    m_topMargin->setGeometry(0, 0, width(), fromDesign(kTopMarginHeight));
    m_toolBar->setGeometry(0, fromDesign(kTopMarginHeight), width(), fromDesign(kToolBarHeight));
    // The line is anchored to the bottom edge rather than placed below the tool bar.
    m_bottomLine->setGeometry(0, height() - lineHeight, width(), lineHeight);
}

} // namespace ui
