#pragma once
// The settings window's content: one form of sections, each control bound
// straight to its settings key, so a change here takes effect in every open
// window at once, and a change made elsewhere (a menu, the song inspector)
// shows here at once. The new-song defaults are written as one: any of the
// three pickers stores all three keys together. The language is written
// through the caller, which stores it and offers to restart.

#include "SarvuYdin/malli/kappaleoletukset.h"
#include "SarvuYdin/malli/sovelluskieli.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class SavellajiValinta;
class TahtilajiValinta;
class TempoValinta;

class Asetukset : public QWidget {
    Q_OBJECT
public:
    // `kielenVaihto` runs when the user picks another language (not when the
    // window shows the stored one).
    explicit Asetukset(std::function<void(Sovelluskieli)> kielenVaihto, QWidget* vanhempi = nullptr);

    // `versioteksti()`: the version and the build, "?" for a missing one:
    // "1.4 (52)", "1.4 (?)".
    static QString versioteksti(const std::optional<QString>& versio, const std::optional<QString>& koonti);

private:
    QWidget* kieliosio();
    QWidget* ominaisuusosio();
    QWidget* oletusosio();
    QWidget* sanaosio();
    QWidget* asetteluosio();
    QWidget* nuottiosio();
    QWidget* tulosteosio();
    QWidget* tietoosio();
    void näytäOletukset();
    void tallennaOletukset();

    std::function<void(Sovelluskieli)> m_kielenVaihto;
    Kappaleoletukset m_oletukset;
    TahtilajiValinta* m_tahtilaji = nullptr;
    SavellajiValinta* m_sävellaji = nullptr;
    TempoValinta* m_tempo = nullptr;
    bool m_tallentaa = false;
};
