#pragma once
// The content of a song window: the song page in a vertical scroll area on
// the window's background gradient. The page is laid out for the area's width
// (the layout's 680 points drawn larger as the window grows, up to twice the
// size) on a light paper, laid out again when the song, the width or a
// drawing setting changes, and painted only where it shows.

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuYdin/malli/kappale.h"
#include "Tessivo/perusta/zoomaus.h"

#include <QPointer>
#include <QScrollArea>
#include <functional>

class QPainter;
class QRegion;
class Sivupaperi;

// Repaints a region of a widget on the page, once the key press or edit that
// changed it has also scrolled the page: Qt moves the painted page by
// copying it only while nothing on it waits to be repainted, so the rows a
// change laid out anew are marked after the scroll, at their new place.
void päivitäKohta(QWidget* alue, const QRegion& muuttunut);

class Kappalesivu : public QScrollArea {
    Q_OBJECT
public:
    explicit Kappalesivu(QWidget* vanhempi = nullptr);
    ~Kappalesivu() override;

    // Shows the song. The page draws a copy whose absurdly long texts are cut
    // (piirrettäväOsa); the song given is not kept.
    void naytaKappale(const Kappale& kappale);
    // The same for a page not shown yet, as a window being built gives it
    // its song: it is laid out once it is shown, at the width it is shown
    // at, or when it is read before that. A hidden page is only a few
    // points wide, and a long song takes long to lay out.
    void naytaKappaleNakyessa(const Kappale& kappale);
    // A hidden page whose song waits (naytaKappaleNakyessa()) leaves its
    // layout to be made elsewhere (Ennakkoasettelu::tee() on a worker) and
    // handed in with annaEnnakkoasettelu(): returns what it would lay out
    // when it shows at the width its viewport has now (its window's geometry
    // settled beforehand, mitoitaPiilossa()). Until the layout comes or the
    // page shows, questions about the page (nuottisivu()) are answered from
    // the page it had, as while its window is being built, and get the song
    // with asetteluVaihtui(); nothing is laid out on this thread meanwhile.
    // None when nothing waits.
    struct Odottava {
        Kappale kappale;
        Sivuvalinnat valinnat;
    };
    std::optional<Odottava> asetteleMuualla();
    // Takes a layout made beforehand for what waits, as it would be laid out
    // now: the page then shows it, not laying the song out again. False,
    // and the page laid out when it shows, when the layout is for another
    // song, width or option (a setting changed meanwhile).
    bool annaEnnakkoasettelu(Ennakkoasettelu ennakko);
    // The window's view (the whole notation, or lyrics and chords). The page
    // shows it unless the editor lays the page out otherwise (asetaTapa(),
    // asetaTapavalinta()).
    void asetaNakyma(Näkymä näkymä);
    Näkymä nakyma() const { return m_näkymä; }
    // The paper inside the scroll area.
    QWidget* sivu() const;
    // The song page as it is shown now.
    const Nuottisivu& nuottisivu() const;

    // Marks painted over the page (the editor's cursor), in page coordinates.
    using Paallyste = std::function<void(QPainter&)>;
    void asetaPaallyste(Paallyste paallyste);
    void paivitaPaallyste();
    // The playing event highlighted on the page; none while nothing plays.
    void asetaSoiva(const std::optional<Soivapaikka>& soiva);
    const std::optional<Soivapaikka>& soiva() const;
    // Scrolls so that a rectangle of the page (page coordinates) shows.
    void naytaSivulla(const QRectF& alue);

    // How the editor lays the page out: the view, a chord sheet with its
    // melody lane while notes are entered, and the title left to fields.
    struct Tapa {
        Näkymä näkymä = Näkymä::melodia;
        bool melodiaSointulehteen = false;
        bool otsikkokentät = false;
        friend bool operator==(const Tapa&, const Tapa&) = default;
    };
    void asetaTapa(const Tapa& tapa);
    // How the editor lays the page out for a view, while `omistaja` lives:
    // with it asetaNakyma() lays the page out once, in the editor's way,
    // rather than in the view's own and then again in the editor's.
    using Tapavalinta = std::function<Tapa(Näkymä näkymä)>;
    void asetaTapavalinta(const QObject* omistaja, Tapavalinta valinta);
    // The zoom; the page is laid out anew when it changes.
    void asetaZoomaus(const Zoomaus& zoomaus);
    const Zoomaus& zoomaus() const { return m_zoomaus; }
    // Between the notation's unscaled layout points (those of
    // nuottisivu().asettelu()) and the paper's coordinates, at the page's zoom.
    QPointF paperille(QPointF nuoteissa) const;
    QPointF nuotteihin(QPointF paperilla) const;
    // The width of the page area the zoom is reckoned from.
    int alueenLeveys() const { return m_alueenLeveys; }
    // A line shown under the page on the paper (the editor's notice); the
    // paper makes room for it while it is visible. Call paivitaAlarivi()
    // after it was shown, hidden or changed.
    void asetaAlarivi(QWidget* rivi);
    void paivitaAlarivi();

Q_SIGNALS:
    // The page was laid out anew (song, width or drawing setting changed).
    void asetteluVaihtui();
    // The window's view changed (asetaNakyma()).
    void nakymaVaihtui();
    // The zoom changed (asetaZoomaus()), a pinch in progress too.
    void zoomausVaihtui();
public:

    // The margins around the page: 16 outside the paper and 28 inside it.
    static constexpr int reunus = 16 + 28;
    // Fitting to the width of the page area: the page is the area less the
    // margins, at least 200 wide; its scale is that width over 680 when this
    // is above 1, at most 2, and otherwise 1 (never smaller).
    static double sivunLeveys(int alueenLeveys);
    static double mittakaava(int alueenLeveys);

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void resizeEvent(QResizeEvent* tapahtuma) override;
    void showEvent(QShowEvent* tapahtuma) override;
    void changeEvent(QEvent* tapahtuma) override;

private:
    void asettele();
    // Lays the page out, unless it is hidden with its song waiting: it is
    // then laid out once, when it shows.
    void asetteleNakyva();
    // How the page is laid out for a viewport `alueenLeveys` wide.
    Sivuvalinnat valinnat(int alueenLeveys) const;
    // Whether the song set by naytaKappaleNakyessa() waits to be laid out.
    bool m_asettelematta = false;
    // Whether that layout is being made elsewhere (asetteleMuualla()).
    bool m_muualla = false;

    Sivupaperi* m_paperi;
    Kappale m_kappale;
    Tapa m_tapa;
    Tapavalinta m_tapavalinta;
    QPointer<const QObject> m_tapavalinnanOmistaja;
    Näkymä m_näkymä = Näkymä::melodia;
    Zoomaus m_zoomaus;
    int m_alueenLeveys = 0; // the viewport's width the page was laid out for
};
