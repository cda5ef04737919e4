/*
 * Keeps every page of the latest generation and a status line for the preview, and tells the
 * optional handlers about each new page and each status change. begin() empties the cache and
 * announces page 1. Each page() appends its page, reports its index and then announces the next
 * number. end() marks the generation complete and sums it up by count.
 */
#include "platform/report/devices/pagecache.h"

#include <stdexcept>

namespace report {

namespace {

QString generatingText(int pageNumber)
{
    return QStringLiteral("Gerando página %1...").arg(pageNumber);
}

QString doneText(int pageCount)
{
    if (pageCount == 0)
        return QStringLiteral("Nenhuma página gerada.");
    if (pageCount == 1)
        return QStringLiteral("1 página gerada.");
    return QStringLiteral("%1 páginas geradas.").arg(pageCount);
}

} // namespace

void PageCache::begin(const QString &documentName)
{
    m_pages.clear();
    m_documentName = documentName;
    m_complete = false;
    setStatus(generatingText(1));
}

void PageCache::page(const Page &page)
{
    m_pages.push_back(page);
    // The page handler runs before the status moves on. After the third page it gets index 2.
    if (m_pageAdded)
        m_pageAdded(pageCount() - 1);
    // This names the page still to come: after the third page it reads "Gerando página 4...".
    setStatus(generatingText(pageCount() + 1));
}

void PageCache::end()
{
    m_complete = true;
    setStatus(doneText(pageCount()));
}

const Page &PageCache::page(int index) const
{
    if (index < 0 || index >= pageCount())
        throw std::out_of_range("PageCache::page: index out of range");
    return m_pages[std::size_t(index)];
}

void PageCache::setStatus(const QString &status)
{
    m_statusText = status;
    if (m_statusChanged)
        m_statusChanged(m_statusText);
}

} // namespace report
