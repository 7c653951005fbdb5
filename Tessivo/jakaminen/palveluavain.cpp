/*
 * Keeps one service key in memory and mirrors it to the system's secret store, whose answers come
 * through callbacks. Each request raises m_kesken until its answer arrives, and takes a new number
 * from m_sukupolvi, so that a late answer cannot overwrite a newer choice. The key held here goes
 * before one from the settings. Listeners follow the state through muuttui, sent both when a
 * request starts and when it is answered.
 */
#include "Tessivo/jakaminen/palveluavain.h"

#include "SarvuYdin/alusta/asetusvarasto.h"
#include "Tessivo/alusta/salaisuusvarasto.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <algorithm>

Palveluavain& Palveluavain::jaettu()
{
    // Made and loaded on first use and never deleted. A stored key may arrive only later, so users
    // of avain() should also listen to muuttui.
    static Palveluavain* avain = [] {
        auto* a = new Palveluavain;
        a->lataa();
        return a;
    }();
    return *avain;
}

Palveluavain::Palveluavain() = default;

void Palveluavain::lataaUudelleen()
{
    m_oma.reset();
    m_omaAvainnipussa = false;
    m_avainnipunTila = Salaisuustulos::Tila::ok;
    m_virhe.clear();
    lataa();
}

void Palveluavain::lataa()
{
    // If this read is number 1 and aseta runs meanwhile as number 2, the answer to 1 no longer
    // matches and the new key stays.
    const int sukupolvi = ++m_sukupolvi;
    ++m_kesken;
    Salaisuusvarasto::jaettu()->lue(nimi, this, [this, sukupolvi](const Salaisuustulos& t) {
        --m_kesken;
        if (t.tila == Salaisuustulos::Tila::eiPalvelua || t.tila == Salaisuustulos::Tila::virhe)
            avainnippuEiVastaa("read", t);
        // A key set while the keyring was read stands.
        if (sukupolvi == m_sukupolvi && t.tila == Salaisuustulos::Tila::ok && !t.arvo.isEmpty()) {
            m_oma = t.arvo;
            m_omaAvainnipussa = true;
        }
        Q_EMIT muuttui();
    });
    Q_EMIT muuttui();
}

void Palveluavain::avainnippuEiVastaa(const char* toiminto, const Salaisuustulos& tulos)
{
    Salaisuusvarasto::kirjaa(toiminto, nimi, tulos);
    m_avainnipunTila = tulos.tila;
}

std::optional<QString> Palveluavain::avain() const
{
    if (m_oma)
        return m_oma;
    // The administrator's key, from the system-wide configuration (or, from
    // older versions, a key written by hand into the settings).
    const std::optional<QString> ylläpitäjän = Asetus::teksti(nimi);
    if (ylläpitäjän && !ylläpitäjän->isEmpty())
        return ylläpitäjän;
    return std::nullopt;
}

Palveluavain::Lähde Palveluavain::lähde() const
{
    // A key that the keyring has not confirmed counts as istunto, also while its write is still
    // under way.
    if (m_oma)
        return m_omaAvainnipussa ? Lähde::avainnippu : Lähde::istunto;
    return avain() ? Lähde::ylläpitäjä : Lähde::ei;
}

bool Palveluavain::aseta(const QString& uusi)
{
    // Spaces and line breaks around a pasted key are dropped before the checks; those inside it
    // remain, and a line break there is refused.
    const QString avain = uusi.trimmed();
    // U+2028 and U+2029 are named separately because Unicode puts them in separator categories,
    // not among the control characters.
    const bool ohjausmerkki = std::any_of(avain.cbegin(), avain.cend(), [](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == u'\u2028' || c == u'\u2029'; });
    if (avain.isEmpty() || avain.size() > enintäänMerkkejä || ohjausmerkki) {
        m_virhe = avain.isEmpty() ? tessivoteksti("Kirjoita avain ennen tallentamista.")
                  : ohjausmerkki  ? tessivoteksti("Avaimessa ei saa olla rivinvaihtoja eikä muita ohjausmerkkejä.")
                                  : tessivoteksti("Avain on liian pitkä.");
        Q_EMIT muuttui();
        return false;
    }
    const int sukupolvi = ++m_sukupolvi;
    // In force at once; the keyring's answer says whether it lasts.
    m_oma = avain;
    m_omaAvainnipussa = false;
    m_virhe.clear();
    ++m_kesken;
    Salaisuusvarasto::jaettu()->kirjoita(nimi, avain, this, [this, sukupolvi](const Salaisuustulos& t) {
        --m_kesken;
        if (t.tila == Salaisuustulos::Tila::ok) {
            m_avainnipunTila = Salaisuustulos::Tila::ok;
            // If a newer key or a removal has come since, this answer says nothing about the
            // present key.
            if (sukupolvi == m_sukupolvi)
                m_omaAvainnipussa = true;
        } else {
            // The key stays in m_oma and works for this session, though it is not stored.
            avainnippuEiVastaa("write", t);
        }
        Q_EMIT muuttui();
    });
    Q_EMIT muuttui();
    return true;
}

void Palveluavain::poista()
{
    // The new number also keeps a read still under way from bringing the removed key back.
    const int sukupolvi = ++m_sukupolvi;
    // avain() can still return a key after this, if the settings hold one.
    m_oma.reset();
    m_omaAvainnipussa = false;
    m_virhe.clear();
    ++m_kesken;
    Salaisuusvarasto::jaettu()->poista(nimi, this, [this, sukupolvi](const Salaisuustulos& t) {
        --m_kesken;
        // A key left in the keyring would come back at the next start: say so.
        if (t.tila == Salaisuustulos::Tila::virhe) {
            Salaisuusvarasto::kirjaa("delete", nimi, t);
            // The message is left out when a newer key or request has replaced this removal.
            if (sukupolvi == m_sukupolvi)
                m_virhe = tessivoteksti("Avainta ei voitu poistaa avainnipusta, joten se on taas käytössä, kun Tessivo käynnistetään seuraavan kerran.")
                          + u' ' + tessivoteksti("Avainnippu voi olla lukittu. Avaa se ja poista avain uudelleen.");
        } else if (t.tila == Salaisuustulos::Tila::eiPalvelua) {
            avainnippuEiVastaa("delete", t);
        }
        Q_EMIT muuttui();
    });
    Q_EMIT muuttui();
}
