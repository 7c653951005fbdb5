#pragma once
// The strip under the editor page: the note palette or the chord palette as
// the editor state's panel says, and the line-break panel in place of both
// while line-break mode lasts.

#include "Tessivo/tahtitaso/paletinaanet.h"

#include <QWidget>

class Dokumentti;
class EditoriOhjain;
class Savelpaneeli;
class Sointupaletti;

class Palettialue : public QWidget {
    Q_OBJECT
public:
    Palettialue(Dokumentti& dokumentti, EditoriOhjain& ohjain, Paletinäänet äänet, QWidget* vanhempi = nullptr);

    Savelpaneeli* savelpaneeli() const { return m_savelet; }
    Sointupaletti* sointupaletti() const { return m_soinnut; }

private:
    void paivita();

    EditoriOhjain& m_ohjain;
    Savelpaneeli* m_savelet;
    Sointupaletti* m_soinnut;
};
