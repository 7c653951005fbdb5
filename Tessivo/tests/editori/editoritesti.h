#pragma once
// Shared by the editor tests: a document over a song written in the bar
// notation of the editing tests, an editor on it, and key presses written as
// short texts so that a table row reads like what a teacher types:
// "c", "+", "8", "." and the named keys ← → ↑ ↓ ⏎ ␣ ⌫ ⌦ ⎋, with ⇧, ⌃ or ⌥
// in front for Shift, Meta or Alt ("⇧→", "⌃⏎", "⌥↓"), separated by spaces.

#include "SarvuYdin/tests/muokkaus/muokkaustesti.h"
#include "SarvuYdin/muokkaus/nappainkartta.h"
#include "Tessivo/editori/editoriohjain.h"
#include "Tessivo/perusta/dokumentti.h"

#include <QStringList>
#include <memory>

namespace editoritesti {

using namespace muokkaustesti;

struct Painallus {
    std::optional<Näppäin> näppäin;
    Näppäinliput liput;
};

inline Painallus painallus(QString sana)
{
    Painallus p;
    if (sana.startsWith(u'⇧') && sana.size() > 1) {
        p.liput.vaihto = true;
        sana.remove(0, 1);
    }
    if (sana.startsWith(u'⌃') && sana.size() > 1) {
        p.liput.muokkain = p.liput.ohjaus = true;
        sana.remove(0, 1);
    } else if (sana.startsWith(u'⌥') && sana.size() > 1) {
        p.liput.muokkain = p.liput.optio = true;
        sana.remove(0, 1);
    }
    using L = Näppäin::Laji;
    static const QList<std::pair<QString, L>> nimetyt = {
        {QStringLiteral("←"), L::vasen}, {QStringLiteral("→"), L::oikea}, {QStringLiteral("↑"), L::ylös},
        {QStringLiteral("↓"), L::alas}, {QStringLiteral("⏎"), L::enter}, {QStringLiteral("␣"), L::välilyönti},
        {QStringLiteral("⌫"), L::poisto}, {QStringLiteral("⌦"), L::eteenpäinPoisto}};
    if (sana == QStringLiteral("⎋")) {
        p.liput.escape = true;
        return p;
    }
    for (const auto& [nimi, laji] : nimetyt)
        if (sana == nimi)
            p.näppäin = Näppäin(laji);
    if (!p.näppäin)
        p.näppäin = Näppäin::merkki(sana);
    return p;
}

// A document of the song and an editor on it.
struct Editori {
    std::unique_ptr<Dokumentti> dokumentti;
    std::unique_ptr<EditoriOhjain> ohjain;

    explicit Editori(const Kappale& kappale)
    {
        SarvuDokumentti arvo;
        arvo.tiedosto.kappale = kappale;
        dokumentti = std::make_unique<Dokumentti>(arvo);
        ohjain = std::make_unique<EditoriOhjain>(*dokumentti);
    }

    const Kappale& kappale() const { return dokumentti->kappale(); }
    const Muokkaustila& tila() const { return ohjain->tila(); }
    Tekstit tahdit() const { return kuvaus(kappale()); }

    // Presses the keys one after another; true when the editor took the last.
    bool paina(const std::string& näppäimet)
    {
        bool käsitelty = false;
        for (const QString& sana : QString::fromStdString(näppäimet).split(u' ', Qt::SkipEmptyParts)) {
            const Painallus p = painallus(sana);
            käsitelty = ohjain->ohjaaNäppäin(p.näppäin, p.liput);
        }
        return käsitelty;
    }

    // The state with a change made to it, written back through the editor.
    template <class Muutos>
    void muutaTilaa(Muutos&& muutos)
    {
        Muokkaustila t = ohjain->tila();
        muutos(t);
        ohjain->asetaTila(t);
    }
};

} // namespace editoritesti
