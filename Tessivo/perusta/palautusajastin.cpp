#include "Tessivo/perusta/palautusajastin.h"

#include "SarvuYdin/alusta/ehjakirjoitus.h"
#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/alusta/vuorovaikutus.h"
#include "Tessivo/perusta/dokumentti.h"
#include "Tessivo/perusta/taustapoolit.h"

#include <QDateTime>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <mutex>
#include <utility>

struct Palautusajastin::Jaettu {
    std::mutex lukko;
    quint64 kirjoitettu = 0; // the newest copy on disk
    quint64 seuraava = 0;    // the number of the next copy
};

Palautusajastin::Palautusajastin(Dokumentti& dokumentti, Palautuskopiot& kopiot, Asetukset asetukset)
    : QObject(&dokumentti), m_dokumentti(dokumentti), m_kopiot(kopiot), m_rytmi(asetukset.ajat),
      m_tunnus(asetukset.tunnus.value_or(kopiot.uusiTunnus())),
      m_kello(asetukset.kello ? std::move(asetukset.kello) : std::make_shared<Tavallinenkello>()),
      m_jaettu(std::make_shared<Jaettu>())
{
    connect(&dokumentti, &Dokumentti::kappaleMuuttui, this, &Palautusajastin::muuttui);
    connect(&dokumentti, &Dokumentti::muokattuMuuttui, this, &Palautusajastin::muuttui);
    // A new name goes into the next copy.
    connect(&dokumentti, &Dokumentti::polkuMuuttui, this, &Palautusajastin::muuttui);
    // Words typed into an open lyrics field are a change too.
    connect(&dokumentti, &Dokumentti::keskeneraistaMuuttui, this, &Palautusajastin::muuttui);
    if (dokumentti.onMuokattu())
        muuttui();
}

Palautusajastin::~Palautusajastin()
{
    m_kello->peru();
    // The window closed: its song was saved or its changes given up.
    poista();
}

QString Palautusajastin::tiedosto() const
{
    return m_kopiot.polku(m_tunnus);
}

std::optional<std::chrono::milliseconds> Palautusajastin::seuraavaanKopioon() const
{
    const std::optional<Kopiokello::Aika> hetki = m_kello->herätys();
    if (!hetki)
        return std::nullopt;
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(*hetki - m_kello->nyt()), std::chrono::milliseconds(0));
}

void Palautusajastin::muuttui()
{
    if (!m_dokumentti.onMuokattu() && !m_dokumentti.onKeskeneräistä()) {
        m_rytmi.tallessa();
        m_kello->peru();
        poista();
        return;
    }
    m_rytmi.muuttui(m_kello->nyt());
    // Each change moves the copy to the pause after it, within the longest wait.
    m_kello->herätä(*m_rytmi.erääntyy(), [this] { kirjoita(); });
}

void Palautusajastin::kirjoita()
{
    if ((!m_dokumentti.onMuokattu() && !m_dokumentti.onKeskeneräistä()) || !m_kopiot.onKäytössä())
        return;
    // The copy takes the song as it is now: every change so far is in it,
    // the words of an open lyrics field too.
    m_rytmi.tallessa();
    quint64 numero;
    {
        std::lock_guard lukko(m_jaettu->lukko);
        numero = ++m_jaettu->seuraava;
    }
    // The song is a value: the worker encodes its own copy, and the window
    // goes on meanwhile.
    Palautuskopio kopio{.nimi = m_dokumentti.näyttönimi(),
                        .polku = m_dokumentti.polku(),
                        .aika = QDateTime::currentDateTimeUtc(),
                        .levyllä = m_dokumentti.levytila()};
    taustapooli(Taustatyö::palautus).start([arvo = m_dokumentti.arvoKeskeneräisineen(), kopio = std::move(kopio), jaettu = m_jaettu,
                                          numero, tunnus = m_tunnus, kopiot = &m_kopiot,
                                          vastaanottaja = QPointer<Palautusajastin>(this)]() mutable {
        const auto epäonnistui = [vastaanottaja](const QString& syy) {
            QMetaObject::invokeMethod(vastaanottaja, [vastaanottaja, syy] {
                if (vastaanottaja)
                    vastaanottaja->epäonnistui(syy);
            }, Qt::QueuedConnection);
        };
        try {
            kopio.kappaletiedosto = arvo.kirjoita();
        } catch (const Syötevirhe& virhe) {
            // A song that cannot be saved has no copy either.
            return epäonnistui(virhe.ohje() ? virhe.viesti() + u' ' + *virhe.ohje() : virhe.viesti());
        } catch (const std::exception&) {
            return epäonnistui(QString());
        }
        const QByteArray koodattu = kopio.koodattu();
        {
            std::lock_guard lukko(jaettu->lukko);
            // A newer copy is written already, or the copy was removed since.
            if (numero <= jaettu->kirjoitettu || numero != jaettu->seuraava)
                return;
            if (int virhenumero = 0; !kopiot->kirjoita(tunnus, koodattu, &virhenumero))
                // A file size limit, unlike a full disk or a lost folder, is
                // no cause a user would think of.
                return epäonnistui(Ehjäkirjoitus::Virhe{.numero = virhenumero}.syy() == Ehjäkirjoitus::Syy::liianSuuri
                                       ? tessivoteksti("Muutokset ovat tallessa vain tässä ikkunassa, kunnes tallennat kappaleen.")
                                             + u' ' + Ehjäkirjoitus::kokorajanOhje()
                                       : QString());
            jaettu->kirjoitettu = numero;
        }
        QMetaObject::invokeMethod(vastaanottaja, [vastaanottaja] {
            if (!vastaanottaja)
                return;
            vastaanottaja->m_kerrottu = false;
            Q_EMIT vastaanottaja->kopioKirjoitettu();
        }, Qt::QueuedConnection);
    });
}

void Palautusajastin::kerroEpäonnistumisesta(QWidget* ikkuna)
{
    m_ikkuna = ikkuna;
}

void Palautusajastin::epäonnistui(const QString& syy)
{
    Q_EMIT kopioEpaonnistui(syy);
    if (!m_ikkuna || std::exchange(m_kerrottu, true))
        return;
    Vuorovaikutus::nykyinen().ilmoita(
        m_ikkuna, {.viesti = tessivoteksti("Kappaleesta ei voitu tehdä palautuskopiota."),
                   .ohje = syy.isEmpty() ? tessivoteksti("Muutokset ovat tallessa vain tässä ikkunassa, kunnes tallennat kappaleen. Tarkista, että levyllä on tilaa.")
                                         : syy,
                   .tiedosto = std::nullopt});
}

void Palautusajastin::poista()
{
    std::lock_guard lukko(m_jaettu->lukko);
    // A copy still being written finds itself outdated and writes nothing.
    ++m_jaettu->seuraava;
    m_kopiot.poista(m_tunnus);
}
