/*
 * Builds the synthesis report's layout as plain data. It has a page header, an outer group per
 * process that embeds the entries subreport, and an inner group per production date with column
 * headings and totals. Below those come a detail row per synthesis row, a closing summary and a
 * signature page footer. One column table drives the date header's headings, the detail fields and
 * the totals' boxes, so moving a column there moves all three. Small builders fill only the
 * Element fields each kind of element needs. A second function sets the printing and export
 * defaults.
 */
#include "reports/reportlayout.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace reports {

using namespace report;

namespace {

// The report's lengths are millimetres, positions from the top-left corner
// of the band, boxes { left, top, width, height } as the design lists them;
// fonts are Arial.

FontSpec arial(FontSpec font)
{
    // Every font in the layout passes through here, so callers give only size and style and the
    // family stays the same everywhere.
    font.family = QStringLiteral("Arial");
    return font;
}

constexpr auto kLeft = TextAlignment::Left;
constexpr auto kCenter = TextAlignment::Center;
constexpr auto kRight = TextAlignment::Right;

// Two sections, positive then negative, both with thousands grouping. Counts show no decimals and
// weights keep three.
const QString kIntegerFormat = QStringLiteral("#,0;-#,0");
const QString kWeightFormat = QStringLiteral("#,0.000;-#,0.000");

Element label(
    const QString &name, const QString &caption, const FontSpec &font, Box box, TextAlignment alignment = kLeft)
{
    // Most elements pass an empty name because nothing looks them up. The named ones include the
    // labels and image that ppRelatorioBeforePrint finds by name.
    return { .name = name, .content = Label { caption }, .box = box, .font = font, .alignment = alignment };
}

Element field(const QString &name, const QString &fieldName, const FontSpec &font, Box box,
    TextAlignment alignment = kLeft, const QString &format = {})
{
    return { .name = name,
        .content = DataText { .field = fieldName, .displayFormat = format },
        .box = box,
        .font = font,
        .alignment = alignment };
}

// Sums carry no name and are always right-aligned. resetGroup names the group whose footer holds
// the sum; the summary bands pass it empty.
Element sum(const QString &fieldName, const QString &format, const QString &resetGroup, const FontSpec &font, Box box)
{
    return { .content = Sum { .field = fieldName, .displayFormat = format, .resetGroup = resetGroup },
        .box = box,
        .font = font,
        .alignment = kRight };
}

// The default weight is taken from Line's own default, so only rules drawn heavier, such as the
// 0.75 rule under the page header, pass one.
Element line(const QString &name, Box box, double weight = Line {}.weightPt)
{
    return { .name = name, .content = Line { .weightPt = weight }, .box = box };
}

Element shape(const QString &name, QColor fill, Box box)
{
    return { .name = name, .content = Shape { .fill = fill }, .box = box };
}

const QColor kHeadingGrey(239, 239, 239);

// ---- Page header -------------------------------------------------------

Band pageHeader()
{
    const FontSpec filter = arial({ .pointSize = 9 });
    // The five filter labels start with empty captions because ppRelatorioBeforePrint writes them,
    // and it loads ppImage1's picture. They sit about 3.97 mm apart (19.315, 23.283, 27.252,
    // 31.221, 35.190). ppShape31 and ppLabel25 share one box, so the label prints on the grey
    // shape. ppDBText6 prints the same PROCESSO field the process group breaks on.
    return { .name = QStringLiteral("ppHeaderBand1"),
        .height = 39.952,
        .grows = true,
        .elements = {
            { .name = QStringLiteral("ppImage1"), .content = Image {}, .box = { 2.117, 2.117, 47.890, 16.140 } },
            field(QStringLiteral("ppDBText6"), QStringLiteral("PROCESSO"), arial({ .pointSize = 14, .bold = true }),
                { 53.446, 3.440, 131.234 }),
            label(QStringLiteral("ppLabel20"), {}, filter, { 2.117, 19.315 }),
            label(QStringLiteral("ppLabel24"), {}, filter, { 2.116, 23.283 }),
            label(QStringLiteral("ppLabel16"), {}, filter, { 2.116, 27.252 }),
            label(QStringLiteral("pplbldestino"), {}, filter, { 2.381, 31.221 }),
            label(QStringLiteral("pplblTipoPeca"), {}, filter, { 2.381, 35.190 }),
            shape(QStringLiteral("ppShape31"), QColor(238, 238, 238), { 174.361, 32.808, 10.583, 6.350 }),
            label(QStringLiteral("ppLabel25"), QStringLiteral("R20"), arial({ .pointSize = 11, .bold = true }),
                { 174.361, 32.808, 10.583, 6.350 }, kRight),
            line(QStringLiteral("ppLine12"), { 0, 39.688, 185.209 }, 0.75),
        } };
}

// ---- Entries subreport ---------------------------------------------------

Band entriesTitle()
{
    // The headings reuse the detail fields' boxes. For example, "Peças" at 63.500, width 17.198,
    // lines up with the TOTAL field below it.
    const FontSpec caption = arial({ .pointSize = 8, .bold = true, .italic = true });
    return { .name = QStringLiteral("ppTitleBand1"),
        .height = 7.938,
        .elements = {
            shape({}, kHeadingGrey, { 0, 0, 184.6, 7.938 }),
            label({}, QStringLiteral("Entradas"), caption, { 0.265, 3.439 }),
            label({}, QStringLiteral("Peças"), caption, { 63.500, 3.439, 17.198 }, kRight),
            label({}, QStringLiteral("Peso"), caption, { 82.286, 3.439, 17.198 }, kRight),
            label({}, QStringLiteral("Data Abate"), caption, { 100.542, 3.439 }),
            label({}, QStringLiteral("O.P."), caption, { 119.856, 3.439 }),
            label({}, QStringLiteral("Procedência"), caption, { 140.229, 3.439 }),
            label({}, QStringLiteral("SIF"), caption, { 175.948, 3.439 }),
        } };
}

Band entriesDetail()
{
    const FontSpec font = arial({ .pointSize = 8 });
    // The same top offset for every field keeps the row's text on one baseline inside the 4.233 mm
    // band.
    const double top = 0.792;
    return { .name = QStringLiteral("ppDetailBand2"),
        .height = 4.233,
        .elements = {
            field({}, QStringLiteral("TIPO"), font, { 0, top, 63.236 }),
            field({}, QStringLiteral("TOTAL"), font, { 63.500, top, 17.198 }, kRight, kIntegerFormat),
            field({}, QStringLiteral("PESO"), font, { 82.286, top, 17.198 }, kRight, kWeightFormat),
            field({}, QStringLiteral("DATA_ABATE"), font, { 100.542, top, 16.669 }),
            field({}, QStringLiteral("OP"), font, { 119.592, top, 16.669 }),
            field({}, QStringLiteral("PROCEDENCIA"), font, { 140.229, top, 34.660 }),
            field({}, QStringLiteral("SIF"), font, { 175.948, top, 8.202 }),
        } };
}

// The sums of the entries under a rule, per description and for the whole
// subreport.
Band entriesTotals(const QString &name, double height, double ruleTop, const QString &resetGroup)
{
    // The rule's top is a parameter: the group footer draws it at 0.263 and the subreport summary
    // at 0. The sums sit in the TOTAL and PESO columns of the entries detail.
    const FontSpec font = arial({ .pointSize = 7, .bold = true });
    const double top = 1.323;
    return { .name = name,
        .height = height,
        .elements = {
            line({}, { 0, ruleTop, 184.680 }),
            sum(QStringLiteral("TOTAL"), kIntegerFormat, resetGroup, font, { 63.500, top, 17.198 }),
            sum(QStringLiteral("PESO"), kWeightFormat, resetGroup, font, { 82.286, top, 17.198 }),
        } };
}

std::shared_ptr<ReportLayout> entriesReport()
{
    // The subreport element holds the child through a shared pointer. Each call builds a fresh
    // child layout.
    auto child = std::make_shared<ReportLayout>();
    child->name = QStringLiteral("ppChildReport1");
    // The child reads the entries rows, not the synthesis rows.
    child->pipeline = kPipelineEntradas;
    child->title = entriesTitle();
    // One group per entry description. The entries statement sorts by descricao first, which keeps
    // each description's rows together for the break.
    child->groups = {
        { .name = QStringLiteral("ppGroup3"),
            .breakField = QStringLiteral("DESCRICAO"),
            .keepTogether = true,
            .header = { .name = QStringLiteral("ppGroupHeaderBand3"),
                .height = 3.704,
                .elements = { field({}, QStringLiteral("DESCRICAO"),
                    arial({ .pointSize = 8, .bold = true, .italic = true }), { 0.265, 0 }) } },
            .footer = entriesTotals(QStringLiteral("ppGroupFooterBand3"), 6.350, 0.263, QStringLiteral("ppGroup3")) },
    };
    child->detail = entriesDetail();
    // With an empty reset group, this pair of sums is the subreport's closing total beneath every
    // description.
    child->summary = entriesTotals(QStringLiteral("ppSummaryBand1"), 5.027, 0, {});
    return child;
}

// ---- Process group ---------------------------------------------------------

Group processGroup()
{
    // The process group is listed first in the layout's groups, so it is the outer break. Each new
    // PROCESSO value starts a page and prints its SIF line and the entries subreport before the
    // dates.
    return { .name = QStringLiteral("ppGroup1"),
        .breakField = QStringLiteral("PROCESSO"),
        .newPage = true,
        .header = { .name = QStringLiteral("ppGroupHeaderBand1"),
            .height = 8.996,
            .grows = true,
            .elements = {
                field(QStringLiteral("ppDBText13"), QStringLiteral("SIF"), arial({ .pointSize = 8, .italic = true }),
                    { 0, 0.794, 183.357 }),
                { .name = QStringLiteral("ppSubReport1"),
                    .content = SubReport { entriesReport() },
                    .box = { 0, 5.027, 184.6, 3.969 } },
            } },
        .footer = { .name = QStringLiteral("ppGroupFooterBand1") } };
}

// ---- Production-date group and the columns ----------------------------------

struct Column {
    // One printed column: its heading in the date header, its data field in the detail band, and
    // its box for any total.
    QString heading;
    TextAlignment headingAlignment = kLeft;
    QString field;
    // Millimetres from the band's left edge. left and width together give the box shared by the
    // heading, the field and the total.
    double left = 0;
    double width = 0;
    TextAlignment dataAlignment = kLeft;
    QString format = {};
    double headingWidth = 0; // 0: the column's width
};

// Named because the traceability column gets a two-line heading and a smaller font, and because
// the totals look up their columns by these fields.
const QString kTraceabilityField = QStringLiteral("CODIGO_RASTREABILIDADE");
const QString kPiecesField = QStringLiteral("QUANTIDADE");
const QString kBoxesField = QStringLiteral("VOLUME");
const QString kWeightField = QStringLiteral("PESO");

const std::vector<Column> &columns()
{
    // Built once, on the first call, in left-to-right order. For example, Produto spans 0 to 9.260
    // and Descrição starts at 11.113.
    static const std::vector<Column> columns = {
        { .heading = QStringLiteral("Produto"),
            .field = QStringLiteral("CODIGO_PRODUTO"),
            .left = 0,
            .width = 9.260,
            .dataAlignment = kRight },
        { .heading = QStringLiteral("Descrição"),
            .field = QStringLiteral("DESCRICAO_PRODUTO"),
            .left = 11.113,
            .width = 46.038 },
        { .heading = QStringLiteral("Rastreabilidade"),
            .headingAlignment = kCenter,
            .field = kTraceabilityField,
            .left = 59.002,
            .width = 26.459,
            .dataAlignment = kCenter },
        { .heading = QStringLiteral("Peças"),
            .field = kPiecesField,
            .left = 86.519,
            .width = 7.144,
            .dataAlignment = kRight,
            .format = kIntegerFormat },
        { .heading = QStringLiteral("Volume (cx)"),
            .field = kBoxesField,
            .left = 94.986,
            .width = 13.758,
            .dataAlignment = kRight,
            .format = kIntegerFormat },
        { .heading = QStringLiteral("Peso"),
            .headingAlignment = kRight,
            .field = kWeightField,
            .left = 109.802,
            .width = 14.552,
            .dataAlignment = kRight,
            .format = kWeightFormat },
        { .heading = QStringLiteral("O.P."),
            .headingAlignment = kRight,
            .field = QStringLiteral("OP"),
            .left = 125.677,
            .width = 14.023,
            .dataAlignment = kRight },
        { .heading = QStringLiteral("Conservação"),
            .field = QStringLiteral("CONSERVACAO"),
            .left = 141.023,
            .width = 19.844,
            .headingWidth = 15.346 },
        { .heading = QStringLiteral("Destino"),
            .field = QStringLiteral("DESTINO"),
            .left = 166.423,
            .width = 17.463,
            .headingWidth = 8.996 },
    };
    return columns;
}

const Column &columnOf(const QString &field)
{
    const std::vector<Column> &table = columns();
    // Takes the first column whose field matches.
    const auto column = std::ranges::find(table, field, &Column::field);
    // The three totals in this file use kPiecesField, kBoxesField and kWeightField, which are all
    // in the table. The throw is reached only for a field the table lacks.
    if (column == table.end())
        throw std::logic_error("ppRelatorio has no column for a field it sums");
    return *column;
}

Band dateHeader()
{
    const FontSpec caption = arial({ .pointSize = 8, .bold = true, .italic = true });
    const FontSpec heading = arial({ .pointSize = 7, .bold = true, .italic = true });
    // The grey shape, 9.525 to 17.463, is the background of the heading row. The date caption and
    // value sit above it at 4.498.
    Band band { .name = QStringLiteral("ppGroupHeaderBand2"),
        .height = 17.463,
        .elements = {
            label({}, QStringLiteral("Desossa/Embalagem:"), caption, { 1.058, 4.498, 33.602 }, kRight),
            field({}, QStringLiteral("DATA_PRODUCAO"), caption, { 36.777, 4.498 }, kLeft, QStringLiteral("dd/mm/yyyy")),
            shape({}, kHeadingGrey, { 0, 9.525, 185.209, 7.938 }),
        } };
    for (const Column &column : columns()) {
        // For example, Conservação's heading is 15.346 wide over a 19.844 data field, and
        // Destino's is 8.996 over 17.463. Every other column's heading takes the column's own
        // width.
        const double width = column.headingWidth > 0 ? column.headingWidth : column.width;
        // The traceability code's heading has two lines; the second is on
        // the line of the other headings.
        if (column.field == kTraceabilityField)
            band.elements.push_back(label(
                {}, QStringLiteral("Código de"), heading, { column.left, 9.790, width }, column.headingAlignment));
        // "Código de" sits at 9.790 and the heading proper at 12.964, 3.174 below it, on the same
        // line as every other heading.
        band.elements.push_back(
            label({}, column.heading, heading, { column.left, 12.964, width }, column.headingAlignment));
    }
    return band;
}

Band detail()
{
    Band band { .name = QStringLiteral("ppDetailBand1"), .height = 3.175 };
    for (const Column &column : columns()) {
        // The traceability code prints at 6 pt and every other field at 7 pt, in the column's box,
        // alignment and format.
        const FontSpec font = arial({ .pointSize = column.field == kTraceabilityField ? 6.0 : 7.0 });
        band.elements.push_back(
            field({}, column.field, font, { column.left, 0, column.width }, column.dataAlignment, column.format));
    }
    return band;
}

// The sum of a column, in the column's box and format. The design sets the
// report's closing totals a little right of their columns.
struct Total {
    // field must be the field of a column in columns(), or columnOf throws. shiftRight is added to
    // that column's left edge.
    QString field;
    double shiftRight = 0;
};

void addTotals(Band &band, double top, const std::vector<Total> &totals, const QString &resetGroup)
{
    const FontSpec font = arial({ .pointSize = 6, .bold = true });
    for (const Total &total : totals) {
        // For example, the weight in the summary is placed at 109.802 + 0.309 = 110.111, width
        // 14.552, in the weight format.
        const Column &column = columnOf(total.field);
        band.elements.push_back(
            sum(total.field, column.format, resetGroup, font, { column.left + total.shiftRight, top, column.width }));
    }
}

Group dateGroup()
{
    // A full-width rule at the band's top, with the per-date totals of pieces, boxes and weight at
    // 1.323 below it.
    Band footer { .name = QStringLiteral("ppGroupFooterBand2"),
        .height = 5.821,
        .grows = true,
        .elements = { line({}, { 0, 0, 184.6 }) } };
    addTotals(footer, 1.323, { { .field = kPiecesField }, { .field = kBoxesField }, { .field = kWeightField } },
        QStringLiteral("ppGroup2"));
    // The date group is nested inside the process group and starts a new page for each
    // DATA_PRODUCAO. The synthesis statement sorts by process type, then production date, so each
    // date's rows arrive together.
    return { .name = QStringLiteral("ppGroup2"),
        .breakField = QStringLiteral("DATA_PRODUCAO"),
        .newPage = true,
        .reprintHeader = true,
        .header = dateHeader(),
        .footer = footer };
}

Band summary()
{
    Band band {
        .name = QStringLiteral("ppSummaryBand2"), .height = 13.229, .elements = { line({}, { 0, 0.529, 184.6 }) }
    };
    // Same three columns as the date footer, under a rule at 0.529, with an empty reset group and
    // the small rightward shifts the design gives the closing totals.
    addTotals(band, 1.588,
        {
            { .field = kPiecesField, .shiftRight = 0.044 },
            { .field = kBoxesField, .shiftRight = 0.044 },
            { .field = kWeightField, .shiftRight = 0.309 },
        },
        {});
    return band;
}

// ---- Page footer -------------------------------------------------------------

Band pageFooter()
{
    // Signature captions are centred on their rules. For example, the left caption's centre,
    // 10.054 + 36.777 / 2 ≈ 28.443, matches the left rule's centre, 56.886 / 2 = 28.443.
    const FontSpec signature = arial({ .pointSize = 8, .italic = true });
    const FontSpec text = arial({ .pointSize = 9 });
    // Top of the footer's text row, just below the full-width rule at 19.315.
    const double line2 = 19.844;
    return { .name = QStringLiteral("ppFooterBand1"),
        .height = 23.813,
        .elements = {
            line(QStringLiteral("ppLine2"), { 0, 13.229, 56.886 }),
            label(QStringLiteral("ppLabel31"), QStringLiteral("Inspetor da Rastreabilidade"), signature,
                { 10.054, 13.229, 36.777 }, kCenter),
            line(QStringLiteral("ppLine3"), { 125.413, 13.229, 56.886 }),
            label(QStringLiteral("ppLabel33"), QStringLiteral("Supervisor da Rastreabilidade"), signature,
                { 134.144, 13.229, 39.158 }, kCenter),
            line(QStringLiteral("ppLine6"), { 0, 19.315, 185.209 }),
            label(QStringLiteral("ppLabel21"), QStringLiteral("Orbex - Sistemas Corporativos"), text, { 0, line2 }),
            label(QStringLiteral("ppNomeUsuario"), QStringLiteral("Usuario:"), text, { 46.831, line2, 13.494 }, kRight),
            field(QStringLiteral("ppDBText10"), QStringLiteral("NOME_USUARIO"), text, { 60.854, line2 }),
            label(QStringLiteral("ppLabel22"), QStringLiteral("Emissão:"), text, { 131.234, line2 }),
            { .name = QStringLiteral("ppSystemVariable1"),
                .content = SystemVariable { SystemVariable::Kind::PrintDate },
                .box = { 144.992, line2 },
                .font = text },
            label(QStringLiteral("ppLabel23"), QStringLiteral("Pag.:"), text, { 170.392, line2 }),
            { .name = QStringLiteral("ppSystemVariable2"),
                .content = SystemVariable { SystemVariable::Kind::PageNumber },
                .box = { 179.123, line2, 1.852 },
                .font = text,
                .alignment = kRight },
        } };
}

} // namespace

ReportLayout ppRelatorioLayout()
{
    ReportLayout layout;
    layout.name = QStringLiteral("ppRelatorio");
    // The main band reads the synthesis rows; the entries rows reach the report only through the
    // subreport inside the process group.
    layout.pipeline = kPipelineRelatorio;
    layout.pageHeader = pageHeader();
    // Order sets nesting: process is the outer group and production date the inner one.
    layout.groups = { processGroup(), dateGroup() };
    layout.detail = detail();
    layout.summary = summary();
    layout.pageFooter = pageFooter();
    return layout;
}

ReportSettings ppRelatorioSettings()
{
    // Previews on screen by default, with PDF as the file and email format. The file and archive
    // names start from the documents-folder token in their paths.
    ReportSettings settings;
    settings.printerName = QStringLiteral("Default");
    settings.binName = QStringLiteral("Default");
    settings.documentName = QStringLiteral("Report");
    settings.duplex = false;
    settings.saveDeviceSettings = false;
    settings.cachePages = true;
    settings.defaultDevice = QStringLiteral("Screen");
    settings.allowPrintToFile = true;
    settings.defaultFileFormat = QStringLiteral("PDF");
    settings.textFileName = QStringLiteral("($MyDocuments)\\Report.pdf");
    settings.allowPrintToArchive = true;
    settings.archiveFileName = QStringLiteral("($MyDocuments)\\ReportArchive.raf");
    settings.emailFormat = QStringLiteral("PDF");
    settings.viewerThumbnails = true;
    settings.viewerOutline = false;
    settings.viewerTextSearch = false;
    settings.pdfEmbedFontSubsets = true;
    settings.pdfEncrypted = false;
    settings.pdfImageCompressionLevel = 25;
    return settings;
}

} // namespace reports
