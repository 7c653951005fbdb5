#include "Tessivo/aanisoinnut/soinnutaanesta.h"

#include "SarvuYdin/malli/ominaisuustaso.h"
#include "SarvuYdin/muokkaus/kappalelaji.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/sovellus/dokumentti.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

AaniArkki* SoinnutAanesta::avaa(QWidget* ikkuna, AaniArkki::Tuo tuo)
{
    auto* arkki = new AaniArkki(std::move(tuo), ikkuna);
    arkki->setAttribute(Qt::WA_DeleteOnClose);
    arkki->setWindowModality(Qt::WindowModal);
    arkki->open();
    return arkki;
}

bool SoinnutAanesta::korvaa(QWidget* ikkuna, Dokumentti& dokumentti, const Kappale& kappale)
{
    if (!onTyhjä(dokumentti.kappale())) {
        const Kysymys kysymys{
            .viesti = tessivoteksti("Korvataanko avoin kappale?"),
            .selitys = tessivoteksti("Tunnistettu sointulehti korvaa kappaleen. Voit perua korvauksen kumoamalla."),
            .hyväksy = tessivoteksti("Korvaa"),
            .hylkää = tessivoteksti("Peruuta"),
        };
        if (!Vuorovaikutus::nykyinen().kysy(ikkuna, kysymys))
            return false;
    }
    dokumentti.asetaKappale(kappale);
    return true;
}

QAction* SoinnutAanesta::lisääKomento(QMenu* valikko, QWidget* ikkuna, Dokumentti& dokumentti)
{
    QAction* komento = valikko->addAction(tessivoteksti("Soinnut äänestä…"), ikkuna, [ikkuna, &dokumentti] {
        QPointer<QWidget> elossa(ikkuna);
        avaa(ikkuna, [elossa, &dokumentti](const Kappale& kappale) {
            if (elossa)
                korvaa(elossa, dokumentti, kappale);
        });
    });
    komento->setObjectName(QStringLiteral("tiedosto.soinnutAanesta"));
    // An advanced feature: the basic level hides it, whatever the song holds.
    const auto näytäTasolla = [komento] { komento->setVisible(tallennettuOminaisuustaso() == Ominaisuustaso::kaikki); };
    näytäTasolla();
    QObject::connect(valikko, &QMenu::aboutToShow, komento, näytäTasolla);
    return komento;
}
