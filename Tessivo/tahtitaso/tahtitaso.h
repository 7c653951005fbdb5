#pragma once
// The bar layer of the song page: one transparent widget over the notation
// that hands every tap, drag and drop to the layer object of the bar under
// it (Tahtikerros, one per laid-out bar, rebuilt when the page is laid out)
// and paints the editor's marks of the bars it shows: the selected bars, the
// chord place, the cursor, the selected event and the syllable badge. It
// hosts the open lyrics field.

#include "Tessivo/tahtitaso/kerrosasetukset.h"
#include "Tessivo/tahtitaso/sanakentta.h"
#include "Tessivo/tahtitaso/savelvalintakerros.h"
#include "Tessivo/tahtitaso/muokkaussidos.h"
#include "Tessivo/tahtitaso/tahtikerros.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <vector>

class Kappalesivu;
class QPainter;

class Tahtitoiminnot;

class Tahtitaso : public QWidget {
    Q_OBJECT
public:
    // Lives on the page's paper, whose child it becomes.
    Tahtitaso(Kappalesivu& sivu, Tahtitoiminnot& toiminnot);

    const std::vector<Tahtikerros>& kerrokset() const { return m_kerrokset; }
    // The track names of the page the layers were laid out on.
    const QStringList& raitojenNimet() const;
    Tahtitoiminnot& toiminnot() const { return m_toiminnot; }
    // The layer of the bar under a point of this widget; `paikallinen` gets
    // the point in the bar's own coordinates.
    const Tahtikerros* kerrosKohdassa(QPointF piste, QPointF* paikallinen = nullptr) const;
    // The layer of a bar index, when the bar is laid out.
    const Tahtikerros* kerros(int tahti) const;
    // The selected event's overlay, when the event is laid out on the edited track.
    std::optional<Savelvalintakerros> valintakerros() const;
    // The length shown while the resize handle is dragged.
    const std::optional<Pituus>& vedettäväPituus() const { return m_vedettäväPituus; }
    // Where that length's label is drawn, in the bar's coordinates of `v`;
    // empty while no handle is dragged.
    QRectF pituuslappu(const Savelvalintakerros& v) const;
    // `säädäPituutta(s)`: the selected event one allowed length longer (+1) or shorter (−1).
    void säädäValitunPituutta(int askel);
    // `pudotus(tekstit, sijainti)`: texts dropped at a point of this widget; whether the drop was taken.
    bool pudotus(const QStringList& tekstit, QPointF piste);
    // The open lyrics field, if any.
    Sanakentta* sanakentta() const { return m_sanakenttä; }

protected:
    bool event(QEvent* tapahtuma) override;
    void paintEvent(QPaintEvent* tapahtuma) override;
    void mousePressEvent(QMouseEvent* tapahtuma) override;
    void mouseMoveEvent(QMouseEvent* tapahtuma) override;
    void mouseReleaseEvent(QMouseEvent* tapahtuma) override;
    void contextMenuEvent(QContextMenuEvent* tapahtuma) override;
    void dragEnterEvent(QDragEnterEvent* tapahtuma) override;
    void dragMoveEvent(QDragMoveEvent* tapahtuma) override;
    void dropEvent(QDropEvent* tapahtuma) override;

private:
    void asetteluVaihtui();
    void tilaMuuttui();
    void päivitäSanakenttä();
    void sovitaSanakenttä();
    // The bars the state marks (range, chord place, selected event, cursor), for a partial repaint.
    QSet<int> merkitytTahdet(const Muokkaustila& tila) const;
    // Where the marks of these bars are drawn, with their reach beyond the bar.
    QRegion merkkienAlue(const QSet<int>& tahdit) const;
    void muutaTilaa(const std::function<void(const Kappale&, Muokkaustila&)>& muutos);
    // A bar of the song under a point, with the point in its coordinates.
    const Tahtikerros* kappaleenTahtiKohdassa(QPointF piste, QPointF* paikallinen) const;
    // Starts dragging what the press took hold of: a chord name or the selected event.
    void aloitaRaahaus();
    QFont merkinFontti() const;
    // The badge of syllables without a note of their own, in the bar's coordinates.
    QRectF tavumerkki(const Tahtikerros& k, int tavuja) const;
    void piirräValinta(QPainter& p, const Savelvalintakerros& v, const QColor& korostus) const;

    Kappalesivu& m_sivu;
    Tahtitoiminnot& m_toiminnot;
    Muokkaussidos& m_sidos;
    std::vector<Tahtikerros> m_kerrokset;
    QList<int> m_indeksit;  // position in m_kerrokset by bar index, −1 where the bar is not laid out
    QList<std::pair<double, double>> m_rivit; // each line's top and bottom (scaled), with its first layer
    QList<int> m_rivinAlut;
    QSet<int> m_merkityt;   // the bars that showed a mark at the last paint request
    QPointer<Sanakentta> m_sanakenttä;
    bool m_sanakenttääPäivitetään = false;
    bool m_sanakenttäUudelleen = false;

    // The press being followed.
    struct Painallus {
        QPointF piste;
        Qt::KeyboardModifiers muokkaimet;
        bool vedetään = false;
        std::optional<int> sointu;  // the chord slot pressed, in the bar below
        int tahti = -1;             // that bar
        bool kahva = false;         // the selected event's resize handle
        bool tartunta = false;      // the selected event itself
    };
    std::optional<Pituus> m_vedettäväPituus;
    std::optional<Painallus> m_painallus;
};
