#include "Tessivo/perusta/palautusajastin.h"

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

Palautusajastin::Palautusajastin(Dokumentti& dokumentti, Palautuskopiot& kopiot, Ajat ajat,
                                 std::optional<QString> tunnus)
    : QObject(&dokumentti), m_dokumentti(dokumentti), m_kopiot(kopiot), m_ajat(ajat),
      m_tunnus(tunnus.value_or(kopiot.uusiTunnus())), m_jaettu(std::make_shared<Jaettu>())
{
    m_ajastin.setSingleShot(true);
    connect(&m_ajastin, &QTimer::timeout, this, &Palautusajastin::kirjoita);
    connect(&dokumentti, &Dokumentti::kappaleMuuttui, this, &Palautusajastin::muuttui);
    connect(&dokumentti, &Dokumentti::muokattuMuuttui, this, &Palautusajastin::muuttui);
    // A new name goes into the next copy.
    connect(&dokumentti, &Dokumentti::polkuMuuttui, this, &Palautusajastin::muuttui);
    if (dokumentti.onMuokattu())
        muuttui();
}

Palautusajastin::~Palautusajastin()
{
    // The window closed: its song was saved or its changes given up.
    poista();
}

QString Palautusajastin::tiedosto() const
{
    return m_kopiot.polku(m_tunnus);
}

std::optional<std::chrono::milliseconds> Palautusajastin::seuraavaanKopioon() const
{
    if (!m_ajastin.isActive())
        return std::nullopt;
    return m_ajastin.remainingTimeAsDuration();
}

void Palautusajastin::muuttui()
{
    if (!m_dokumentti.onMuokattu()) {
        m_ajastin.stop();
        poista();
        return;
    }
    if (m_ajastin.isActive())
        return;
    // A few seconds after the change, but not sooner than the interval after
    // the copy before: a long song being edited is not written at every key.
    std::chrono::milliseconds odotus = m_ajat.viive;
    if (m_edellinen) {
        const auto kulunut =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *m_edellinen);
        odotus = std::max(odotus, m_ajat.väli - kulunut);
    }
    m_ajastin.start(odotus);
}

void Palautusajastin::kirjoita()
{
    if (!m_dokumentti.onMuokattu() || !m_kopiot.onKäytössä())
        return;
    m_edellinen = std::chrono::steady_clock::now();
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
    taustapooli(Taustatyö::palautus).start([arvo = m_dokumentti.arvo(), kopio = std::move(kopio), jaettu = m_jaettu,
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
            if (!kopiot->kirjoita(tunnus, koodattu))
                return epäonnistui(QString());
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
