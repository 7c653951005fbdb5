// The two note inputs of practice.

#include "SarvuSoitin/soitin/syotelahde.h"

// Sends the full set of held notes each time, not just the change, with strength 1.0 for each.
void Syötelähde::kerro(const std::set<int>& pohjassa) const
{
    if (!muuttui)
        return;
    Soivat soivat;
    for (int s : pohjassa)
        soivat.sävelet.emplace(s, 1.0);
    muuttui(soivat);
}

MidiSyötelähde::MidiSyötelähde(Koskettimenlainaus& kosketin)
    : kosketin(kosketin), itse(std::make_shared<MidiSyötelähde*>(this))
{
}

MidiSyötelähde::~MidiSyötelähde()
{
    // A loan still open keeps its receiver, which now finds no source.
    *itse = nullptr;
    lopeta();
}

void MidiSyötelähde::aloita()
{
    // A second start keeps the open loan instead of taking another.
    if (lainaTunnus)
        return;
    // The receiver holds a weak pointer to the shared cell, not `this`, so a message that comes
    // after destruction finds the cell gone or null and returns.
    const std::weak_ptr<MidiSyötelähde*> heikko = itse;
    lainaTunnus = kosketin.lainaa([heikko](const MidiViesti& viesti, double) {
        const std::shared_ptr<MidiSyötelähde*> osoitin = heikko.lock();
        if (!osoitin || !*osoitin)
            return;
        MidiSyötelähde& lähde = **osoitin;
        if (viesti.suunta == MidiViesti::Suunta::alas)
            lähde.pohjassaNyt.insert(viesti.sävel);
        else
            lähde.pohjassaNyt.erase(viesti.sävel);
        // Told after the set is updated, and also when a repeated message left it unchanged.
        lähde.kerro(lähde.pohjassaNyt);
    });
}

void MidiSyötelähde::lopeta()
{
    if (!lainaTunnus)
        return;
    kosketin.palauta(*lainaTunnus);
    lainaTunnus.reset();
    // Keys held at the stop must not show as held after the next start; muuttui is not told.
    pohjassaNyt.clear();
}

void KosketusSyötelähde::paina(int midi)
{
    pohjassaNyt.insert(midi);
    kerro(pohjassaNyt);
}

void KosketusSyötelähde::päästä(int midi)
{
    pohjassaNyt.erase(midi);
    kerro(pohjassaNyt);
}
