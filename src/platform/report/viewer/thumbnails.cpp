/*
 * Shows a list of page thumbnails beside the viewer and keeps it in step with a page cache as the
 * cache grows. PageListModel only counts rows, ThumbnailDelegate sizes and paints each row, and
 * ThumbnailList draws thumbnails on demand into a bounded cache keyed by page index. A row the
 * user makes current is reported through pageChosen, while showCurrent moves the selection to
 * follow the viewer without reporting it back.
 */
#include "platform/report/viewer/thumbnails.h"

#include "platform/report/devices/pagecache.h"
#include "platform/report/devices/pagepainter.h"
#include "platform/report/units.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <memory>

namespace report {

// The pages as rows, named "Página N" for screen readers and the keys. Rows
// are counted here, not read from the cache, so that views learn of a page
// between beginInsertRows and endInsertRows.
class PageListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void reset(int count)
    {
        // A full reset makes views ask again for every row's size, which changes with the first
        // page.
        beginResetModel();
        m_count = count;
        endResetModel();
    }

    void append()
    {
        // Row m_count is the new last row. The count rises between the begin and end calls, so
        // views see the new row only once it is announced.
        beginInsertRows({}, m_count, m_count);
        ++m_count;
        endInsertRows();
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_count; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Both roles give the one-based page number, so row 0 reads "Página 1".
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QStringLiteral("Página %1").arg(index.row() + 1);
        return {};
    }

private:
    int m_count = 0;
};

namespace {

// Thumbnails are this wide; their height follows the first page's paper.
constexpr int kThumbnailWidth = 96;
constexpr int kMargin = 6;
// Enough for the thumbnails of a few screens; the others are drawn again
// when they come back into view.
constexpr int kKeptThumbnails = 200;

// Draws a row as its thumbnail with the page number under it.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    explicit ThumbnailDelegate(ThumbnailList &list)
        : QStyledItemDelegate(&list)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex & /*index*/) const override
    {
        const QSize thumbnail = m_list.thumbnailSize();
        // With a portrait A4 first page the thumbnail is 96×136. With a 16-pixel font each row is
        // then 108×170: margins above the thumbnail, between it and the caption, and below.
        return { thumbnail.width() + 2 * kMargin, thumbnail.height() + option.fontMetrics.height() + 3 * kMargin };
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QPalette &colours = option.palette;
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, colours.color(QPalette::Highlight));
        const QPixmap &thumbnail = m_list.thumbnail(index.row());
        const QSize size = thumbnail.deviceIndependentSize().toSize();
        // The thumbnail is centred across the row in device-independent pixels, whatever its
        // device pixel ratio.
        const QPoint corner(option.rect.center().x() - size.width() / 2, option.rect.top() + kMargin);
        painter->drawPixmap(corner, thumbnail);
        painter->setPen(colours.color(QPalette::Shadow));
        painter->drawRect(QRect(corner, size).adjusted(-1, -1, 0, 0));
        const QRect caption(option.rect.left(), corner.y() + size.height() + kMargin / 2, option.rect.width(),
            option.fontMetrics.height());
        // The number takes the highlighted text colour on a selected row so it stays readable on
        // the highlight.
        painter->setPen(
            colours.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::WindowText));
        painter->drawText(caption, Qt::AlignCenter, QString::number(index.row() + 1));
    }

private:
    ThumbnailList &m_list;
};

} // namespace

ThumbnailList::ThumbnailList(QWidget *parent)
    : QListView(parent)
    , m_model(new PageListModel(this))
    , m_thumbnails(kKeptThumbnails)
{
    setAccessibleName(QStringLiteral("Miniaturas"));
    setModel(m_model);
    setItemDelegate(new ThumbnailDelegate(*this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackgroundRole(QPalette::Dark);
    // The width fits the thumbnail, its margins, the frame and the scroll bar that is always
    // shown, so rows never need a horizontal bar.
    setFixedWidth(kThumbnailWidth + 2 * kMargin + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
    // m_followingViewer tells the user's choice apart from showCurrent's, so the viewer is not
    // told of a page it already shows.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (!m_followingViewer)
            emit pageChosen(current.row());
    });
}

ThumbnailList::~ThumbnailList() = default;

void ThumbnailList::setPages(const PageCache *pages)
{
    m_pages = pages;
    // Thumbnails are keyed by index, so those drawn from the old cache must go.
    m_thumbnails.clear();
    m_model->reset(pages != nullptr ? pages->pageCount() : 0);
}

// The rows take their size from the first page, so the list is laid out
// anew when it comes.
void ThumbnailList::pageAdded(int index)
{
    if (index == 0)
        m_model->reset(1);
    else
        m_model->append();
}

void ThumbnailList::showCurrent(int index)
{
    // The rollback lowers the flag once the selection has moved, so later choices by the user are
    // reported again.
    const QScopedValueRollback<bool> following(m_followingViewer, true);
    setCurrentIndex(m_model->index(index));
}

QSize ThumbnailList::thumbnailSize() const
{
    // With no pages yet the rows are sized for a square thumbnail.
    if (m_pages == nullptr || m_pages->pageCount() == 0)
        return { kThumbnailWidth, kThumbnailWidth };
    const QSizeF paper = m_pages->page(0).paper;
    // The height follows the first page only; a page of another paper size is drawn to its own
    // proportions inside that row.
    return { kThumbnailWidth, qRound(kThumbnailWidth * paper.height() / paper.width()) };
}

const QPixmap &ThumbnailList::thumbnail(int index)
{
    if (QPixmap *kept = m_thumbnails.object(index))
        return *kept;
    const Page &page = m_pages->page(index);
    // The scale makes the page kThumbnailWidth pixels wide. For A4 it is 96/210 ≈ 0.457 pixels per
    // millimetre, which paintPage gets as about 11.6 dots per inch.
    const double scale = kThumbnailWidth / page.paper.width();
    const qreal ratio = devicePixelRatio();
    auto drawn = std::make_unique<QPixmap>((page.paper * scale).toSize() * ratio);
    drawn->setDevicePixelRatio(ratio);
    drawn->fill(palette().color(QPalette::Base));
    QPainter painter(drawn.get());
    paintPage(painter, page, scale * kMillimetresPerInch);
    // The painter is ended before the pixmap is handed to the cache.
    painter.end();
    // From here the cache owns the pixmap, and it may drop older thumbnails once it holds
    // kKeptThumbnails.
    m_thumbnails.insert(index, drawn.release());
    return *m_thumbnails.object(index);
}

} // namespace report
