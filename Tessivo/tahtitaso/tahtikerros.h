#pragma once
// The interactive layer of one laid-out bar, without a widget: which lane,
// event, cursor place, chord slot or chord place lies under a point, what a
// tap or a tap on a chord name does to the editor state, and where the
// editor's marks for the bar are drawn. Points given to it are in the bar's
// own scaled coordinates (its top-left corner at 0, 0); every hit test
// divides them by the scale first and works in layout points.

#include "SarvuYdin/asettelu/tahtiasettelu.h"
#include "Tessivo/editori/muokkaustila.h"
#include "Tessivo/tahtitaso/kerrosasetukset.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

class Tahtikerros {
public:
    static constexpr double kaistanKorkeus = 42;

    Tahtikerros(Tahtiasettelu tahti, double mittakaava);

    const Tahtiasettelu& tahti() const { return m_tahti; }
    int indeksi() const { return m_tahti.indeksi; }
    double mittakaava() const { return m_mittakaava; }
    // The layer's rectangle on the notation, scaled.
    QRectF alue() const;

    // The lanes in the order they are tried: the melody's (when the bar has
    // a note lane), then the extra tracks'.
    QList<Tahtiasettelu::Raitakaista> kaistat() const;
    // `kaistaKohdassa(y)`: the first lane with lane y ≤ y < lane y + 42 (layout points).
    std::optional<Tahtiasettelu::Raitakaista> kaistaKohdassa(double y) const;
    // `kohdistinkohta(x)`: the cursor position for x in the lane of track
    // `raita`: before the first event whose middle lies right of x; after
    // the last when none does; 0 without such a lane.
    int kohdistinkohta(double x, int raita) const;
    // `sijoitusKohdassa(x, y)`: the chord placement for a scaled point.
    Sointusijoitus sijoitusKohdassa(QPointF sijainti, const Kappale& kappale, const Kerrosasetukset& asetukset) const;
    // `onValitullaAlueella`: the bar lies in the selected bar range.
    bool onValitullaAlueella(const Muokkaustila& tila) const;

    // `napautus(sijainti)`: a plain tap at a scaled point.
    void napautus(QPointF sijainti, const Kappale& kappale, Muokkaustila& tila, const Kerrosasetukset& asetukset) const;
    // The chord slot whose tap area holds a scaled point (its index in the
    // bar layout's `soinnut`), or none.
    std::optional<int> sointupaikkaKohdassa(QPointF sijainti) const;
    // The tap area of chord slot i, scaled.
    QRectF sointupaikanAlue(int i) const;
    // `valitseSoinnunPaikka(isku)`: a tap on a chord name selects the place
    // of the bar's chord on that beat, with its anchor and share, and ends
    // the bar range.
    void valitseSoinnunPaikka(double isku, const Kappale& kappale, Muokkaustila& tila) const;

    // `kohdistimenX`: where the cursor is drawn in this bar (layout points),
    // when it is drawn here.
    std::optional<double> kohdistimenX(const Muokkaustila& tila) const;
    // The cursor's rectangle, scaled; empty when it is not drawn here.
    QRectF kohdistimenAlue(const Muokkaustila& tila) const;
    // `valitunPaikanAlue`: the chord-place highlight, scaled; empty unless
    // the chord place in force (Muokkaustila::sointupaikanTahti) is in this bar.
    QRectF valitunPaikanAlue(const Kappale& kappale, const Muokkaustila& tila, const Kerrosasetukset& asetukset) const;
    // The selected event's slot and its lane's top, when the selected event is in this bar's lane of the edited track.
    std::optional<std::pair<Tahtiasettelu::Paikka, double>> valittuPaikka(const Muokkaustila& tila) const;
    // The text rows of the lyrics field: the syllable strip's height over
    // 22, rounded, at least 1.
    int sanakentänRivit() const;
    // The lyrics field's rectangle, scaled: the bar's own syllable strip,
    // so that the field covers no other bar's words.
    QRectF sanakentänAlue() const;

private:
    void valitseTapahtuma(const Tahtiasettelu::Paikka& paikka, Muokkaustila& tila) const;
    void valitseSointupaikka(QPointF sijainti, const Kappale& kappale, Muokkaustila& tila,
                             const Kerrosasetukset& asetukset) const;

    Tahtiasettelu m_tahti;
    double m_mittakaava;
};
