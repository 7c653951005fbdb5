#pragma once
// Puts the bar layer and the bar commands into a document window: the bar
// commands' keys and toolbar menu, and the layer over the song page.

class Dokumentti;
class EditoriOhjain;
class Kappalesivu;
class QToolBar;
class QWidget;

void kytkeTahtitaso(QWidget& ikkuna, Kappalesivu& sivu, Dokumentti& dokumentti, EditoriOhjain& ohjain,
                    QToolBar& työkalut);
