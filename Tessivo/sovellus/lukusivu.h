#pragma once
// A read-only drawing of a song: title, credit line, key, time signature and
// tempo, then the bars in lines with coloured note letters, syllables, extra
// tracks and chords, and the extra verses below. It stands in the window until
// the notation's own song page takes its place.

#include "SarvuYdin/malli/kappale.h"

#include <QWidget>

class Lukusivu : public QWidget {
    Q_OBJECT
public:
    explicit Lukusivu(QWidget* vanhempi = nullptr);

    void asetaKappale(const Kappale& kappale);
    const Kappale& kappale() const { return m_kappale; }

    // The height the page needs at a width, margins included.
    int korkeusLeveydelle(int leveys) const;
    // The factor the page is drawn at: the width beyond the margins over the
    // reference width of 680, never below 1 and never above 2.
    static double mittakaava(int leveys);

    // The drawing follows these settings as they change.
    static bool onPiirtoasetus(const QString& avain);

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void changeEvent(QEvent* tapahtuma) override;

private:
    Kappale m_kappale;
};
