#include "Tessivo/perusta/dokumentti.h"

#include "SarvuPiirto/piirto/piirrettavaosa.h"
#include "SarvuTuonti/tuonti/tuonti.h"
#include "Tessivo/alusta/tessivoteksti.h"
#include "Tessivo/perusta/lukusuoja.h"
#include "Tessivo/perusta/tiedostot.h"

#include <QFileInfo>
#include <QUndoCommand>

// One write of the song: the document value before and after it.
class Kappalemuutos : public QUndoCommand {
public:
    Kappalemuutos(Dokumentti& dokumentti, SarvuDokumentti ennen, SarvuDokumentti jälkeen,
                  std::optional<int> yhdistettävä = std::nullopt)
        : m_dokumentti(dokumentti), m_ennen(std::move(ennen)), m_jälkeen(std::move(jälkeen)),
          m_yhdistettävä(yhdistettävä)
    {
    }
    void undo() override { m_dokumentti.vaihdaArvo(m_ennen); }
    void redo() override { m_dokumentti.vaihdaArvo(m_jälkeen); }
    // Joinable writes share one id; their keys decide whether they join.
    int id() const override { return m_yhdistettävä ? 1 : -1; }
    bool mergeWith(const QUndoCommand* toinen) override
    {
        const auto* seuraava = static_cast<const Kappalemuutos*>(toinen);
        if (!m_yhdistettävä || seuraava->m_yhdistettävä != m_yhdistettävä)
            return false;
        m_jälkeen = seuraava->m_jälkeen;
        setObsolete(m_jälkeen.tiedosto.kappale == m_ennen.tiedosto.kappale);
        return true;
    }

private:
    Dokumentti& m_dokumentti;
    SarvuDokumentti m_ennen;
    SarvuDokumentti m_jälkeen;
    std::optional<int> m_yhdistettävä;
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

Dokumentti::Luettu luettu(const QFileInfo& tieto)
{
    const Tiedostotyyppi tyyppi = Tiedostotyypit::tyyppi(tieto.fileName());
    // An import above its limit is refused from its size, unread.
    if (Tiedostotyypit::onTuontityyppi(tyyppi))
        Tuonti::tarkistaKoko(tieto.size());
    const QByteArray tavut = lueTiedosto(tieto.filePath());
    return {SarvuDokumentti::lue(tavut, tyyppi, tieto.fileName()), Levytila::tavuista(tavut)};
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

std::variant<Dokumentti::Luettu, Syötevirhe> Dokumentti::lue(const QString& polku)
{
    const QFileInfo tieto(polku);
    return lukusuojattu([&] { return luettu(tieto); }, lukukelvotonTiedosto(tieto.fileName()));
}

void Dokumentti::asetaKappale(const Kappale& kappale)
{
    if (kappale == m_arvo.tiedosto.kappale)
        return;
    SarvuDokumentti uusi = m_arvo;
    uusi.tiedosto.kappale = kappale;
    m_historia.push(new Kappalemuutos(*this, m_arvo, std::move(uusi)));
}

void Dokumentti::asetaKappaleYhdistäen(const Kappale& kappale, int avain)
{
    if (kappale == m_arvo.tiedosto.kappale)
        return;
    SarvuDokumentti uusi = m_arvo;
    uusi.tiedosto.kappale = kappale;
    m_historia.push(new Kappalemuutos(*this, m_arvo, std::move(uusi), avain));
}

void Dokumentti::vaihdaArvo(const SarvuDokumentti& arvo)
{
    m_arvo = arvo;
    Q_EMIT kappaleMuuttui();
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
