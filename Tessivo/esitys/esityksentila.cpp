// The presentation's status for screen readers.

#include "Tessivo/esitys/esityksentila.h"

#include "Tessivo/alusta/tessivoteksti.h"

#include <QVBoxLayout>

namespace Esityksentila {

// The bar's name comes from `tahti`, the syllable from the sounding event's own bar. A bar named
// "5" with the syllable "la" reads "5, la"; a missing or empty syllable leaves just "5".
QString kohtaTeksti(std::optional<int> tahti, const std::optional<Aikajana::Paikka>& soiva, const Kappale& kappale)
{
    if (!tahti)
        return {};
    QString teksti = kappale.tahdinNimi(*tahti);
    if (soiva && soiva->tahti >= 0 && soiva->tahti < kappale.tahdit.size()) {
        const QList<Tapahtuma>& tapahtumat = kappale.tahdit.at(soiva->tahti).tapahtumat;
        // The event index is checked against the bar's events, so a position that does not fit
        // this song merely leaves the syllable out.
        if (soiva->indeksi >= 0 && soiva->indeksi < tapahtumat.size()) {
            const std::optional<QString>& tavu = tapahtumat.at(soiva->indeksi).tavu();
            if (tavu && !tavu->isEmpty())
                teksti += QStringLiteral(", ") + *tavu;
        }
    }
    return teksti;
}

QString tilaTeksti(Esitysohjain::Tila tila)
{
    using Tila = Esitysohjain::Tila;
    switch (tila) {
    case Tila::valmis: return QStringLiteral("valmis");
    case Tila::esisyöttö: return QStringLiteral("esisyöttö");
    case Tila::soi: return QStringLiteral("soi");
    case Tila::tauolla: return QStringLiteral("tauolla");
    case Tila::päättynyt: return QStringLiteral("päättynyt");
    }
    // Reached only by a value outside the enumeration, as each listed state returns above.
    return {};
}

} // namespace Esityksentila

EsityksenTila::EsityksenTila(QWidget* vanhempi) : QWidget(vanhempi), kohta(new QWidget(this)), tila(new QWidget(this))
{
    // Set here and on both children, so that clicks go through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* pysty = new QVBoxLayout(this);
    pysty->setContentsMargins(0, 0, 0, 0);
    for (QWidget* osa : {kohta, tila}) {
        osa->setFixedSize(1, 1);
        osa->setAttribute(Qt::WA_TransparentForMouseEvents);
        pysty->addWidget(osa, 0, Qt::AlignCenter);
    }
    kohta->setObjectName(QStringLiteral("esitys.kohta"));
    tila->setObjectName(QStringLiteral("esitys.tila"));
}

// The names change only when this is called, so it has to run after each change of position or
// state.
void EsityksenTila::päivitä(const Esitysohjain& ohjain, const Kappale& kappale)
{
    const QString teksti = Esityksentila::kohtaTeksti(ohjain.tahti(), ohjain.soiva(), kappale);
    // An empty name would leave the element unnamed, so a translated label stands in.
    kohta->setAccessibleName(teksti.isEmpty() ? tessivoteksti("Soiva kohta") : teksti);
    tila->setAccessibleName(Esityksentila::tilaTeksti(ohjain.tila()));
}
