/*
 * Tests the printed synthesis report in two layers. The header cases run ppRelatorioBeforePrint on
 * a fresh layout from ppRelatorioLayout and read the captions it writes from a filter; the logo
 * cases use a loader that succeeds, finds nothing or throws. The page tests build PrintedReport
 * over a ReportRun of the plant fixture and print it with a fixed date to a page cache, an archive
 * or a PDF. They check the page breaks, the texts, the totals and the millimetre positions of the
 * design. Brazilian Portuguese format settings are installed first wherever dates and numbers are
 * compared.
 */
#include "pagequery.h"
#include "plantfixture.h"

#include "platform/report/devices/archive.h"
#include "platform/report/devices/pagecache.h"
#include "platform/report/devices/pdfdevice.h"
#include "platform/sys/formatsettings.h"
#include "reports/printedreport.h"
#include "reports/reportheader.h"
#include "reports/reportlayout.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// The print date given to every print call; it shows in the footer as 15/12/2026.
const QDate kHoje { 2026, 12, 15 };

// Changes the library-wide format settings and does not restore them, so both fixtures below call
// it before building anything. The short date format is set explicitly, and the expected texts
// read as 15/03/2026.
void usaFormatoBrasileiro()
{
    sys::libraryFormatSettings() = sys::FormatSettings::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    sys::libraryFormatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

// ---- The five header texts -------------------------------------------------

const char *const kCabecalho[] = { "ppLabel20", "ppLabel24", "ppLabel16", "pplbldestino", "pplblTipoPeca" };

// Runs the before-print step with a loader that yields no logo and returns the five captions in
// kCabecalho order: line, periods, orders, destinations, piece types.
QStringList textosDoCabecalho(const reports::ReportFilter &filtro)
{
    ReportLayout layout = reports::ppRelatorioLayout();
    reports::ppRelatorioBeforePrint(layout, filtro, [] { return std::nullopt; });
    QStringList textos;
    for (const char *nome : kCabecalho)
        textos << elementContent<Label>(layout, QLatin1String(nome)).caption;
    return textos;
}

// Each period has its own dates, so the periods caption shows which period printed. Production
// filtering is turned off here, and since PeriodsOff expects an empty caption, the slaughter
// period is off by default too.
reports::ReportFilter filtroPadrao()
{
    reports::ReportFilter filtro;
    filtro.dataInicio = QDate(2026, 3, 15);
    filtro.dataFim = QDate(2026, 3, 16);
    filtro.dataAbateInicio = QDate(2026, 3, 13);
    filtro.dataAbateFim = QDate(2026, 3, 14);
    filtro.filtrarDataProducao = false;
    return filtro;
}

// One header case: caso becomes the test name, ajusta edits the default filter and esperado holds
// the five captions in order.
struct CabecalhoCase {
    const char *caso;
    std::function<void(reports::ReportFilter &)> ajusta;
    QStringList esperado;
};

class CabecalhoTest : public ::testing::TestWithParam<CabecalhoCase> {
protected:
    void SetUp() override { usaFormatoBrasileiro(); }
};

TEST_P(CabecalhoTest, WritesTheFilterTexts)
{
    reports::ReportFilter filtro = filtroPadrao();
    // The adjustment runs on a fresh copy of the default filter, so cases never see each other's
    // changes.
    GetParam().ajusta(filtro);
    EXPECT_EQ(textosDoCabecalho(filtro), GetParam().esperado);
}

const QString kLinha = QStringLiteral("Linha de Produção: <Todas>");
const QString kOrdens = QStringLiteral("Ordem Produção: <Todas>");
const QString kDestinos = QStringLiteral("Destino: <Todos>");
// The expected texts show each chosen type as a space plus its name, with ' / ' after Traseiro
// even when nothing follows (OnlyTraseiro), and a bare 'Tipo Peça: ' when no type is chosen.
const QString kPecas = QStringLiteral("Tipo Peça:  Traseiro /  Ponta de Agulha /  Dianteiro");

// The name generator turns each caso into the test's name. In the period captions, slaughter alone
// gets three leading spaces; with both periods on, production comes first and slaughter follows
// after those three spaces.
INSTANTIATE_TEST_SUITE_P(ppRelatorioBeforePrint, CabecalhoTest,
    ::testing::Values(
        CabecalhoCase { "PeriodsOff", [](reports::ReportFilter &) {}, { kLinha, "", kOrdens, kDestinos, kPecas } },
        CabecalhoCase { "SlaughterOnly", [](reports::ReportFilter &f) { f.filtrarDataAbate = true; },
            { kLinha, "   Data Abate: 13/03/2026 A 14/03/2026", kOrdens, kDestinos, kPecas } },
        CabecalhoCase { "BothPeriods",
            [](reports::ReportFilter &f) { f.filtrarDataProducao = f.filtrarDataAbate = true; },
            { kLinha, "Data Produção: 15/03/2026 A 16/03/2026   Data Abate: 13/03/2026 A 14/03/2026", kOrdens,
                kDestinos, kPecas } },
        CabecalhoCase { "ProductionOnly", [](reports::ReportFilter &f) { f.filtrarDataProducao = true; },
            { kLinha, "Data Produção: 15/03/2026 A 16/03/2026", kOrdens, kDestinos, kPecas } },
        CabecalhoCase { "OnlyTraseiro", [](reports::ReportFilter &f) { f.pontaAgulha = f.dianteiro = false; },
            { kLinha, "", kOrdens, kDestinos, "Tipo Peça:  Traseiro / " } },
        CabecalhoCase { "NoPieceType",
            [](reports::ReportFilter &f) { f.traseiro = f.pontaAgulha = f.dianteiro = false; },
            { kLinha, "", kOrdens, kDestinos, "Tipo Peça: " } },
        CabecalhoCase { "PontaAndDianteiro", [](reports::ReportFilter &f) { f.traseiro = false; },
            { kLinha, "", kOrdens, kDestinos, "Tipo Peça:  Ponta de Agulha /  Dianteiro" } },
        CabecalhoCase { "MemosEmptiedAfterFocus",
            [](reports::ReportFilter &f) {
                f.lblDestinos = "< Todos >";
                f.lblOrdemProducao = "< Todas >";
                f.destinos = { "", "  " };
            },
            { kLinha, "", "Ordem Produção: < Todas >", "Destino: < Todos >", kPecas } },
        CabecalhoCase { "MemosWithBlankLines",
            [](reports::ReportFilter &f) {
                // Blank lines are dropped and the rest trimmed before joining with ', ', so '  600
                // ' prints as 600 and ' EU' and 'MI ' print as EU, MI.
                f.linhaProducao = "10 - Desossa";
                f.ordensProducao = { "500", "", "  600 " };
                f.destinos = { " EU", "", "", "MI " };
            },
            { "Linha de Produção: 10 - Desossa", "", "Ordem Produção: 500, 600", "Destino: EU, MI", kPecas } }),
    [](const ::testing::TestParamInfo<CabecalhoCase> &info) { return std::string(info.param.caso); });

TEST(ppRelatorioBeforePrint, ReadsTheLogoOnceAndIgnoresAMissingOrUnreadableOne)
{
    // Three loaders: one returns an 8×4 red image, one returns nothing and one throws.
    struct Case {
        const char *caso;
        std::function<std::optional<QImage>()> logotipo;
        bool comImagem;
    };
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const std::vector<Case> cases = {
        { "logo", [&] { return std::optional<QImage>(logo); }, true },
        { "sem logo", [] { return std::nullopt; }, false },
        { "ilegível", []() -> std::optional<QImage> { throw std::runtime_error("BMP inválido"); }, false },
    };
    for (const Case &c : cases) {
        // Each case gets its own fresh layout and counter, so reads never carry over between
        // cases.
        SCOPED_TRACE(c.caso);
        ReportLayout layout = reports::ppRelatorioLayout();
        int leituras = 0;
        // Wraps the case's loader so that every call is counted, however it ends.
        const reports::LogoLoader contaLeituras = [&] {
            ++leituras;
            return c.logotipo();
        };
        // Both calls use the same layout, and neither may let the loader's exception escape.
        EXPECT_NO_THROW(reports::ppRelatorioBeforePrint(layout, filtroPadrao(), contaLeituras));
        EXPECT_NO_THROW(reports::ppRelatorioBeforePrint(layout, filtroPadrao(), contaLeituras));
        // The second print on the same layout must not call the loader again, even after a throw
        // or an empty result.
        EXPECT_EQ(leituras, 1);
        const Image &imagem = elementContent<Image>(layout, QStringLiteral("ppImage1"));
        // The image element is tagged 1 in all three cases; only a successful load gives it a
        // picture.
        EXPECT_EQ(imagem.tag, 1);
        EXPECT_EQ(!imagem.picture.isNull(), c.comImagem);
    }
}

// ---- The report generated from the plant -------------------------------------
//
// Every order, no period, no piece type: process D has production on 15/03
// (Contrafile 15 pieces, 2 boxes, 150,750 kg), 16/03 (Acem 3, 1, 31) and 20/03
// (Acem 3, 1, 40); process M on 15/03 (Figado 8, 1, 14) and 20/03 (Figado 3,
// 1, 4). Seven entries rows: Acem 1 piece 30 kg, Figado 1 / 5, DIANTEIRO 1 /
// 70, TRASEIRO 5 / 450.

class PrintedReportTest : public PlantFixture {
protected:
    // Both periods are off and no piece type is chosen, so the run holds every order of the plant,
    // and the dates set here only feed the header. The data are read once here; a test that
    // changes the filter must run dados again.
    PrintedReportTest()
    {
        usaFormatoBrasileiro();
        filtro.dataInicio = filtro.dataFim = QDate(2026, 3, 15);
        filtro.dataAbateInicio = filtro.dataAbateFim = QDate(2026, 3, 13);
        filtro.filtrarDataProducao = false;
        filtro.traseiro = filtro.pontaAgulha = filtro.dianteiro = false;
        dados.run(filtro);
    }

    // Prints a new PrintedReport into a page cache on each call, so a logo or a rerun set before
    // the call shows up, and returns copies of every page.
    std::vector<Page> paginas()
    {
        // The loader reads logotipo through this when the report asks for it, not when the lambda
        // is made.
        reports::PrintedReport impresso(dados, filtro, [this] { return logotipo; });
        PageCache cache;
        impresso.ppRelatorio.print(cache, { kHoje, {} });
        std::vector<Page> pages;
        for (int i = 0; i < cache.pageCount(); ++i)
            pages.push_back(cache.page(i));
        return pages;
    }

    reports::ReportFilter filtro;
    reports::ReportRun dados;
    std::optional<QImage> logotipo;
};

const QString kDesossa = QStringLiteral("Rastreabilidade - Síntese de Desossa (Produção)");
const QString kMiudo = QStringLiteral("Rastreabilidade - Síntese de Miúdo (Produção)");

TEST_F(PrintedReportTest, EachProcessAndProductionDateStartsAPage)
{
    // Expected pages: one per process and production date, desossa for 15, 16 and 20/03, then
    // miúdo for 15 and 20/03. Only the first page of each process carries the SIF line and the
    // entries.
    const std::vector<Page> pages = paginas();
    struct Expected {
        QString titulo;
        QString data;
        bool processo; // the SIF line and the entries
    };
    const std::vector<Expected> expected = {
        { kDesossa, "15/03/2026", true },
        { kDesossa, "16/03/2026", false },
        { kDesossa, "20/03/2026", false },
        { kMiudo, "15/03/2026", true },
        { kMiudo, "20/03/2026", false },
    };
    // This is an assertion rather than an expectation, so the loop never indexes past expected.
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QStringList texts = textOf(pages[i]);
        EXPECT_EQ(texts.first(), expected[i].titulo);
        EXPECT_EQ(texts.filter(QStringLiteral("Serviço de Inspeção Federal")).size(), expected[i].processo ? 1 : 0);
        EXPECT_EQ(texts.count(QStringLiteral("Entradas")), expected[i].processo ? 1 : 0);
        // Every page carries exactly one date caption, whether or not it has entries.
        EXPECT_EQ(texts.count(QStringLiteral("Desossa/Embalagem:")), 1);
        EXPECT_TRUE(texts.contains(expected[i].data));
        EXPECT_TRUE(texts.contains(QStringLiteral("Inspetor da Rastreabilidade")));
        // The page number is the last text item of each page, counting from 1.
        EXPECT_EQ(textsOf(pages[i]).back().text, QString::number(i + 1)) << "page number";
    }
}

TEST_F(PrintedReportTest, TotalsPerDateOverallAndPerEntryDescription)
{
    const std::vector<Page> pages = paginas();
    ASSERT_EQ(pages.size(), 5u);
    const QStringList first = textOf(pages[0]);
    // The entries: per description, then the subreport's summary.
    const qsizetype traseiro = first.indexOf(QStringLiteral("TRASEIRO"));
    ASSERT_GE(traseiro, 0);
    const QStringList depoisDoTraseiro = first.mid(traseiro);
    // TRASEIRO has 1+1+2+1 = 5 pieces and 100+60+200+90 = 450,000 kg. The summary follows: 1+1+1+5
    // = 8 pieces and 30+5+70+450 = 555,000 kg over the four descriptions.
    EXPECT_TRUE(depoisDoTraseiro.join('|').contains(QStringLiteral("5|450,000|8|555,000")))
        << depoisDoTraseiro.join('|').toStdString();
    // The date's totals follow its rows.
    EXPECT_TRUE(first.join('|').endsWith(QStringLiteral("15|2|150,750|Inspetor da Rastreabilidade|Supervisor da "
                                                        "Rastreabilidade|Orbex - Sistemas Corporativos|Usuario:|APP|"
                                                        "Emissão:|15/12/2026|Pag.:|1")))
        << first.join('|').toStdString();
    // On the last page the Figado row of 20/03 (3 pieces, 1 box, 4,000 kg, order 600) comes first.
    // Its date totals, equal to that row, follow, and then the report totals: 15+3+3+8+3 = 32
    // pieces, 2+1+1+1+1 = 6 boxes and 150,75+31+40+14+4 = 239,750 kg.
    const QString last = textOf(pages[4]).join('|');
    EXPECT_TRUE(last.contains(QStringLiteral("|3|1|4,000|600|Resfriado|China|3|1|4,000|32|6|239,750|")))
        << last.toStdString();
}

// Where the design puts the header, the column headings and the footer on
// the paper: the band's top plus the element's position, 12.7 from each edge.
// The millimetres below are the design's own figures, copied from its tables
// rather than read from ppRelatorioLayout(), so that a slip in the layout
// shows here.
TEST_F(PrintedReportTest, PlacesEveryHeadingAndFooterElementAsDesigned)
{
    // Only the first page is checked; it is the one with the title, the SIF line and the entries.
    const Page page = paginas().front();
    const double margin = 12.7;
    // The footer band's top: 297 − 12.7 − 23.813 = 260.487.
    const double footer = 297 - margin - 23.813;
    // The date band's top depends on what comes before it, so it is read from the page, and the
    // column headings are placed from it.
    const double dateCaption = textItem(page, QStringLiteral("Desossa/Embalagem:")).box.top();
    // The headings sit 12.964 − 4.498 = 8.466 below the date caption.
    const double headings = dateCaption - 4.498 + 12.964;
    struct Case {
        QString text;
        double left; // the box's left edge, or its right edge for right-aligned texts
        double top;
    };
    // Right-aligned texts give their box's left edge plus its width; for example, Peso ends at
    // 12.7 + 109.802 + 14.552 = 137.054.
    const std::vector<Case> cases = {
        { kDesossa, margin + 53.446, margin + 3.440 },
        { "Linha de Produção: <Todas>", margin + 2.117, margin + 19.315 },
        { "Ordem Produção: <Todas>", margin + 2.116, margin + 27.252 },
        { "Destino: <Todos>", margin + 2.381, margin + 31.221 },
        { "Tipo Peça: ", margin + 2.381, margin + 35.190 },
        { "R20", margin + 174.361 + 10.583, margin + 32.808 },
        { "Serviço de Inspeção Federal - SIF 2222 - Barretos", margin, margin + 39.952 + 0.794 },
        { "Desossa/Embalagem:", margin + 1.058 + 33.602, dateCaption },
        { "15/03/2026", margin + 36.777, dateCaption },
        { "Produto", margin, headings },
        { "Descrição", margin + 11.113, headings },
        { "Código de", margin + 59.002, dateCaption - 4.498 + 9.790 },
        { "Peças", margin + 86.519, headings },
        { "Volume (cx)", margin + 94.986, headings },
        { "Peso", margin + 109.802 + 14.552, headings },
        { "O.P.", margin + 125.677 + 14.023, headings },
        { "Conservação", margin + 141.023, headings },
        { "Destino", margin + 166.423, headings },
        { "Inspetor da Rastreabilidade", margin + 10.054, footer + 13.229 },
        { "Supervisor da Rastreabilidade", margin + 134.144, footer + 13.229 },
        { "Orbex - Sistemas Corporativos", margin, footer + 19.844 },
        { "Usuario:", margin + 46.831 + 13.494, footer + 19.844 },
        { "APP", margin + 60.854, footer + 19.844 },
        { "Emissão:", margin + 131.234, footer + 19.844 },
        { "15/12/2026", margin + 144.992, footer + 19.844 },
        { "Pag.:", margin + 170.392, footer + 19.844 },
        { "1", margin + 179.123 + 1.852, footer + 19.844 },
    };
    // Texts such as "Peças" are also captions of the entries: take the one
    // nearest to where it belongs.
    const auto nearest = [&page](const Case &c) {
        // Keeps the matching item whose top is closest to the expected top. With no match it
        // yields a default TextItem, whose box then fails the checks below.
        std::optional<TextItem> found;
        for (const TextItem &item : textsOf(page)) {
            if (item.text == c.text
                && (!found || std::abs(item.box.top() - c.top) < std::abs(found->box.top() - c.top)))
                found = item;
        }
        return found.value_or(TextItem {});
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TextItem item = nearest(c);
        // Centred texts check only their top here; their horizontal centre is checked below.
        if (item.alignment != TextAlignment::Center) {
            const double edge = item.alignment == TextAlignment::Right ? item.box.right() : item.box.left();
            EXPECT_NEAR(edge, c.left, 0.001);
        }
        EXPECT_NEAR(item.box.top(), c.top, 0.001);
    }
    // The centred captions are centred in their design boxes.
    EXPECT_NEAR(textItem(page, QStringLiteral("Inspetor da Rastreabilidade")).box.center().x(),
        margin + 10.054 + 36.777 / 2, 0.001);
    // 'Rastreabilidade' is centred in the same 59.002 column box that holds 'Código de', which is
    // 26.459 wide.
    EXPECT_NEAR(
        textItem(page, QStringLiteral("Rastreabilidade")).box.center().x(), margin + 59.002 + 26.459 / 2, 0.001);
}

// The totals stand right-aligned under the columns they sum: the date's in
// the columns' boxes, the report's closing ones where the design moves them a
// little to the right. Each is the last text of its kind on its page.
TEST_F(PrintedReportTest, PlacesTheTotalsUnderTheirColumns)
{
    const std::vector<Page> pages = paginas();
    ASSERT_EQ(pages.size(), 5u);
    const double margin = 12.7;
    struct Case {
        const char *text;
        std::size_t page;
        double right;
    };
    // Date totals end at their column boxes' right edges, for example 12.7 + 86.519 + 7.144 =
    // 106.363. The report's closing totals start 0.044 or 0.309 further right (86.563, 95.030,
    // 110.111).
    const std::vector<Case> cases = {
        { "15", 0, margin + 86.519 + 7.144 },
        { "2", 0, margin + 94.986 + 13.758 },
        { "150,750", 0, margin + 109.802 + 14.552 },
        { "32", 4, margin + 86.563 + 7.144 },
        { "6", 4, margin + 95.030 + 13.758 },
        { "239,750", 4, margin + 110.111 + 14.552 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<TextItem> texts = textsOf(pages[c.page]);
        // Searches from the end, because texts such as 2 or 15 also occur in rows, and the totals
        // come last.
        const auto total = std::find_if(
            texts.rbegin(), texts.rend(), [&c](const TextItem &item) { return item.text == QLatin1String(c.text); });
        ASSERT_NE(total, texts.rend());
        // The alignment is checked before the right edge, since the right edge only means the
        // column's end for right-aligned text.
        EXPECT_EQ(total->alignment, TextAlignment::Right);
        EXPECT_NEAR(total->box.right(), c.right, 0.001);
    }
}

TEST_F(PrintedReportTest, PrintsTheLogoStretchedInItsFrame)
{
    // A 20×10 image, 2:1, against a 47.890×16.140 frame: the printed box matches the frame, not
    // the image's shape.
    logotipo = QImage(20, 10, QImage::Format_RGB32);
    logotipo->fill(Qt::blue);
    const Page page = paginas().front();
    const auto image = std::find_if(page.items.begin(), page.items.end(),
        [](const PageItem &item) { return std::holds_alternative<ImageItem>(item); });
    // The first image item on the page is taken as the logo.
    ASSERT_NE(image, page.items.end());
    EXPECT_EQ(std::get<ImageItem>(*image).box, QRectF(12.7 + 2.117, 12.7 + 2.117, 47.890, 16.140));
}

TEST_F(PrintedReportTest, AnEmptyRunPrintsOnePageWithTheFiltersThatFoundNothing)
{
    // No order 999 exists in the plant, so the rerun finds no rows. The single page still shows
    // the header with the typed order and the footer, but no date band.
    filtro.ordensProducao = { "999" };
    dados.run(filtro);
    const std::vector<Page> pages = paginas();
    ASSERT_EQ(pages.size(), 1u);
    const QStringList texts = textOf(pages[0]);
    EXPECT_TRUE(texts.contains(QStringLiteral("Ordem Produção: 999")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Supervisor da Rastreabilidade")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Desossa/Embalagem:")));
}

TEST_F(PrintedReportTest, AnArchiveReadsBackAsTheSamePages)
{
    logotipo = QImage(20, 10, QImage::Format_RGB32);
    logotipo->fill(Qt::darkGreen);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("relatorio.raf"));
    {
        reports::PrintedReport impresso(dados, filtro, [this] { return logotipo; });
        ArchiveDevice archive(file);
        impresso.ppRelatorio.print(archive, { kHoje, {} });
    }
    // Compared with a fresh print into a page cache, logo included, so every item, position and
    // picture must survive the archive.
    EXPECT_EQ(readArchive(file), paginas());
}

TEST_F(PrintedReportTest, ThePdfCarriesTheTitleTheTotalsAndTheFooter)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("relatorio.pdf"));
    {
        reports::PrintedReport impresso(dados, filtro, [] { return std::nullopt; });
        PdfDevice pdf(file);
        impresso.ppRelatorio.print(pdf, { kHoje, {} });
    }
    // Needs the pdftotext tool. If it cannot start, waitForFinished returns false and the test
    // stops here.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString &expected : { kDesossa, kMiudo, QStringLiteral("150,750"), QStringLiteral("239,750"),
             QStringLiteral("Inspetor da Rastreabilidade"), QStringLiteral("Orbex - Sistemas Corporativos") }) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }
}

} // namespace
