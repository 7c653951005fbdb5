#pragma once
// The strip under the editor page: the "Syöttö" picker over the note palette
// or the chord palette, as the editor state's panel says, and the line-break
// panel in place of all three while line-break mode lasts. A MIDI recording's overlay takes its place
// while a take runs.

#include "Tessivo/tahtitaso/paletinaanet.h"

#include <QWidget>

class Dokumentti;
class EditoriOhjain;
class Savelpaneeli;
class Sointupaletti;
class Rivijakopaneeli;

class Palettialue : public QWidget {
    Q_OBJECT
public:
    Palettialue(Dokumentti& dokumentti, EditoriOhjain& ohjain, Paletinäänet äänet, QWidget* vanhempi = nullptr);

    Savelpaneeli* savelpaneeli() const { return m_savelet; }
    Sointupaletti* sointupaletti() const { return m_soinnut; }
    Rivijakopaneeli* rivijakopaneeli() const { return m_rivijako; }

protected:
    void paintEvent(QPaintEvent* tapahtuma) override;

private:
    void paivita();

    EditoriOhjain& m_ohjain;
    Savelpaneeli* m_savelet;
    Sointupaletti* m_soinnut;
    Rivijakopaneeli* m_rivijako;
    QWidget* m_valitsin;
};
