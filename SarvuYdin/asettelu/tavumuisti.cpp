/*
 * Remembers, per syllable text, how it was set in each slot, in two generations behind one mutex.
 * A lookup tries the young generation first, then takes the syllable with all its slots out of the
 * old one and puts it into the young, so a text is in one generation at a time. When the young
 * would pass or has passed a limit it becomes the old one, and what the old one held is dropped.
 */
#include "SarvuYdin/asettelu/tavumuisti.h"

#include <algorithm>
#include <utility>

namespace {

// The units a slot holds besides the syllable's text: a row that is the text
// itself (a syllable set whole) shares its letters.
qsizetype rivienMerkit(const QString& teksti, const Tavumuisti::Tieto& tieto)
{
    qsizetype merkkejä = 0;
    if (tieto.asettelu)
        for (const QString& rivi : tieto.asettelu->rivit)
            if (rivi.constData() != teksti.constData())
                merkkejä += rivi.size();
    return merkkejä;
}

} // namespace

qsizetype Tavumuisti::merkit(const QString& teksti, const Paikat& paikat)
{
    // The text counts once however many slots it has: six letters with one slot set whole and one
    // cut into rows of 3 and 3 make 6 + 0 + 6 = 12.
    qsizetype merkkejä = teksti.size();
    for (const Paikka& paikka : paikat)
        merkkejä += rivienMerkit(teksti, paikka.tieto);
    return merkkejä;
}

std::optional<Tavumuisti::Tieto> Tavumuisti::tieto(const QString& teksti, const Avain& avain) const
{
    // The lock spans the search and the move between generations. The private helpers rely on it
    // and must not lock again, as the mutex is not recursive.
    const QMutexLocker lukittu(&m_lukko);
    auto kohta = m_nuoret.tavut.constFind(teksti);
    if (kohta == m_nuoret.tavut.cend()) {
        std::optional<std::pair<QString, Paikat>> vanha = vanhoista(teksti);
        if (!vanha)
            return std::nullopt;
        // Asked for again: it moves to the young generation with its slots.
        lisää(vanha->first, std::move(vanha->second));
        // Looked up again because lisää() changes the hash and may start a new generation, so the
        // earlier iterator is of no use.
        kohta = m_nuoret.tavut.constFind(teksti);
    }
    for (const Paikka& paikka : *kohta)
        if (paikka.avain == avain)
            return paikka.tieto;
    return std::nullopt;
}

void Tavumuisti::muista(const QString& teksti, const Avain& avain, const Tieto& tieto) const
{
    const QMutexLocker lukittu(&m_lukko);
    const auto kohta = m_nuoret.tavut.find(teksti);
    if (kohta == m_nuoret.tavut.end()) {
        // The old generation's slots of the text come along.
        std::pair<QString, Paikat> uusi =
            vanhoista(teksti).value_or(std::pair<QString, Paikat>{pysyväTeksti(teksti), {}});
        Paikat& paikat = uusi.second;
        const auto sama = std::find_if(paikat.begin(), paikat.end(), [&](const Paikka& p) { return p.avain == avain; });
        if (sama == paikat.end())
            paikat.append({avain, tieto});
        else if (tieto.asettelu)
            sama->tieto = tieto;
        lisää(uusi.first, std::move(paikat));
        return;
    }
    // Rows are compared with the text by address, so the stored key is used here and not the
    // caller's equal copy: vanhoista() later subtracts counts made with that same key.
    const QString& avainteksti = kohta.key();
    const auto sama = std::find_if(kohta->begin(), kohta->end(), [&](const Paikka& p) { return p.avain == avain; });
    if (sama != kohta->end()) {
        if (!tieto.asettelu)
            return;
        // The slot count stays and only the rows differ, so the change may be negative.
        m_nuoret.merkkejä += rivienMerkit(avainteksti, tieto) - rivienMerkit(avainteksti, sama->tieto);
        sama->tieto = tieto;
    } else {
        kohta->append({avain, tieto});
        ++m_nuoret.asetteluja;
        m_nuoret.merkkejä += rivienMerkit(avainteksti, tieto);
    }
    // A slot added to a syllable already here may fill the generation too.
    if (m_nuoret.asetteluja > m_rajat.asetteluja || m_nuoret.merkkejä > m_rajat.merkkejä)
        m_vanhat = std::exchange(m_nuoret, Sukupolvi{});
}

std::optional<std::pair<QString, Tavumuisti::Paikat>> Tavumuisti::vanhoista(const QString& teksti) const
{
    const auto kohta = m_vanhat.tavut.find(teksti);
    if (kohta == m_vanhat.tavut.end())
        return std::nullopt;
    // The key is copied before the erase; it still shares its letters, so merkit() subtracts what
    // was added.
    std::pair<QString, Paikat> otettu{kohta.key(), std::move(*kohta)};
    m_vanhat.tavut.erase(kohta);
    m_vanhat.asetteluja -= otettu.second.size();
    m_vanhat.merkkejä -= merkit(otettu.first, otettu.second);
    return otettu;
}

void Tavumuisti::lisää(const QString& teksti, Paikat paikat) const
{
    const qsizetype asetteluja = paikat.size();
    const qsizetype merkkejä = merkit(teksti, paikat);
    // Checked before inserting, so the new entry lands in the young generation even if it alone
    // exceeds a limit. With 399,999 slots held and a limit of 400,000, adding two starts a new
    // generation holding 2.
    if (m_nuoret.asetteluja + asetteluja > m_rajat.asetteluja || m_nuoret.merkkejä + merkkejä > m_rajat.merkkejä)
        m_vanhat = std::exchange(m_nuoret, Sukupolvi{});
    // The text must not be in the young generation yet, or its slots would be counted twice.
    m_nuoret.tavut.insert(teksti, std::move(paikat));
    m_nuoret.asetteluja += asetteluja;
    m_nuoret.merkkejä += merkkejä;
}
