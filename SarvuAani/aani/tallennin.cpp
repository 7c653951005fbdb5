/*
 * Runs one take at a time, from the permission question to a finished or deleted file. Sound goes
 * from the device's callback through the relay to the writer, while kierros() asks the watcher for
 * level, length and reasons to stop. lopeta() turns the recording into a take and hylkää() throws
 * it away. Each hylkää() raises m_sukupolvi, by which late answers and device notices of an
 * earlier take are recognised. The state has no lock: device changes are queued to the thread of
 * m_konteksti, and the other calls belong there too.
 */
#include "SarvuAani/aani/tallennin.h"

#include "SarvuAani/aani/aaniteksti.h"
#include "SarvuAani/aani/iskuntunnistus.h"
#include "SarvuAani/aani/syottovalitin.h"
#include "SarvuAani/aani/tallennekansio.h"
#include "SarvuAani/aani/tallennuskirjoittaja.h"
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuSoitin/soitin/portaudiosyote.h"
#include "SarvuSoitin/soitin/tallennuslaite.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <climits>
#include <cmath>

Tallennin::Tallennin() : Tallennin(Asetukset{}) {}

Tallennin::Tallennin(Asetukset asetukset) : m_asetukset(std::move(asetukset)), m_konteksti(std::make_unique<QObject>())
{
    // Only what the caller left empty is filled in, so each part can be replaced on its own.
    if (!m_asetukset.laite)
        m_asetukset.laite = [] { return std::make_unique<PortAudiosyöte>(); };
    if (!m_asetukset.lupa)
        m_asetukset.lupa = &Tallennin::pyydäLupa;
    if (!m_asetukset.kello)
        m_asetukset.kello = [] { return std::chrono::steady_clock::now(); };
    if (!m_asetukset.sessio)
        m_asetukset.sessio = &Äänisessio::jaettu();
}

Tallennin::~Tallennin()
{
    // Cleared first, because hylkää() reports changes and the owner should not be called from the
    // destructor. Only an unfinished recording is thrown away; the file of a finished take stays.
    muuttui = nullptr;
    if (m_tila == Tila::tallentaa)
        hylkää();
}

void Tallennin::ilmoita()
{
    if (muuttui)
        muuttui();
}

void Tallennin::pyydäLupa(std::function<void(bool)> vastaus)
{
    const auto vastaa = [vastaus = std::move(vastaus)] {
        qCInfo(aaniLoki, "Mikrofonilupa: %d, %s", 1, "0 s");
        vastaus(true);
    };
    // The zero timer delivers the answer from the event loop, after aloita() has returned. Without
    // an application object the answer comes inside the call.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), vastaa);
    else
        vastaa();
}

void Tallennin::siivoaVanhat(const QString& kansio, double vanhempiKuin)
{
    Tallennekansio::siivoaVanhat(kansio, vanhempiKuin);
}

void Tallennin::aloita(Aloitettu valmis)
{
    const std::int64_t sukupolvi = m_sukupolvi;
    // Becomes null when m_konteksti goes with the recorder, so the answer can tell whether `this`
    // still exists.
    QPointer<QObject> elossa(m_konteksti.get());
    m_asetukset.lupa([this, elossa, sukupolvi, valmis = std::move(valmis)](bool lupa) {
        // A recorder that went while permission was asked answers nobody.
        if (elossa)
            jatkaLuvalla(lupa, sukupolvi, valmis);
    });
}

void Tallennin::jatkaLuvalla(bool lupa, std::int64_t sukupolvi, const Aloitettu& valmis)
{
    const auto epäonnistui = [&](const Aanivirhe& virhe) {
        if (valmis)
            valmis(virhe);
    };
    if (!lupa)
        return epäonnistui(Aanivirhe(Aanivirhe::Tapaus::mikrofoniEstetty));
    // The number was taken before the question. If aloita() is called twice before an answer, both
    // hold the same number; the first answer raises it through hylkää(), and the second ends as
    // peruttu.
    if (sukupolvi != m_sukupolvi)
        return epäonnistui(Aanivirhe(Aanivirhe::Tapaus::peruttu));
    // Deletes the previous take together with its file, and raises m_sukupolvi, so the number for
    // this take is read only after it.
    hylkää();

    Äänisessio& sessio = *m_asetukset.sessio;
    // Each early return below must give this need back; after a successful start lopeta() does it.
    sessio.lisää(Äänitarve::tallennus);
    std::unique_ptr<Tallennuslaite> laite = m_asetukset.laite();
    const Tallennuslaite::Muoto muoto = laite ? laite->muoto() : Tallennuslaite::Muoto{};
    if (!muoto.kelpaa()) {
        qCCritical(aaniLoki, "Mikrofonia ei löytynyt");
        sessio.poista(Äänitarve::tallennus);
        return epäonnistui(Aanivirhe(Aanivirhe::Tapaus::mikrofoniaEiOle));
    }
    std::shared_ptr<Tallennuskirjoittaja> kirjoittaja;
    try {
        kirjoittaja = std::make_shared<Tallennuskirjoittaja>(
            Tallennuskirjoittaja::Asetukset{.näytetaajuus = muoto.näytetaajuus, .kansio = m_asetukset.kansio});
    } catch (const Aanivirhe& virhe) {
        // The writer's own cause: a full disk is not a missing microphone.
        sessio.poista(Äänitarve::tallennus);
        return epäonnistui(virhe);
    }
    qCInfo(aaniLoki, "Syöte: %s", qUtf8Printable(laite->kuvaus()));

    // Rounded up below, so that the written length can reach the limit: 100.2 frames allow 101.
    // The bound of 9e18 keeps the cast inside the 64-bit range; beyond it there is no limit.
    const double enintään = enimmäiskesto * muoto.näytetaajuus;
    auto välitin = std::make_unique<Syöttövälitin>(
        kirjoittaja, muoto.kanavia, muoto.näytetaajuus, m_asetukset.välityssäie,
        std::isfinite(enintään) && enintään >= 0 && enintään < 9e18 ? static_cast<std::int64_t>(std::ceil(enintään))
                                                                   : INT64_MAX);
    std::unique_ptr<Metronomi> naksutin;
    Äänilaite::Täyttäjä lähtö;
    if (m_metronomi) {
        naksutin = std::make_unique<Metronomi>(*m_metronomi, muoto.näytetaajuus);
        // Holds a plain pointer. Moving the unique_ptr into m_naksutin later does not move the
        // object, so the pointer stays valid; the same goes for the relay below.
        lähtö = [n = naksutin.get()](float* ulos, int kehyksiä, std::optional<double>, double) {
            n->näytteet(ulos, kehyksiä);
        };
    }
    // The device's callbacks reach the recorder only through the relay and a
    // queued call; both outlive the stream, which lopeta() stops first.
    QObject* konteksti = m_konteksti.get();
    const std::int64_t tämä = m_sukupolvi;
    const bool käynnistyi = laite->käynnistä(
        [v = välitin.get()](const float* näytteet, int kehyksiä, int kanavia) {
            v->vastaanota(näytteet, kehyksiä, kanavia);
        },
        std::move(lähtö),
        [this, konteksti, tämä] {
            // Qt drops the queued call if the context object is destroyed first, so `this` is not
            // used after the recorder has gone.
            QMetaObject::invokeMethod(konteksti, [this, tämä] { laiteMuuttui(tämä); }, Qt::QueuedConnection);
        });
    // The order matters: the device stops before the relay its callback points to goes, and the
    // relay's thread ends before the file is closed and removed.
    if (!käynnistyi) {
        laite->pysäytä();
        sessio.poista(Äänitarve::tallennus);
        välitin.reset();
        kirjoittaja->sulje();
        QFile::remove(kirjoittaja->url());
        qCCritical(aaniLoki, "Mikrofonin virta ei käynnistynyt");
        return epäonnistui(Aanivirhe(Aanivirhe::Tapaus::mikrofoniaEiOle));
    }

    // The members are filled only after a successful start, so a failed one leaves the recorder as
    // hylkää() left it.
    m_laite = std::move(laite);
    m_kirjoittaja = kirjoittaja;
    m_välitin = std::move(välitin);
    m_naksutin = std::move(naksutin);
    // Kept here because lopeta() needs the value after the device has been stopped.
    m_viive = m_laite->viive();
    m_keskeytyi = false;
    // The take goes on without clicks; the sheet tells the player why.
    m_metronomiMykkä = m_naksutin && !m_laite->lähtöKäynnissä();
    if (m_metronomiMykkä)
        qCCritical(aaniLoki, "Metronomin ulostulo ei auennut: tallennus jatkuu ilman naksutusta");
    m_tila = Tila::tallentaa;
    m_vahti = std::make_unique<Tallennusvahti>(kirjoittaja, Tallennusvahti::Asetukset{
                                                                .syötteenOdotus = syötteenOdotus,
                                                                .enimmäiskesto = enimmäiskesto,
                                                                .kello = m_asetukset.kello,
                                                            });
    // Without the timer, the owner has to call kierros() for the level, the length and the limits
    // to be followed.
    if (m_asetukset.ajastin) {
        if (!m_ajastin) {
            m_ajastin = std::make_unique<QTimer>();
            m_ajastin->setTimerType(Qt::PreciseTimer);
            m_ajastin->setInterval(Tallennusvahti::väli);
            m_ajastin->callOnTimeout([this] { kierros(); });
        }
        m_ajastin->start();
    }
    ilmoita();
    if (valmis)
        valmis(std::nullopt);
}

std::optional<Tallenne> Tallennin::lopeta()
{
    // A repeated call returns the take already made, or none if there is none.
    if (m_tila != Tila::tallentaa || !m_kirjoittaja)
        return m_tallenne;
    // The stream stops first, then the relay hands on its last frames, and
    // only then the file is closed: nothing recorded is lost.
    if (m_laite) {
        m_laite->pysäytä();
        m_asetukset.sessio->poista(Äänitarve::tallennus);
    }
    if (m_välitin)
        m_välitin->siirrä();
    // Joins the relay's thread, so nothing writes to the file when it is closed next.
    m_välitin.reset();
    m_kirjoittaja->sulje();
    if (m_ajastin)
        m_ajastin->stop();
    m_vahti.reset();
    // The device goes before the metronome, which its output callback points to.
    m_laite.reset();
    m_naksutin.reset();
    m_taso = 0;
    m_kesto = m_kirjoittaja->kesto();
    m_tila = Tila::tallennettu;
    std::optional<std::vector<double>> iskut;
    if (m_metronomi)
        iskut = Iskuntunnistus::ruudukko(m_metronomi->esisyötönKesto(), m_metronomi->tempo, m_kesto);
    m_tallenne = Tallenne{
        .url = m_kirjoittaja->url(),
        .kesto = m_kesto,
        .iskut = std::move(iskut),
        .viive = m_viive,
        .keskeytyi = m_keskeytyi,
    };
    ilmoita();
    return m_tallenne;
}

void Tallennin::hylkää()
{
    // Raised before anything else, so that pending permission answers and queued device notices
    // are already out of date.
    ++m_sukupolvi;
    // lopeta() reports too, so a listener sees tallennettu briefly before valmis.
    if (m_tila == Tila::tallentaa)
        lopeta();
    m_virhe.reset();
    if (m_tallenne)
        QFile::remove(m_tallenne->url);
    else if (m_kirjoittaja)
        QFile::remove(m_kirjoittaja->url());
    m_tallenne.reset();
    m_kirjoittaja.reset();
    m_kesto = 0;
    m_metronomiMykkä = false;
    m_tila = Tila::valmis;
    ilmoita();
}

void Tallennin::kierros()
{
    if (m_tila != Tila::tallentaa || !m_vahti) {
        if (m_ajastin)
            m_ajastin->stop();
        return;
    }
    // Without a thread of its own the relay is drained here, before the watcher looks at what was
    // written.
    if (!m_asetukset.välityssäie && m_välitin)
        m_välitin->siirrä();
    if (m_laite)
        m_laite->vahdi();
    switch (m_vahti->kierros()) {
    case Tallennusvahti::Päätös::eiSyötettä:
        hylkää();
        // Set after hylkää(), which clears the error, and therefore reported once more.
        m_virhe = Aanivirhe(Aanivirhe::Tapaus::eiSyötettä);
        ilmoita();
        return;
    case Tallennusvahti::Päätös::kirjoitusvirhe:
        // What reached the file stays a take; the error says why it ended.
        lopeta();
        m_virhe = Aanivirhe(Aanivirhe::Tapaus::tallennusKatkesi);
        ilmoita();
        return;
    // The limit is not acted on here: both cases go on to update the level and the length, and the
    // comparison below ends the take.
    case Tallennusvahti::Päätös::enimmäiskesto:
    case Tallennusvahti::Päätös::jatka:
        break;
    }
    m_taso = m_vahti->taso();
    m_kesto = m_vahti->kesto();
    if (m_kesto >= enimmäiskesto)
        lopeta();
    else
        ilmoita();
}

void Tallennin::laiteMuuttui(std::int64_t sukupolvi)
{
    // Only the first change of the take's own device counts.
    if (sukupolvi != m_sukupolvi || m_tila != Tila::tallentaa)
        return;
    qCInfo(aaniLoki, "Äänilaite vaihtui: tallennus pysäytetään");
    // Set before lopeta(), which copies it into the take.
    m_keskeytyi = true;
    lopeta();
}
