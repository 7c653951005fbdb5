#include "SarvuSoitin/soitin/aanipalaute.h"

#include "SarvuSoitin/soitin/aanimuoto.h"
#include "SarvuSoitin/soitin/aanisessio.h"
#include "SarvuSoitin/soitin/portaudiolaite.h"
#include "SarvuSoitin/soitin/tyhjalaite.h"
#include "SarvuYdin/aikajana/aikajana.h"
#include "SarvuYdin/malli/korkeus.h"
#include "SarvuYdin/malli/soitin.h"
#include "SarvuYdin/malli/sointu.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

namespace {

const QLoggingCategory& loki()
{
    static const QLoggingCategory kategoria("com.orvastiworks.tessivo.aani");
    return kategoria;
}

// A timeline sounds this long after the render clock at its start.
constexpr double ennakko = 0.12;
// A stream that has not asked for a buffer for this long is started again.
constexpr double hiljainenVirta = 0.5;
constexpr int vahdinVäliMs = 1000;
// Strength of a preview of a track's note.
constexpr double esikuuntelunVoimakkuus = 0.35;
constexpr double soinnunVoimakkuus = 0.18;

} // namespace

Äänipalaute::Äänipalaute(Asetukset uudet) : asetukset(std::move(uudet))
{
    if (!asetukset.nyt)
        asetukset.nyt = isäntäaika;
    if (!asetukset.sessio)
        asetukset.sessio = &Äänisessio::jaettu();
}

Äänipalaute::~Äänipalaute()
{
    pura();
}

Äänipalaute& Äänipalaute::jaettu()
{
    // Never destroyed: the audio thread may still be in the voice store while
    // static objects are torn down. The stream itself is closed when the
    // application object goes.
    static Äänipalaute* palaute = [] {
        auto* uusi = new Äänipalaute({
            .laite = [] { return std::make_unique<PortAudiolaite>(); },
            .varalaite = [] { return std::make_unique<Tyhjälaite>(); },
        });
        qAddPostRoutine([] {
            jaettu().vahtiajastin.reset();
            jaettu().pura();
        });
        return uusi;
    }();
    return *palaute;
}

// --- the device -------------------------------------------------------------

Äänilaite::Täyttäjä Äänipalaute::täyttäjä()
{
    return [this](float* ulos, int kehyksiä, std::optional<double> isäntäaika, double näytetaajuus) {
        ääniVarasto.täytä(ulos, kehyksiä, isäntäaika, näytetaajuus);
        viimeisinPuskuri.store(asetukset.nyt(), std::memory_order_relaxed);
    };
}

bool Äänipalaute::avaa(std::unique_ptr<Äänilaite>& laite)
{
    if (!laite)
        return false;
    viimeisinPuskuri.store(asetukset.nyt(), std::memory_order_relaxed);
    if (!laite->käynnistä(täyttäjä()))
        return false;
    nykyinenLaite = std::move(laite);
    return true;
}

void Äänipalaute::pura()
{
    if (nykyinenLaite)
        nykyinenLaite->pysäytä();
    nykyinenLaite.reset();
    käyttääVaralaitetta = false;
}

void Äänipalaute::käynnistä()
{
    asetukset.sessio->lisää(Äänitarve::toisto);
    const double nyt = asetukset.nyt();
    if (nykyinenLaite && nykyinenLaite->käynnissä() && !korttiaYritetäänTaas(nyt))
        return;

    pura();
    viimeYritys = nyt;
    std::unique_ptr<Äänilaite> kortti = asetukset.laite ? asetukset.laite() : nullptr;
    if (avaa(kortti)) {
        if (tyhjäänLaitteeseen())
            qCInfo(loki()) << "Sound card open again:" << nykyinenLaite->nimi();
        ilmoittaja->asetaTyhjaanLaitteeseen(false);
    } else {
        käytäVaralaitetta(kortti ? kortti->virhe() : QStringLiteral("none configured"));
    }

    if (asetukset.vahti && !vahtiajastin && QCoreApplication::instance()) {
        vahtiajastin = std::make_unique<QTimer>();
        vahtiajastin->setInterval(vahdinVäliMs);
        vahtiajastin->callOnTimeout([this] { vahdi(); });
        vahtiajastin->start();
    }
}

bool Äänipalaute::korttiaYritetäänTaas(double nyt) const
{
    return käyttääVaralaitetta && asetukset.laite && (!viimeYritys || nyt - *viimeYritys >= asetukset.uusiYritys);
}

void Äänipalaute::käytäVaralaitetta(const QString& syy)
{
    // The clock must keep running: presentations count in and recordings end
    // by it. Logged once until a sound card opens again.
    asetukset.sessio->asetaAktiivinen(false);
    if (!tyhjäänLaitteeseen())
        qCWarning(loki()).noquote() << "No sound card plays (" + syy + "); sound goes to the null device";
    pura();
    std::unique_ptr<Äänilaite> vara = asetukset.varalaite ? asetukset.varalaite() : nullptr;
    käyttääVaralaitetta = avaa(vara);
    // Told last, when the output is settled: a window that hears it may ask for sound at once.
    ilmoittaja->asetaTyhjaanLaitteeseen(true);
}

void Äänipalaute::vahdi()
{
    if (!nykyinenLaite)
        return;
    const double nyt = asetukset.nyt();
    const double hiljaa = nyt - viimeisinPuskuri.load(std::memory_order_relaxed);
    if (nykyinenLaite->käynnissä() && hiljaa <= hiljainenVirta) {
        peräkkäisiäKatkoja = 0;
        // A card plugged in or chosen while the null device plays is taken
        // into use at the next try, without waiting for a sound to be asked for.
        if (korttiaYritetäänTaas(nyt))
            käynnistä();
        return;
    }
    const bool korttiKatkesi = !käyttääVaralaitetta;
    pura();
    // A card that opens again but again stops playing is given up until the
    // next try, so that the watchdog does not restart it every second.
    if (korttiKatkesi && ++peräkkäisiäKatkoja >= 2) {
        peräkkäisiäKatkoja = 0;
        viimeYritys = nyt;
        käytäVaralaitetta(QStringLiteral("the stream stops again after a restart"));
        return;
    }
    käynnistä();
}

double Äänipalaute::viive() const
{
    return nykyinenLaite ? nykyinenLaite->viive() : 0;
}

// --- playback ---------------------------------------------------------------

double Äänipalaute::nykyhetki() const
{
    return ääniVarasto.arvioituKello(asetukset.nyt()) - viive();
}

double Äänipalaute::kello(double isäntäaika) const
{
    return ääniVarasto.kello(isäntäaika, asetukset.nyt()) - viive();
}

double Äänipalaute::soita(const Aikajana& aikajana, Toistoäänet valitut)
{
    käynnistä();
    ääniVarasto.pysäytä();
    ++kerta;
    const double alku = ääniVarasto.kello() + ennakko;
    ääniVarasto.ajoita(Äänimuoto::äänet(aikajana, valitut, alku));
    return alku;
}

void Äänipalaute::pysäytä()
{
    ++kerta;
    ääniVarasto.pysäytä();
}

// --- previews ---------------------------------------------------------------

void Äänipalaute::lisääEsikuuntelu(double taajuus, double voimakkuus, const Sointiväri& väri, int palaute)
{
    ääniVarasto.lisääSoiviin({.taajuus = taajuus, .voimakkuus = voimakkuus, .väri = väri, .palaute = palaute});
}

void Äänipalaute::lisääRaitaääni(int midi, const Raitatieto* raita)
{
    const Soitin soitin = raita ? raita->soitinlaji() : Soitin::piano;
    const Äänimuoto::TaajuusJaVäri ääni = Äänimuoto::sävel(soitin, midi);
    double voimakkuus = esikuuntelunVoimakkuus;
    if (raita && raita->voimakkuus)
        voimakkuus = *raita->voimakkuus <= 0 ? 0 : esikuuntelunVoimakkuus * raita->äänenvoimakkuus();
    lisääEsikuuntelu(ääni.taajuus, voimakkuus * ääni.väri.taso, ääni.väri, midi);
}

void Äänipalaute::soitaSävel(int midi, const Sointiväri& väri, double voimakkuus)
{
    if (!onPäällä)
        return;
    käynnistä();
    ääniVarasto.päästä(0, true);
    lisääEsikuuntelu(Äänimuoto::taajuus(midi), voimakkuus * väri.taso, väri, midi);
}

void Äänipalaute::soitaAinoa(int midi, const Raitatieto* raita)
{
    if (!onPäällä)
        return;
    käynnistä();
    ääniVarasto.päästä(0, true);
    lisääRaitaääni(midi, raita);
}

void Äänipalaute::soitaKorkeus(const Korkeus& korkeus, const Raitatieto* raita)
{
    soitaAinoa(korkeus.midi(), raita);
}

void Äänipalaute::soita(int midi, const Raitatieto* raita)
{
    if (!onPäällä)
        return;
    käynnistä();
    lisääRaitaääni(midi, raita);
}

void Äänipalaute::päästä(int midi)
{
    ääniVarasto.päästä(midi, false);
}

void Äänipalaute::soitaSointu(const Sointu& sointu, bool päästäEnsin)
{
    if (!onPäällä)
        return;
    käynnistä();
    if (päästäEnsin)
        ääniVarasto.päästä(0, true);
    for (const int m : midit(sointu))
        lisääEsikuuntelu(Äänimuoto::taajuus(m + 12), soinnunVoimakkuus, Sointiväri::piano(), m + 12);
}
