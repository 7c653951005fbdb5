#pragma once
// The user's activity in a presentation: every key, pointer movement or
// click is activity; while the music plays (not while counting in) the
// controls hide at the first frame more than 3 seconds after the last
// activity, and the next activity shows them again. Times are seconds of
// whatever steady clock the window was given.

class Esitysaktiivisuus {
public:
    static constexpr double viive = 3;

    explicit Esitysaktiivisuus(double nyt) : viimeisin(nyt) {}

    // `merkitseToiminto()`: true when the hidden controls are shown now.
    bool merkitse(double nyt)
    {
        viimeisin = nyt;
        if (näkyvissä)
            return false;
        näkyvissä = true;
        return true;
    }
    // `piilotaOhjaimet()` of one frame: true when the controls hide now.
    bool piilota(double nyt, bool soi)
    {
        if (!näkyvissä || !soi || !(nyt - viimeisin > viive))
            return false;
        näkyvissä = false;
        return true;
    }

    bool ohjaimetNäkyvissä() const { return näkyvissä; }
    double viimeisinToiminto() const { return viimeisin; }

private:
    double viimeisin;
    bool näkyvissä = true;
};
