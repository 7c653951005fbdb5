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

#include "SarvuYdin/asettelu/tekstimittari.h"

#include <QHash>
#include <QMutex>
#include <array>
#include <atomic>
#include <memory>
#include <optional>

class Leveysmuisti {
public:
    Leveysmuisti();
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
        if (const std::optional<double> w = muistettu(teksti, t))
            return *w;
        const double w = mittaa();
        muista(teksti, t, w);
        return w;
    }

private:
    std::optional<double> muistettu(const QString& teksti, int tyyli) const;
    void muista(const QString& teksti, int tyyli, double leveys) const;

    // Characters below this one (Latin, Greek, Cyrillic and the general
    // punctuation) are kept apart.
    static constexpr char16_t kirjaimia = 0x2100;
    // The largest song holds 100 000 syllables, and about as many of them cut
    // short; past this, or past as many letters as such a song's texts hold
    // (a syllable may be thousands of letters long), everything is forgotten
    // and measured anew.
    static constexpr qsizetype enintään = 400'000;
    static constexpr qsizetype enintäänMerkkejä = 16 * 1024 * 1024;
    mutable std::array<std::array<std::atomic<double>, kirjaimia>, 2> m_kirjaimet; // per style; −1 until measured
    mutable QMutex m_lukko;
    mutable std::array<QHash<QString, double>, 2> m_tekstit; // per style
    mutable qsizetype m_merkkejä = 0; // in m_tekstit
};

class Mittausmuisti : public Tekstimittari {
public:
    explicit Mittausmuisti(std::shared_ptr<const Tekstimittari> mittari) : m_mittari(std::move(mittari)) {}

    double leveys(const QString& teksti, Tekstityyli tyyli) const override
    {
        return m_muisti.leveys(teksti, tyyli, [&] { return m_mittari->leveys(teksti, tyyli); });
    }
    bool muistaa() const override { return true; }

private:
    std::shared_ptr<const Tekstimittari> m_mittari;
    Leveysmuisti m_muisti;
};
