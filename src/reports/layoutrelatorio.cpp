/*
 * Builds the layout and the print settings of the deboning synthesis report. The page is a page
 * header, two nested groups (process outside, production date inside), a detail band of product
 * columns, a summary and a page footer. The process group's header carries a subreport over the
 * entries pipeline, grouped by description with its own totals. One column table drives both the
 * date header's headings and the detail fields, so each heading sits above its data. Sum elements
 * name the group whose change restarts them, and an empty name means the sum covers the whole
 * report or subreport.
 */
#include "reports/layoutrelatorio.h"

#include <memory>

using namespace report;

namespace {

// The report's lengths are millimetres, positions from the top-left corner
// of the band; fonts are Arial.

FontSpec arial(double size, bool bold = false, bool italic = false)
{
    return { QStringLiteral("Arial"), size, bold, italic };
}

constexpr auto kLeft = TextAlignment::Left;
constexpr auto kCenter = TextAlignment::Center;
constexpr auto kRight = TextAlignment::Right;

// The part before ';' formats positive values and the part after formats negative ones; the weight
// format keeps three decimals.
const QString kIntegerFormat = QStringLiteral("#,0;-#,0");
const QString kWeightFormat = QStringLiteral("#,0.000;-#,0.000");

Element label(const QString &name, const QString &caption, FontSpec font, Box box, TextAlignment alignment = kLeft)
{
    return { name, Label { caption }, box, font, alignment };
}

Element field(const QString &name, const QString &fieldName, FontSpec font, Box box, TextAlignment alignment = kLeft,
    const QString &format = {})
{
    return { name, DataText { fieldName, format }, box, font, alignment };
}

// Sums are always unnamed and right-aligned; resetGroup must match a group's name for the sum to
// restart when that group changes.
Element sum(const QString &fieldName, const QString &format, const QString &resetGroup, FontSpec font, Box box)
{
    return { {}, Sum { fieldName, format, resetGroup }, box, font, kRight };
}

// Without a weight, the line takes Line's own default weight.
Element line(const QString &name, Box box, double weight = Line {}.weightPt)
{
    return { name, Line { weight }, box };
}

Element shape(const QString &name, QColor fill, Box box)
{
    return { name, Shape { fill, false }, box };
}

// This grey fills the entries title band and the strip behind the column headings.
const QColor kHeadingGrey(239, 239, 239);

// ---- Page header -------------------------------------------------------

Band pageHeader()
{
    // The five filter labels start with empty captions and stack 3.969 mm apart, from 19.315 down
    // to 35.190.
    const FontSpec filter = arial(9);
    return { QStringLiteral("ppHeaderBand1"), 39.952, true,
        {
            { QStringLiteral("ppImage1"), Image {}, { 2.117, 2.117, 47.890, 16.140 } },
            field(QStringLiteral("ppDBText6"), QStringLiteral("PROCESSO"), arial(14, true), { 53.446, 3.440, 131.234 }),
            label(QStringLiteral("ppLabel20"), {}, filter, { 2.117, 19.315 }),
            label(QStringLiteral("ppLabel24"), {}, filter, { 2.116, 23.283 }),
            label(QStringLiteral("ppLabel16"), {}, filter, { 2.116, 27.252 }),
            label(QStringLiteral("pplbldestino"), {}, filter, { 2.381, 31.221 }),
            label(QStringLiteral("pplblTipoPeca"), {}, filter, { 2.381, 35.190 }),
            shape(QStringLiteral("ppShape31"), QColor(238, 238, 238), { 174.361, 32.808, 10.583, 6.350 }),
            label(QStringLiteral("ppLabel25"), QStringLiteral("R20"), arial(11, true),
                { 174.361, 32.808, 10.583, 6.350 }, kRight),
            line(QStringLiteral("ppLine12"), { 0, 39.688, 185.209 }, 0.75),
        } };
}

// ---- Entries subreport ---------------------------------------------------

Band entriesTitle()
{
    // The captions' lefts match the detail fields' lefts, so Peças at 63.500 and 17.198 wide sits
    // over TOTAL.
    const FontSpec caption = arial(8, true, true);
    return { QStringLiteral("ppTitleBand1"), 7.938, false,
        {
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
    const FontSpec font = arial(8);
    // Each entry line starts 0.792 mm down within the 4.233 mm band.
    const double top = 0.792;
    return { QStringLiteral("ppDetailBand2"), 4.233, false,
        {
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
    // Used twice: the description footer resets at ppGroup3, and the summary, with an empty reset
    // group, totals the whole subreport.
    const FontSpec font = arial(7, true);
    const double top = 1.323;
    return { name, height, false,
        {
            line({}, { 0, ruleTop, 184.680 }),
            sum(QStringLiteral("TOTAL"), kIntegerFormat, resetGroup, font, { 63.500, top, 17.198 }),
            sum(QStringLiteral("PESO"), kWeightFormat, resetGroup, font, { 82.286, top, 17.198 }),
        } };
}

std::shared_ptr<ReportLayout> entriesReport()
{
    auto child = std::make_shared<ReportLayout>();
    child->name = QStringLiteral("ppChildReport1");
    // This name must match the one the printed report registers the entries data set under.
    child->pipeline = kPipelineEntradas;
    child->title = entriesTitle();
    // Each description's rows are headed by the description and closed by their own totals, which
    // restart at every new description.
    child->groups = {
        { QStringLiteral("ppGroup3"), QStringLiteral("DESCRICAO"), false, false, true,
            { QStringLiteral("ppGroupHeaderBand3"), 3.704, false,
                { field({}, QStringLiteral("DESCRICAO"), arial(8, true, true), { 0.265, 0 }) } },
            entriesTotals(QStringLiteral("ppGroupFooterBand3"), 6.350, 0.263, QStringLiteral("ppGroup3")) },
    };
    child->detail = entriesDetail();
    child->summary = entriesTotals(QStringLiteral("ppSummaryBand1"), 5.027, 0, {});
    return child;
}

// ---- Process group ---------------------------------------------------------

Group processGroup()
{
    // The process header prints the SIF text and then the entries subreport, so the entries appear
    // once for each PROCESSO value. The subreport's box fills the rest of the band exactly: 5.027
    // + 3.969 = 8.996. The footer band has zero height and holds nothing.
    return { QStringLiteral("ppGroup1"), QStringLiteral("PROCESSO"), true, false, false,
        { QStringLiteral("ppGroupHeaderBand1"), 8.996, true,
            {
                field(
                    QStringLiteral("ppDBText13"), QStringLiteral("SIF"), arial(8, false, true), { 0, 0.794, 183.357 }),
                { QStringLiteral("ppSubReport1"), SubReport { entriesReport() }, { 0, 5.027, 184.6, 3.969 } },
            } },
        { QStringLiteral("ppGroupFooterBand1"), 0, false, {} } };
}

// ---- Production-date group and the columns ----------------------------------

struct Column {
    QString heading;
    TextAlignment headingAlignment;
    QString field;
    double left;
    double width;
    TextAlignment dataAlignment;
    QString format;
    // A heading narrower than its data column sets this; for example, Conservação's heading is
    // 15.346 wide over a 19.844 column.
    double headingWidth = 0; // 0: the column's width
};

const std::vector<Column> &columns()
{
    // The lefts and widths of QUANTIDADE, VOLUME and PESO (86.519/7.144, 94.986/13.758 and
    // 109.802/14.552) are repeated by hand in totals() and dateGroup(); changing a column here
    // means changing them there too.
    static const std::vector<Column> columns = {
        { QStringLiteral("Produto"), kLeft, QStringLiteral("CODIGO_PRODUTO"), 0, 9.260, kRight, {} },
        { QStringLiteral("Descrição"), kLeft, QStringLiteral("DESCRICAO_PRODUTO"), 11.113, 46.038, kLeft, {} },
        { QStringLiteral("Rastreabilidade"), kCenter, QStringLiteral("CODIGO_RASTREABILIDADE"), 59.002, 26.459, kCenter,
            {} },
        { QStringLiteral("Peças"), kLeft, QStringLiteral("QUANTIDADE"), 86.519, 7.144, kRight, kIntegerFormat },
        { QStringLiteral("Volume (cx)"), kLeft, QStringLiteral("VOLUME"), 94.986, 13.758, kRight, kIntegerFormat },
        { QStringLiteral("Peso"), kRight, QStringLiteral("PESO"), 109.802, 14.552, kRight, kWeightFormat },
        { QStringLiteral("O.P."), kRight, QStringLiteral("OP"), 125.677, 14.023, kRight, {} },
        { QStringLiteral("Conservação"), kLeft, QStringLiteral("CONSERVACAO"), 141.023, 19.844, kLeft, {}, 15.346 },
        { QStringLiteral("Destino"), kLeft, QStringLiteral("DESTINO"), 166.423, 17.463, kLeft, {}, 8.996 },
    };
    return columns;
}

const QString kTraceabilityField = QStringLiteral("CODIGO_RASTREABILIDADE");

Band dateHeader()
{
    const FontSpec caption = arial(8, true, true);
    const FontSpec heading = arial(7, true, true);
    Band band { QStringLiteral("ppGroupHeaderBand2"), 17.463, false,
        {
            label({}, QStringLiteral("Desossa/Embalagem:"), caption, { 1.058, 4.498, 33.602 }, kRight),
            field({}, QStringLiteral("DATA_PRODUCAO"), caption, { 36.777, 4.498 }, kLeft, QStringLiteral("dd/mm/yyyy")),
            shape({}, kHeadingGrey, { 0, 9.525, 185.209, 7.938 }),
        } };
    for (const Column &column : columns()) {
        // Produto gets its own 9.260 width, while Destino's heading uses 8.996 instead of 17.463.
        const double width = column.headingWidth > 0 ? column.headingWidth : column.width;
        // The traceability code's heading has two lines; the second is on
        // the line of the other headings.
        if (column.field == kTraceabilityField)
            band.elements.push_back(label(
                {}, QStringLiteral("Código de"), heading, { column.left, 9.790, width }, column.headingAlignment));
        band.elements.push_back(
            label({}, column.heading, heading, { column.left, 12.964, width }, column.headingAlignment));
    }
    return band;
}

Band detail()
{
    Band band { QStringLiteral("ppDetailBand1"), 3.175, false, {} };
    for (const Column &column : columns()) {
        // The traceability code is printed in size 6 and every other column in size 7.
        const FontSpec font = arial(column.field == kTraceabilityField ? 6 : 7);
        band.elements.push_back(
            field({}, column.field, font, { column.left, 0, column.width }, column.dataAlignment, column.format));
    }
    return band;
}

// The sums of pieces, boxes and weight under their columns.
std::vector<Element> totals(double top, const std::vector<double> &lefts, const QString &resetGroup)
{
    const FontSpec font = arial(6, true);
    return {
        sum(QStringLiteral("QUANTIDADE"), kIntegerFormat, resetGroup, font, { lefts[0], top, 7.144 }),
        sum(QStringLiteral("VOLUME"), kIntegerFormat, resetGroup, font, { lefts[1], top, 13.758 }),
        sum(QStringLiteral("PESO"), kWeightFormat, resetGroup, font, { lefts[2], top, 14.552 }),
    };
}

Group dateGroup()
{
    Band footer { QStringLiteral("ppGroupFooterBand2"), 5.821, true, { line({}, { 0, 0, 184.6 }) } };
    for (Element &total : totals(1.323, { 86.519, 94.986, 109.802 }, QStringLiteral("ppGroup2")))
        footer.elements.push_back(std::move(total));
    return { QStringLiteral("ppGroup2"), QStringLiteral("DATA_PRODUCAO"), true, true, false, dateHeader(), footer };
}

Band summary()
{
    Band band { QStringLiteral("ppSummaryBand2"), 13.229, false, { line({}, { 0, 0.529, 184.6 }) } };
    // The grand totals have no reset group and sit at 1.588 mm, below the rule at 0.529.
    for (Element &total : totals(1.588, { 86.563, 95.030, 110.111 }, {}))
        band.elements.push_back(std::move(total));
    return band;
}

// ---- Page footer -------------------------------------------------------------

Band pageFooter()
{
    // Two 56.886 mm signature rules at 0 and 125.413, with centred captions on them; below the
    // rule at 19.315 comes a row at 19.844 with the user's name, the print date and the page
    // number.
    const FontSpec signature = arial(8, false, true);
    const FontSpec text = arial(9);
    const double line2 = 19.844;
    return { QStringLiteral("ppFooterBand1"), 23.813, false,
        {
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
            { QStringLiteral("ppSystemVariable1"), SystemVariable { SystemVariable::Kind::PrintDate },
                { 144.992, line2 }, text },
            label(QStringLiteral("ppLabel23"), QStringLiteral("Pag.:"), text, { 170.392, line2 }),
            { QStringLiteral("ppSystemVariable2"), SystemVariable { SystemVariable::Kind::PageNumber },
                { 179.123, line2, 1.852 }, text, kRight },
        } };
}

} // namespace

ReportLayout ppRelatorioLayout()
{
    ReportLayout layout;
    layout.name = QStringLiteral("ppRelatorio");
    // The main data set must be registered under this pipeline name.
    layout.pipeline = kPipelineRelatorio;
    layout.pageHeader = pageHeader();
    // The order makes the process the outer group and the production date the inner one.
    layout.groups = { processGroup(), dateGroup() };
    layout.detail = detail();
    layout.summary = summary();
    layout.pageFooter = pageFooter();
    return layout;
}

ReportSettings ppRelatorioSettings()
{
    ReportSettings settings;
    settings.printerName = QStringLiteral("Default");
    settings.binName = QStringLiteral("Default");
    settings.documentName = QStringLiteral("Report");
    settings.duplex = false;
    settings.saveDeviceSettings = false;
    settings.cachePages = true;
    // The report goes to the screen by default; file output and e-mail use PDF, with image
    // compression level 25.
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
