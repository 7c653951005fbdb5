#pragma once
// The progress source of practice: the position runs with the device clock
// but stops at the next gate until the held notes pass it; the time spent
// waiting is dropped, so the song goes on from the gate. During practice the
// device plays only the count-in clicks.

#include "SarvuSoitin/soitin/etenemislahde.h"
#include "SarvuSoitin/soitin/odotustarkistin.h"

class Porttieteneminen final : public Laitteeneteneminen {
public:
    // `init(soitin, kappale, odotettava, tarkistin)`: the device must outlive the source.
    Porttieteneminen(Toistolaite& soitin, Kappale kappale, Odotettava odotettava, Odotustarkistin tarkistin);

    void aloita(const Aikajana& aikajana, bool esisyöttö, Toistoäänet äänet, double kohdasta) override;
    std::optional<double> nykyinenKohta() const override;

    // `kuule(…)`: judges the held notes at the next gate; none while stopped,
    // during the count-in and after the last gate.
    std::optional<Odotustarkistin::Arvio> kuule(const std::map<int, double>& soivat);

    // Judges the notes last heard again when some of them were not yet held
    // long enough to count; the presentation calls it on every frame, so a
    // note held steadily is judged once it becomes stable.
    std::optional<Odotustarkistin::Arvio> kuuleUudelleen();

    const Odotustarkistin& tarkistin() const { return m_tarkistin; }
    const QList<Portti>& portit() const { return m_portit; }
    int seuraava() const { return m_seuraava; }

private:
    Kappale kappale;
    Odotettava odotettava;
    Odotustarkistin m_tarkistin;
    QList<Portti> m_portit;
    std::map<int, double> viimeksiKuullut;
    int m_seuraava = 0;
    // The clock restarts at a gate it waited at: `lähtö` is then the gate and
    // `alku` the device time of the right answer.
    double aloituskohta = 0;
};
