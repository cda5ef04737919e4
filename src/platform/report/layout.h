#pragma once

#include "platform/report/pagemodel.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace report {

// A report layout is data: paper, bands in print order and the elements of
// each band, every length in millimetres. Element positions are measured from
// the top-left corner of their band.
//
// Members a layout may leave out have initialisers, `= {}` where the default
// needs no other: GCC warns about a designated initialiser that omits a
// member without one.

struct Box {
    double left = 0;
    double top = 0;
    double width = 0; // 0: the width follows the text
    double height = 0; // 0: one line of the element's font
};

// Fixed text; the report's BeforePrint may change it.
struct Label {
    QString caption;
};

// A field of the band's pipeline, written with a display format (numbers in
// the run time's FormatFloat notation, dates in its date pattern letters) or,
// without one, as the field's own text.
struct DataText {
    QString field;
    QString displayFormat;
};

struct SystemVariable {
    enum class Kind { PrintDate, PageNumber };
    Kind kind;
};

// The running sum of a field over the detail rows, started again at each new
// value of the reset group (empty: never, the whole report).
struct Sum {
    QString field;
    QString displayFormat;
    QString resetGroup;
};

struct Shape {
    QColor fill;
    bool outline = false;
};

// A horizontal rule along the top of its box, as long as the box is wide.
struct Line {
    double weightPt = 0.75;
};

// A picture stretched to its box. `tag` is free for the report's own use.
struct Image {
    QImage picture;
    int tag = 0;
    bool visible = true;
};

struct ReportLayout;

// A child report printed inside its band over its own pipeline, from the
// pipeline's first row each time the band prints; it grows with its rows
// and flows onto the following pages.
struct SubReport {
    std::shared_ptr<ReportLayout> child;
};

using ElementContent = std::variant<Label, DataText, SystemVariable, Sum, Shape, Line, Image, SubReport>;

struct Element {
    QString name = {};
    ElementContent content;
    Box box;
    FontSpec font = {};
    TextAlignment alignment = TextAlignment::Left;
};

// A band that grows lets auto-width texts wider than the band wrap, and
// moves the elements below them down.
struct Band {
    QString name;
    double height = 0;
    bool grows = false;
    std::vector<Element> elements = {};
};

struct Group {
    QString name;
    QString breakField;
    bool newPage = false; // each new value starts a new page
    bool reprintHeader = false; // the header repeats on the group's following pages
    bool keepTogether = false; // the group moves to a new page rather than split
    Band header;
    Band footer;
};

struct PageSetup {
    QSizeF paper { 210, 297 };
    double marginLeft = 12.7;
    double marginTop = 12.7;
    double marginRight = 12.7;
    double marginBottom = 12.7;

    double usableWidth() const { return paper.width() - marginLeft - marginRight; }
};

// Groups are listed from the outermost in; a child report has no page
// header or footer of its own.
struct ReportLayout {
    QString name;
    QString pipeline;
    PageSetup page;
    std::optional<Band> title;
    std::optional<Band> pageHeader;
    std::vector<Group> groups;
    Band detail;
    std::optional<Band> summary;
    std::optional<Band> pageFooter;
};

// The element of that name anywhere in the layout, its child reports
// included; an unknown name raises ReportError.
Element &findElement(ReportLayout &layout, const QString &name);

// The content of the named element as the kind the caller expects; another
// kind raises ReportError.
template <typename Content> Content &elementContent(ReportLayout &layout, const QString &name);

extern template Label &elementContent<Label>(ReportLayout &, const QString &);
extern template Image &elementContent<Image>(ReportLayout &, const QString &);

} // namespace report
