#pragma once
// The content of a song window: the song page in a vertical scroll area on
// the window's background gradient. The page is laid out for the area's width
// (the layout's 680 points drawn larger as the window grows, up to twice the
// size) on a light paper, laid out again when the song, the width or a
// drawing setting changes, and painted only where it shows.

#include "SarvuPiirto/piirto/nuottisivu.h"
#include "SarvuYdin/malli/kappale.h"

#include <QScrollArea>
#include <functional>

class QPainter;
class Sivupaperi;

class Kappalesivu : public QScrollArea {
    Q_OBJECT
public:
    explicit Kappalesivu(QWidget* vanhempi = nullptr);

    // Shows the song. The page draws a copy whose absurdly long texts are cut
    // (piirrettäväOsa); the song given is not kept.
    void naytaKappale(const Kappale& kappale);
    // The view the page shows (the whole notation, or lyrics and chords).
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

Q_SIGNALS:
    // The page was laid out anew (song, width or drawing setting changed).
    void asetteluVaihtui();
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
    void changeEvent(QEvent* tapahtuma) override;

private:
    void asettele();

    Sivupaperi* m_paperi;
    Kappale m_kappale;
    Näkymä m_näkymä = Näkymä::melodia;
    int m_alueenLeveys = 0; // the viewport's width the page was laid out for
};
