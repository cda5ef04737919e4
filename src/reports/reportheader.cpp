/*
 * Fills the page header's runtime texts from the report filter and loads the company logo into the
 * header image. Small helpers format dates with the library's short-date settings, turn memo lines
 * into a comma list, and build the period and piece-type texts. ppRelatorioBeforePrint finds the
 * header labels by name in the layout and overwrites their captions on each call.
 */
#include "reports/reportheader.h"

#include "platform/sys/datetimeformat.h"

namespace reports {

using namespace report;

namespace {

QString dataCurta(const QDate &date)
{
    const sys::FormatSettings &settings = sys::libraryFormatSettings();
    // The date is paired with midnight only because formatDateTime takes a date-time; the short
    // date format shows just the date part.
    return sys::formatDateTime(settings.shortDateFormat, QDateTime(date, QTime(0, 0)), settings);
}

// The memo's entries as the header lists them, or the label's caption when
// the memo holds nothing but blanks.
QString itensDoMemo(const QStringList &linhas, const QString &legenda)
{
    // Blank lines are dropped and the rest are trimmed. For example, {"12", " ", "15 "} gives "12,
    // 15". A memo of only blanks gives the label's caption instead.
    if (linhas.join(QLatin1Char('\n')).trimmed().isEmpty())
        return legenda;
    QStringList itens;
    for (const QString &linha : linhas) {
        if (!linha.trimmed().isEmpty())
            itens << linha.trimmed();
    }
    return itens.join(QStringLiteral(", "));
}

void carregaLogotipo(Image &imagem, const LogoLoader &logotipo)
{
    // A tag of 0 means no attempt has been made yet. A hidden image returns before the tag is set,
    // so it stays untried until a print finds it visible.
    if (!imagem.visible || imagem.tag != 0)
        return;
    imagem.tag = 1;
    try {
        // An empty optional leaves whatever picture the image already holds.
        if (std::optional<QImage> logo = logotipo())
            imagem.picture = std::move(*logo);
    } catch (...) {
        // A logo that cannot be read leaves the header without it.
    }
}

QString textoPeriodo(const ReportFilter &filtro)
{
    QString texto;
    if (filtro.filtrarDataProducao)
        texto = QStringLiteral("Data Produção: ") + dataCurta(filtro.dataInicio) + QStringLiteral(" A ")
            + dataCurta(filtro.dataFim);
    // With both filters on, the slaughter-date part is appended after the production part, three
    // spaces apart.
    if (filtro.filtrarDataAbate)
        texto = texto.trimmed() + QStringLiteral("   Data Abate: ") + dataCurta(filtro.dataAbateInicio)
            + QStringLiteral(" A ") + dataCurta(filtro.dataAbateFim);
    return texto;
}

QString textoTipoPeca(const ReportFilter &filtro)
{
    // The ticked boxes are added in a fixed order. For example, Traseiro and Dianteiro give "Tipo
    // Peça:  Traseiro /  Dianteiro".
    QString texto = QStringLiteral("Tipo Peça: ");
    if (filtro.traseiro)
        texto += QStringLiteral(" Traseiro / ");
    if (filtro.pontaAgulha)
        texto += QStringLiteral(" Ponta de Agulha / ");
    if (filtro.dianteiro)
        texto += QStringLiteral(" Dianteiro");
    return texto;
}

} // namespace

void ppRelatorioBeforePrint(ReportLayout &layout, const ReportFilter &filtro, const LogoLoader &logotipo)
{
    carregaLogotipo(elementContent<Image>(layout, QStringLiteral("ppImage1")), logotipo);
    // The lambda returns a reference, so each assignment below writes straight into the named
    // label's caption in the layout.
    const auto caption = [&layout](const char *name) -> QString & {
        return elementContent<Label>(layout, QLatin1String(name)).caption;
    };
    caption("ppLabel20") = QStringLiteral("Linha de Produção: ") + filtro.linhaProducao;
    caption("ppLabel24") = textoPeriodo(filtro);
    caption("ppLabel16")
        = QStringLiteral("Ordem Produção: ") + itensDoMemo(filtro.ordensProducao, filtro.lblOrdemProducao);
    caption("pplbldestino") = QStringLiteral("Destino: ") + itensDoMemo(filtro.destinos, filtro.lblDestinos);
    caption("pplblTipoPeca") = textoTipoPeca(filtro);
}

} // namespace reports
