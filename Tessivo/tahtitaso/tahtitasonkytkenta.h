#pragma once
// Puts the bar layer and the bar commands into a document window: the bar
// commands behind the window's keys, the toolbar menu, and the layer over the
// song page.

class Dokumentti;
class EditoriOhjain;
class Kappalesivu;
class QToolBar;
class QWidget;
class Tahtipikakomennot;

void kytkeTahtitaso(QWidget& ikkuna, Kappalesivu& sivu, Dokumentti& dokumentti, EditoriOhjain& ohjain,
                    QToolBar& työkalut, Tahtipikakomennot& näppäimet);
