#pragma once

#include "platform/report/device.h"

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

// Prints the pages on a printer the caller set up (by choosePrinter or in
// code), each page on its own paper, measured from the paper's corner. When
// the printer was set to a page range, only the pages in it are printed.
class PrinterDevice : public Device {
public:
    explicit PrinterDevice(QPrinter &printer);
    ~PrinterDevice() override;

    void begin(const QString &documentName) override;
    void page(const Page &page) override;
    void end() override;

private:
    bool inChosenRange() const;

    QPrinter &m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_pageNo = 0;
};

// Lets the person choose the printer and its settings; returns whether they
// confirmed.
bool choosePrinter(QPrinter &printer, QWidget *parent);

// What choosePrinter shows: the system's print dialog, unless a test puts
// its own chooser in its place.
using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;
PrinterChooser &printerChooser();

} // namespace report
