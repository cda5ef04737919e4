#pragma once

#include <QCache>
#include <QListView>
#include <QPixmap>

namespace report {

class PageCache;
class PageListModel;

// The pages as small pictures down the side of the viewer. A thumbnail is
// drawn the first time it scrolls into view, so a long report costs only the
// thumbnails a person looks at. Clicking one, or moving to it with the keys,
// asks for its page.
class ThumbnailList : public QListView {
    Q_OBJECT

public:
    explicit ThumbnailList(QWidget *parent = nullptr);
    ~ThumbnailList() override;

    // The pages to list, none at first; the cache must outlive the list or
    // be replaced first.
    void setPages(const PageCache *pages);
    void pageAdded(int index);
    // Marks the page shown in the viewer.
    void showCurrent(int index);

    // The thumbnail of the page at that index, drawn now if it has not been.
    const QPixmap &thumbnail(int index);
    bool drawn(int index) const { return m_thumbnails.contains(index); }
    QSize thumbnailSize() const;

signals:
    void pageChosen(int index);

private:
    const PageCache *m_pages = nullptr;
    PageListModel *m_model;
    QCache<int, QPixmap> m_thumbnails;
    // The current row is moving to the viewer's page, which needs no asking.
    bool m_followingViewer = false;
};

} // namespace report
