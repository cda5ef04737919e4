#pragma once

#include "platform/report/generation/pageflow.h"
#include "platform/report/generation/sums.h"
#include "platform/report/layout.h"
#include "platform/report/pipeline.h"

#include <QDate>
#include <QHash>

#include <functional>

namespace report {

using Pipelines = QHash<QString, Pipeline *>;

// Walks one report's pipeline and lays its bands onto the page flow: group
// breaks, details, group footers and summary, child reports inside their
// bands. The main report also owns the pages' heads and feet; a child report
// flows inside its parent's pages.
class Generator {
public:
    Generator(const ReportLayout &layout, const Pipelines &pipelines, PageFlow &flow, QDate printDate);

    // Generates the whole report: opens the first page, walks every row,
    // closes the last page.
    void generatePages();

private:
    // A child report, placed `left` millimetres from the paper's edge in a
    // band `width` wide.
    Generator(const Generator &parent, const ReportLayout &layout, double left, double width);

    void walkRows();
    void breakGroups(int row);
    int brokenLevel() const;
    void closeGroups(int downTo);
    void openGroups(int from);
    void keepGroupTogether(int level);
    double groupHeight(int level);

    void printPageHead();
    void printPageFoot();
    void printBand(const Band &band);
    void printBandWithChild(const Band &band, const Element &subReport);
    void placeOnPage(const std::function<PlacedBand()> &layOutBand);
    PlacedBand layOut(const Band &band) const;
    TextContext textContext() const;
    void moveTo(int row);
    std::vector<oradb::Value> breakValues() const;

    const ReportLayout &m_layout;
    const Pipelines &m_pipelines;
    PageFlow &m_flow;
    QDate m_printDate;
    Pipeline *m_pipeline;
    double m_left;
    double m_width;
    Sums m_sums;
    int m_row = -1;
    int m_openGroups = 0;
    std::vector<oradb::Value> m_previousBreak;
};

} // namespace report
