#pragma once
// The colour-and-shape keyboard as a widget: it draws the keyboard of the
// given octaves at its own size and reports each pressed key's MIDI note;
// the key stays drawn down while the pointer holds it.

#include "SarvuPiirto/piirto/koskettimisto.h"

#include <QWidget>
#include <functional>
#include <optional>

class Koskettimistoalue : public QWidget {
    Q_OBJECT
public:
    explicit Koskettimistoalue(QWidget* vanhempi = nullptr);

    void asetaOktaavit(const QList<Oktaavi>& oktaavit);
    const QList<Oktaavi>& oktaavit() const { return m_oktaavit; }
    std::function<void(int midi)> painettu;

    // Where the key of a MIDI note lies, for tests and accessibility.
    std::optional<QRectF> koskettimenAlue(int midi) const;

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void mousePressEvent(QMouseEvent* tapahtuma) override;
    void mouseReleaseEvent(QMouseEvent* tapahtuma) override;

private:
    Koskettimisto koskettimisto() const;

    QList<Oktaavi> m_oktaavit;
    std::optional<Kosketusseuranta> m_seuranta;
};
