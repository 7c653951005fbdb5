#pragma once
// Note inputs of practice: the MIDI keyboard (borrowed from the shared
// keyboard) and the on-screen keyboard. Each keeps the keys held now and
// reports the whole set through its change callback whenever a key moves.

#include "SarvuSoitin/soitin/koskettimenlainaus.h"

#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

// The notes held now, MIDI note → strength.
struct Soivat {
    std::map<int, double> sävelet;

    friend bool operator==(const Soivat&, const Soivat&) = default;
};

// How far an input's reports can be trusted.
struct Syötteenominaisuudet {
    double vakausaika = 0;          // seconds a note must have been heard before it counts
    double kynnys = 0.5;            // the strength at which a note counts as heard
    bool oktaaviLuotettava = true;  // an exact note number may be demanded

    static const Syötteenominaisuudet oletus;

    friend bool operator==(const Syötteenominaisuudet&, const Syötteenominaisuudet&) = default;
};

inline const Syötteenominaisuudet Syötteenominaisuudet::oletus{};

class Syötelähde {
public:
    using Muutos = std::function<void(const Soivat&)>;

    virtual ~Syötelähde() = default;
    virtual Syötteenominaisuudet ominaisuudet() const { return Syötteenominaisuudet::oletus; }
    // The change callback, read and written freely.
    Muutos muuttui;
    virtual void aloita() = 0;
    virtual void lopeta() = 0;

protected:
    // Calls the callback with every held key at strength 1.
    void kerro(const std::set<int>& pohjassa) const;
};

// The MIDI keyboard as a note input: a loan of the keyboard while listening.
class MidiSyötelähde final : public Syötelähde {
public:
    // `init(kosketin)`: the keyboard must outlive the source.
    explicit MidiSyötelähde(Koskettimenlainaus& kosketin);
    ~MidiSyötelähde() override;
    MidiSyötelähde(const MidiSyötelähde&) = delete;
    MidiSyötelähde& operator=(const MidiSyötelähde&) = delete;

    // Borrows the keyboard; nothing while a loan is open.
    void aloita() override;
    // Returns the loan and forgets the held keys without telling.
    void lopeta() override;

    const std::optional<QUuid>& laina() const { return lainaTunnus; }
    const std::set<int>& pohjassa() const { return pohjassaNyt; }

private:
    Koskettimenlainaus& kosketin;
    std::optional<QUuid> lainaTunnus;
    std::set<int> pohjassaNyt;
    // The receiver holds the source through this: when the source is gone it does nothing.
    std::shared_ptr<MidiSyötelähde*> itse;
};

// The on-screen keyboard of the presentation.
class KosketusSyötelähde final : public Syötelähde {
public:
    void paina(int midi);
    void päästä(int midi);
    void aloita() override {}
    void lopeta() override { pohjassaNyt.clear(); }

    const std::set<int>& pohjassa() const { return pohjassaNyt; }

private:
    std::set<int> pohjassaNyt;
};
