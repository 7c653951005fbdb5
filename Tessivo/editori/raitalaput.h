#pragma once
// The track tabs beside the lines of the editor's page: while the page keeps
// a track-name column, every lane of every line gets a tab that names its
// track, shows whether it is the edited one, makes it the edited track when
// clicked, and carries the mute and solo switches; its context menu is the
// track's menu. The tabs keep nothing of their own: whenever the page is laid
// out or the song, the editor state or the marks change, each lane's tab is
// moved to its place and shows the new state, and only the lanes that came or
// went gain or lose a tab.

#include "SarvuYdin/asettelu/sivuasettelu.h"
#include "SarvuYdin/muokkaus/toistoraidat.h"
#include "Tessivo/editori/raitatoiminnot.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

class Kappalesivu;

// One tab's place on the page (page coordinates, scaled by the zoom).
struct Lappupaikka {
    int raita = 0;
    QRectF alue;
    friend bool operator==(const Lappupaikka&, const Lappupaikka&) = default;
};

// The tabs of a page laid out `asettelu`, drawn at `mittakaava` with the
// notation starting `nuottienY` below the page's top: one per lane of the
// first bar of every line, `nimilaita` × m wide and 42 × m high. None without
// a track-name column.
QList<Lappupaikka> lappupaikat(const Sivuasettelu& asettelu, double mittakaava, double nuottienY);

// The lane height a tab fills, in layout points.
inline constexpr double lapunKorkeus = 42;

class Raitalaput : public QObject {
    Q_OBJECT
public:
    // Lives as long as the page, whose child it becomes.
    Raitalaput(const Raitatoiminnot& toiminnot, Kappalesivu& sivu);

    // The tabs shown now, in page order.
    QList<QWidget*> laput() const;

private:
    void rakenna();
    void paivita();

    Raitatoiminnot m_toiminnot;
    Kappalesivu& m_sivu;
    QList<QPointer<QWidget>> m_laput;
    bool m_odottaa = false; // a rebuild is queued
    // What the tabs shown were built from: a key press that changes none of
    // it keeps them.
    struct Lähtö {
        QList<Lappupaikka> paikat;
        int raita = 0;
        Toistoraidat merkit;
        std::optional<QList<Raitatieto>> raidat;
        friend bool operator==(const Lähtö&, const Lähtö&) = default;
    };
    std::optional<Lähtö> m_lähtö;
};
