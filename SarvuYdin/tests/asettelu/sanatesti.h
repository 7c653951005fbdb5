#pragma once
// Shared by the lyric tests: notes, rests and chords with syllables, songs of
// such bars, and a language recognizer that answers as told.

#include "SarvuYdin/asettelu/kielentunnistin.h"
#include "SarvuYdin/malli/kappale.h"

#include <QMutex>
#include <QStringList>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& teksti, std::ostream* virta)
{
    *virta << '"' << teksti.toStdString() << '"';
}

namespace sanatesti {

inline Tapahtuma nuotti(std::optional<QString> tavu = std::nullopt, bool jatkuu = false, Kesto kesto = Kesto::neljäsosa,
                        bool piste = false)
{
    return Sävel{Sävelnimi::c, Oktaavi::yksiviivainen, std::nullopt, kesto, piste, tavu, jatkuu};
}

inline Tapahtuma tauko(std::optional<QString> tavu = std::nullopt, bool jatkuu = false, Kesto kesto = Kesto::neljäsosa,
                       bool piste = false)
{
    return Tauko{kesto, piste, tavu, jatkuu};
}

inline Sointu sointu(const QString& nimi)
{
    return Sointu{Sävelnimi::c, std::nullopt, Sointulaatu::duuri, nimi, {}, std::nullopt};
}

inline Tahdinsointu vapaa(double isku, const QString& nimi, std::optional<double> osuus = std::nullopt)
{
    return Tahdinsointu{isku, sointu(nimi), std::nullopt, osuus};
}

inline Tahdinsointu sidottu(double isku, const QString& nimi, int tapahtuma, int merkki)
{
    return Tahdinsointu{isku, sointu(nimi), Tavuankkuri{tapahtuma, merkki}, std::nullopt};
}

inline Kappale kappale(QList<Tahti> tahdit, Kappalelaji laji = Kappalelaji::sarvu, Tahtilaji tahtilaji = {4, 4},
                       double kohotahti = 0)
{
    Kappale k;
    k.laji = laji;
    k.tahdit = std::move(tahdit);
    k.tahtilaji = tahtilaji;
    k.kohotahti = kohotahti;
    return k;
}

inline Tahti tahti(QList<Tapahtuma> tapahtumat, QList<Tahdinsointu> soinnut = {})
{
    Tahti t;
    t.tapahtumat = std::move(tapahtumat);
    t.soinnut = std::move(soinnut);
    return t;
}

// The syllables of a bar as (text, continues) pairs, absent ones as "∅".
inline QStringList tavut(const Tahti& t)
{
    QStringList tulos;
    for (const Tapahtuma& e : t.tapahtumat)
        tulos.append(e.tavu() ? *e.tavu() + (e.tavuJatkuu() ? QStringLiteral("-") : QString()) : QStringLiteral("∅"));
    return tulos;
}

// The chord names of a bar's chords, in order.
inline QStringList nimet(const QList<Tahdinsointu>& soinnut)
{
    QStringList tulos;
    for (const Tahdinsointu& s : soinnut)
        tulos.append(s.sointu.nimi);
    return tulos;
}

// A recognizer that answers as told and remembers what it was asked.
class Valetunnistin : public Kielentunnistin {
public:
    explicit Valetunnistin(bool vastaus) : m_vastaus(vastaus) {}
    bool onSuomea(const QString& teksti) const override
    {
        QMutexLocker l(&m_lukko);
        m_kysytyt.append(teksti);
        return m_vastaus;
    }
    QStringList kysytyt() const
    {
        QMutexLocker l(&m_lukko);
        return m_kysytyt;
    }

private:
    bool m_vastaus;
    mutable QMutex m_lukko;
    mutable QStringList m_kysytyt;
};

// Puts a recognizer in place for one scope; the dictionary's one afterwards.
class Tunnistinvalinta {
public:
    explicit Tunnistinvalinta(bool vastaus) : m_tunnistin(std::make_shared<Valetunnistin>(vastaus))
    {
        Kielentunnistin::asetaNykyinen(m_tunnistin);
    }
    ~Tunnistinvalinta() { Kielentunnistin::asetaNykyinen(nullptr); }
    Tunnistinvalinta(const Tunnistinvalinta&) = delete;
    Tunnistinvalinta& operator=(const Tunnistinvalinta&) = delete;
    const Valetunnistin& tunnistin() const { return *m_tunnistin; }

private:
    std::shared_ptr<Valetunnistin> m_tunnistin;
};

} // namespace sanatesti
