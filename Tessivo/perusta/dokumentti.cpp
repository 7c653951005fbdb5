#include "Tessivo/perusta/dokumentti.h"

#include "SarvuPiirto/piirto/piirrettavaosa.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "SarvuYdin/muokkaus/muokkausrajat.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/lukusuoja.h"
#include "Tessivo/perusta/tiedostot.h"

#include <QFileInfo>
#include <QUndoCommand>

// One write of the song: the document value and the editor's place before
// and after it.
class Kappalemuutos : public QUndoCommand {
public:
    Kappalemuutos(Dokumentti& dokumentti, SarvuDokumentti ennen, SarvuDokumentti jälkeen, std::any kohtaEnnen,
                  std::optional<int> yhdistettävä = std::nullopt)
        : m_dokumentti(dokumentti), m_ennen(std::move(ennen)), m_jälkeen(std::move(jälkeen)),
          m_kohtaEnnen(std::move(kohtaEnnen)), m_yhdistettävä(yhdistettävä)
    {
    }
    ~Kappalemuutos() override
    {
        if (m_dokumentti.m_avoinAskel == this)
            m_dokumentti.m_avoinAskel = nullptr;
    }
    void undo() override
    {
        if (m_dokumentti.m_avoinAskel == this)
            m_dokumentti.suljeAskel();
        m_dokumentti.vaihdaArvo(m_ennen, &m_kohtaEnnen);
    }
    void redo() override
    {
        // The first redo is the write itself: the editor sets its own place.
        m_dokumentti.vaihdaArvo(m_jälkeen, m_tehty ? &m_kohtaJälkeen : nullptr);
        m_tehty = true;
    }
    // Joinable writes share one id; their keys decide whether they join.
    int id() const override { return m_yhdistettävä ? 1 : -1; }
    bool mergeWith(const QUndoCommand* toinen) override
    {
        const auto* seuraava = static_cast<const Kappalemuutos*>(toinen);
        if (!m_yhdistettävä || seuraava->m_yhdistettävä != m_yhdistettävä)
            return false;
        m_jälkeen = seuraava->m_jälkeen;
        setObsolete(m_jälkeen.tiedosto.kappale == m_ennen.tiedosto.kappale);
        // The joined step is open again: its place after moves on.
        m_dokumentti.m_avoinAskel = this;
        return true;
    }
    void asetaKohtaJälkeen(std::any kohta) { m_kohtaJälkeen = std::move(kohta); }

private:
    Dokumentti& m_dokumentti;
    SarvuDokumentti m_ennen;
    SarvuDokumentti m_jälkeen;
    std::any m_kohtaEnnen;
    std::any m_kohtaJälkeen;
    std::optional<int> m_yhdistettävä;
    bool m_tehty = false;
};

Dokumentti::Dokumentti(SarvuDokumentti arvo, std::optional<QString> polku, QObject* vanhempi)
    : QObject(vanhempi), m_arvo(std::move(arvo)), m_polku(std::move(polku))
{
    connect(&m_historia, &QUndoStack::cleanChanged, this,
            [this](bool puhdas) { Q_EMIT muokattuMuuttui(!puhdas); });
}

Dokumentti::~Dokumentti()
{
    // The history empties as it goes: that is no change of the song that
    // the document's children (its recovery copy) should still hear of.
    m_historia.blockSignals(true);
}

Dokumentti* Dokumentti::uusi(QObject* vanhempi)
{
    return new Dokumentti(SarvuDokumentti::uusi(), std::nullopt, vanhempi);
}

namespace {

// A reading that nobody waits for any more.
struct Lukuperuttu : std::exception {};

Dokumentti::Luettu luettu(const QFileInfo& tieto, const std::atomic_bool* peruttu)
{
    const auto jatka = [peruttu] {
        if (peruttu && peruttu->load())
            throw Lukuperuttu();
    };
    const Tiedostotyyppi tyyppi = Tiedostotyypit::tyyppi(tieto.fileName());
    // An import above its limit is refused from its size, unread.
    if (Tiedostotyypit::onTuontityyppi(tyyppi))
        Tuonti::tarkistaKoko(tieto.size());
    jatka();
    const QByteArray tavut = lueTiedosto(tieto.filePath());
    jatka();
    SarvuDokumentti arvo = SarvuDokumentti::lue(tavut, tyyppi, tieto.fileName());
    jatka();
    return {std::move(arvo), Levytila::tavuista(tavut)};
}

} // namespace

Dokumentti* Dokumentti::avaa(const QString& polku, QObject* vanhempi)
{
    std::variant<Luettu, Syötevirhe> tulos = lue(polku);
    if (Syötevirhe* virhe = std::get_if<Syötevirhe>(&tulos))
        throw *virhe;
    return luetusta(std::get<Luettu>(std::move(tulos)), polku, vanhempi);
}

Dokumentti* Dokumentti::luetusta(Luettu luettu, const QString& polku, QObject* vanhempi)
{
    auto* dokumentti = new Dokumentti(std::move(luettu.arvo), QFileInfo(polku).absoluteFilePath(), vanhempi);
    dokumentti->m_levyllä = std::move(luettu.levyllä);
    return dokumentti;
}

std::variant<Dokumentti::Luettu, Syötevirhe> Dokumentti::lue(const QString& polku, const std::atomic_bool* peruttu)
{
    const QFileInfo tieto(polku);
    return lukusuojattu([&] { return luettu(tieto, peruttu); }, lukukelvotonTiedosto(tieto.fileName()));
}

bool Dokumentti::asetaKappale(const Kappale& kappale)
{
    return kirjaa(kappale, std::nullopt);
}

bool Dokumentti::asetaKappaleYhdistäen(const Kappale& kappale, int avain)
{
    return kirjaa(kappale, avain);
}

void Dokumentti::asetaMuokkauskohta(Muokkauskohta kohta)
{
    m_kohta = std::move(kohta);
}

std::any Dokumentti::kohta() const
{
    return m_kohta.ota ? m_kohta.ota() : std::any();
}

void Dokumentti::asetaKeskeneräinen(const void* omistaja, Keskeneräinen keskeneräinen)
{
    m_keskeneräisenOmistaja = omistaja;
    m_keskeneräinen = std::move(keskeneräinen);
    Q_EMIT keskeneraistaMuuttui();
}

void Dokumentti::poistaKeskeneräinen(const void* omistaja)
{
    if (!omistaja || omistaja != m_keskeneräisenOmistaja)
        return;
    m_keskeneräisenOmistaja = nullptr;
    m_keskeneräinen = {};
    Q_EMIT keskeneraistaMuuttui();
}

void Dokumentti::keskeneräinenMuuttui()
{
    Q_EMIT keskeneraistaMuuttui();
}

bool Dokumentti::onKeskeneräistä() const
{
    return m_keskeneräisenOmistaja && m_keskeneräinen.muuttunut && m_keskeneräinen.muuttunut();
}

bool Dokumentti::viimeistele()
{
    if (m_viedään || !onKeskeneräistä() || !m_keskeneräinen.vie)
        return true;
    // The field's own write comes back through kirjaa(), which must not take the words again.
    m_viedään = true;
    const bool vietiin = m_keskeneräinen.vie();
    m_viedään = false;
    return vietiin;
}

std::optional<Kappale> Dokumentti::kappaleKeskeneräisineen() const
{
    if (!onKeskeneräistä() || !m_keskeneräinen.lisää)
        return std::nullopt;
    Kappale kappale = m_arvo.tiedosto.kappale;
    m_keskeneräinen.lisää(kappale);
    return kappale;
}

bool Dokumentti::keskeneräinenHylätään() const
{
    const std::optional<Kappale> kappale = kappaleKeskeneräisineen();
    return kappale && Muokkausrajat::tarkista(m_arvo.tiedosto.kappale, *kappale, m_arvo.tiedosto.sanateksti);
}

SarvuDokumentti Dokumentti::arvoKeskeneräisineen() const
{
    SarvuDokumentti arvo = m_arvo;
    std::optional<Kappale> kappale = kappaleKeskeneräisineen();
    if (!kappale)
        return arvo;
    // The limits that every edit keeps: a copy with the refused text could
    // not be written. The words typed before it, which the last copy may
    // already hold, are still worth keeping.
    const auto kelpaa = [this](const Kappale& k) {
        return !Muokkausrajat::tarkista(m_arvo.tiedosto.kappale, k, m_arvo.tiedosto.sanateksti);
    };
    if (kelpaa(*kappale)) {
        if (m_keskeneräinen.kelpasi)
            m_keskeneräinen.kelpasi();
    } else {
        kappale = m_arvo.tiedosto.kappale;
        if (m_keskeneräinen.lisääKelvannut)
            m_keskeneräinen.lisääKelvannut(*kappale);
        if (!kelpaa(*kappale))
            return arvo;
    }
    arvo.tiedosto.kappale = std::move(*kappale);
    return arvo;
}

bool Dokumentti::kumoa()
{
    if (!viimeistele())
        return false;
    m_historia.undo();
    return true;
}

bool Dokumentti::teeUudelleen()
{
    // Words typed since the last step are the newest change: nothing is
    // redone over them, and redoing never makes a step of its own.
    if (!voiTehdäUudelleen())
        return false;
    m_historia.redo();
    return true;
}

bool Dokumentti::kirjaa(const Kappale& kappale, std::optional<int> yhdistettävä)
{
    if (kappale == m_arvo.tiedosto.kappale)
        return true;
    if (!m_viedään && onKeskeneräistä())
        return kirjaaKeskeneräisenJälkeen(kappale, yhdistettävä);
    // Every edit comes this way: none makes a song that cannot be saved.
    if (const std::optional<Syötevirhe> virhe = Muokkausrajat::tarkista(m_arvo.tiedosto.kappale, kappale, m_arvo.tiedosto.sanateksti)) {
        Q_EMIT muokkausHylattiin(virhe->viesti(), virhe->ohje().value_or(QString()));
        return false;
    }
    SarvuDokumentti uusi = m_arvo;
    uusi.tiedosto.kappale = kappale;
    // The place now is where the previous edit left the editor and where this one starts.
    suljeAskel();
    auto* askel = new Kappalemuutos(*this, m_arvo, std::move(uusi), kohta(), yhdistettävä);
    m_avoinAskel = askel;
    m_historia.push(askel); // a joined step deletes `askel` and opens the one it joined
    if (!m_avoinAskel || m_sulkeminenJonossa || !m_kohta.ota)
        return true;
    // The edit sets the editor's place after its write, in the same event.
    m_sulkeminenJonossa = true;
    QMetaObject::invokeMethod(this, [this] {
        m_sulkeminenJonossa = false;
        suljeAskel();
    }, Qt::QueuedConnection);
    return true;
}

bool Dokumentti::kirjaaKeskeneräisenJälkeen(const Kappale& kappale, std::optional<int> yhdistettävä)
{
    // The edit was made on the song without the field's words: they go into
    // its song as the field's commit would put them, before the field takes
    // them into the song as a step of their own (which may close the field).
    Kappale sanoineen = kappale;
    if (m_keskeneräinen.lisää)
        m_keskeneräinen.lisää(sanoineen);
    if (!viimeistele())
        return false;
    return kirjaa(sanoineen, yhdistettävä);
}

void Dokumentti::suljeAskel()
{
    if (!m_avoinAskel)
        return;
    m_avoinAskel->asetaKohtaJälkeen(kohta());
    m_avoinAskel = nullptr;
}

void Dokumentti::vaihdaArvo(const SarvuDokumentti& arvo, const std::any* kohta)
{
    m_arvo = arvo;
    Q_EMIT kappaleMuuttui();
    // After every reaction to the song: a track exchange undone has moved
    // the edited track back already, and the stored place wins over it.
    if (kohta && kohta->has_value() && m_kohta.palauta)
        m_kohta.palauta(*kohta);
}

void Dokumentti::tallenna()
{
    Q_ASSERT(m_polku);
    if (m_polku)
        tallennaNimellä(*m_polku);
}

void Dokumentti::tallennaNimellä(const QString& polku)
{
    const QByteArray tavut = m_arvo.kirjoita();
    kirjoitaTiedosto(polku, tavut);
    m_levyllä = Levytila::tavuista(tavut);
    const QString uusiPolku = QFileInfo(polku).absoluteFilePath();
    const bool vaihtui = m_polku != uusiPolku;
    m_polku = uusiPolku;
    m_historia.setClean();
    if (vaihtui)
        Q_EMIT polkuMuuttui();
}

bool Dokumentti::muuttunutLevyllä() const
{
    return m_polku && m_levyllä && m_levyllä->muuttunut(*m_polku);
}

QString Dokumentti::näyttönimi() const
{
    // A title bar or a question shows no more than a long line of a title.
    constexpr qsizetype pisin = 200;
    const QString nimi = kappale().nimi.trimmed();
    return nimi.isEmpty() ? näytettäväOtsikko(nimi) : Piirrettava::lyhennetty(nimi, pisin);
}
