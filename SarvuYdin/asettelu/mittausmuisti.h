#pragma once
// Measured widths remembered. A page measures every syllable and chord name
// many times over (the widths, the minimum and grid units, every fitting
// attempt, every chord slot, every cut of a syllable too long for its note),
// mostly the same texts; a measurer that sets real type pays for each call,
// and a song laid out again after an edit asks for the same texts again.
//
// Leveysmuisti is the memory itself, safe to share between threads;
// Mittausmuisti is a measurer that remembers what another one measures, for
// a layout whose measurer does not remember (Tekstimittari::muistaa()).

#include "SarvuYdin/asettelu/tavumuisti.h"
#include "SarvuYdin/asettelu/tekstimittari.h"

#include <QHash>
#include <QMutex>
#include <array>
#include <atomic>
#include <memory>
#include <optional>

class Leveysmuisti {
public:
    // How much one generation holds (see below): texts, and their UTF-16 units.
    struct Rajat {
        qsizetype tekstejä = 600'000;
        qsizetype merkkejä = 48 * 1024 * 1024;
    };
    Leveysmuisti();
    explicit Leveysmuisti(Rajat rajat);
    Leveysmuisti(const Leveysmuisti&) = delete;
    Leveysmuisti& operator=(const Leveysmuisti&) = delete;

    // The width remembered for the text, or `mittaa()` measured now and
    // remembered. The text may be borrowed (QString::fromRawData): it is kept
    // as a copy of its own.
    template <class Mittaa>
    double leveys(const QString& teksti, Tekstityyli tyyli, Mittaa mittaa) const
    {
        const int t = tyyli == Tekstityyli::tavu ? 0 : 1;
        // A single character, as a syllable being cut asks of each of its
        // letters, and the ellipsis and the hyphen, are found without a lock.
        if (teksti.size() == 1 && teksti.front().unicode() < kirjaimia) {
            std::atomic<double>& kirjain = m_kirjaimet[t][teksti.front().unicode()];
            double w = kirjain.load(std::memory_order_relaxed);
            if (w < 0) {
                w = mittaa();
                kirjain.store(w, std::memory_order_relaxed);
            }
            return w;
        }
        // So is a pair of Latin-1 letters, as a syllable cut by its pairs
        // asks of each of them (Parimalli).
        if (teksti.size() == 2 && teksti.front().unicode() < pariKirjaimia && teksti.back().unicode() < pariKirjaimia) {
            std::atomic<double>& pari =
                m_parit[std::size_t(t) * pariKirjaimia * pariKirjaimia
                        + std::size_t(teksti.front().unicode()) * pariKirjaimia + teksti.back().unicode()];
            double w = pari.load(std::memory_order_relaxed);
            if (w < 0) {
                w = mittaa();
                pari.store(w, std::memory_order_relaxed);
            }
            return w;
        }
        if (const std::optional<double> w = muistettu(teksti, t))
            return *w;
        const double w = mittaa();
        muista(teksti, t, w);
        return w;
    }

private:
    std::optional<double> muistettu(const QString& teksti, int tyyli) const;
    void muista(const QString& teksti, int tyyli, double leveys) const;
    void lisää(const QString& teksti, int tyyli, double leveys) const; // m_lukko held

    // Characters below this one (Latin, Greek, Cyrillic and the general
    // punctuation) are kept apart.
    static constexpr char16_t kirjaimia = 0x2100;
    // Pairs of characters below this one are kept apart too.
    static constexpr std::size_t pariKirjaimia = 0x100;
    // The texts in two generations: new ones go to the young one, and a text
    // found in the old one moves back to the young. When the young one is
    // full the old one is let go, and the young becomes the old: what was
    // not asked for since is forgotten, oldest first, while what a song's
    // layout asks for again and again stays. A generation holds as many
    // texts and letters as the largest song asks for in one layout (100 000
    // syllables of up to thousands of letters, about as many cut short, and
    // 22 million letters of long syllables with the starts that tell they do
    // not fit), so a song laid out again after an edit finds them all. A text
    // of the song itself is kept shared with the song, not copied.
    struct Sukupolvi {
        std::array<QHash<QString, double>, 2> tekstit; // per style
        qsizetype määrä = 0;
        qsizetype merkkejä = 0;
    };
    const Rajat m_rajat;
    mutable std::array<std::array<std::atomic<double>, kirjaimia>, 2> m_kirjaimet; // per style; −1 until measured
    // per style, per first and second character; −1 until measured
    const std::unique_ptr<std::atomic<double>[]> m_parit;
    mutable QMutex m_lukko;
    mutable Sukupolvi m_nuoret;
    mutable Sukupolvi m_vanhat;
};

class Mittausmuisti : public Tekstimittari {
public:
    explicit Mittausmuisti(std::shared_ptr<const Tekstimittari> mittari) : m_mittari(std::move(mittari)) {}

    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        return m_muisti.leveys(teksti, tyyli, [&] { return m_mittari->leveys(teksti, tyyli); });
    }
    bool muistaa() const override { return true; }
    // The measurer's own, where it keeps one: it outlives this layout.
    const Tavumuisti* tavumuisti() const override
    {
        const Tavumuisti* oma = m_mittari->tavumuisti();
        return oma ? oma : &m_tavut;
    }

private:
    std::shared_ptr<const Tekstimittari> m_mittari;
    Leveysmuisti m_muisti;
    Tavumuisti m_tavut;
};
