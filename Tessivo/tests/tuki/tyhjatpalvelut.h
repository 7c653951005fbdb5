#pragma once
// A song window's services beyond its own song, for a window opened on its
// own: none are asked for, and each does nothing.

#include "Tessivo/perusta/ikkunapalvelut.h"

class TyhjatPalvelut final : public Ikkunapalvelut {
public:
    DokumenttiIkkuna* uusiKappale() override { return nullptr; }
    DokumenttiIkkuna* avaa(const QString&, QWidget*) override { return nullptr; }
    void avaaTiedostot(const QStringList&, QWidget*) override {}
    void valitseJaAvaa(QWidget*) override {}
    bool lopeta() override { return true; }
    DokumenttiIkkuna* ikkunaTiedostolle(const QString&) const override { return nullptr; }
    void vaihdaKieli(Sovelluskieli, QWidget*) override {}
};
