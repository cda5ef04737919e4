#pragma once

#include "platform/report/device.h"

#include <QString>

#include <deque>
#include <functional>

namespace report {

// The screen's device: keeps every page as it is generated so that a preview
// can draw any of them while the rest are still coming. References to cached
// pages stay valid while pages are added; begin() starts a new generation and
// drops the pages of the previous one.
class PageCache : public Device {
public:
    void begin(const QString &documentName) override;
    void page(const Page &page) override;
    void end() override;

    int pageCount() const { return int(m_pages.size()); }
    // Raises std::out_of_range for an index outside [0, pageCount()).
    const Page &page(int index) const;
    bool complete() const { return m_complete; }
    const QString &documentName() const { return m_documentName; }
    // What the preview shows about the generation, in Portuguese.
    const QString &statusText() const { return m_statusText; }

    // Called with the index of each page added.
    void setPageAddedHandler(std::function<void(int index)> handler) { m_pageAdded = std::move(handler); }
    void setStatusChangedHandler(std::function<void(const QString &status)> handler)
    {
        m_statusChanged = std::move(handler);
    }

private:
    void setStatus(const QString &status);

    std::deque<Page> m_pages;
    QString m_documentName;
    QString m_statusText;
    bool m_complete = false;
    std::function<void(int)> m_pageAdded;
    std::function<void(const QString &)> m_statusChanged;
};

} // namespace report
