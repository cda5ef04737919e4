/*
 * Helpers that read a report page's items in order and keep only the text ones; textItem records a
 * non-fatal test failure that lists every text on the page when no item matches.
 */
#include "pagequery.h"

#include <gtest/gtest.h>

std::vector<report::TextItem> textsOf(const report::Page &page)
{
    std::vector<report::TextItem> texts;
    for (const report::PageItem &item : page.items) {
        if (const auto *text = std::get_if<report::TextItem>(&item))
            texts.push_back(*text);
    }
    return texts;
}

QStringList textOf(const report::Page &page)
{
    QStringList texts;
    for (const report::TextItem &item : textsOf(page))
        texts << item.text;
    return texts;
}

report::TextItem textItem(const report::Page &page, const QString &text)
{
    for (const report::TextItem &item : textsOf(page)) {
        if (item.text == text)
            return item;
    }
    ADD_FAILURE() << "page " << page.number << " has no text '" << text.toStdString()
                  << "'; it has: " << textOf(page).join(QStringLiteral(" | ")).toStdString();
    // ADD_FAILURE lets the test go on, so a default item is returned in place of the missing one.
    return {};
}

bool hasText(const report::Page &page, const QString &text)
{
    return textOf(page).contains(text);
}
