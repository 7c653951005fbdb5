#pragma once
// The on-screen colour-and-shape keyboard of practice: a press plays the key
// under the pointer once, and the key is drawn down until released.

#include "SarvuPiirto/piirto/koskettimisto.h"

#include <QWidget>
#include <memory>

class Koskettimistonakyma final : public QWidget {
    Q_OBJECT
public:
    explicit Koskettimistonakyma(QWidget* vanhempi = nullptr);
    // `oktaavit`, lowest first; `painettu` receives each pressed key's MIDI note.
    void asetaKoskettimisto(const Koskettimisto& koskettimisto);
    const Koskettimisto& koskettimisto() const { return m_koskettimisto; }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;
    void mousePressEvent(QMouseEvent* tapahtuma) override;
    void mouseReleaseEvent(QMouseEvent* tapahtuma) override;

private:
    Koskettimisto m_koskettimisto;
    std::unique_ptr<Kosketusseuranta> m_seuranta;
};
