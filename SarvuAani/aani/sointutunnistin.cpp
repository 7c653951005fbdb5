/*
 * Runs the whole analysis in one call, where the tuning found by the first read sets up the
 * chromagram of the second. The length is checked as declared before reading, as a running count
 * during the first pass and as computed from the frames at the end. Failures leave as exceptions,
 * so a result is returned only after the checks have passed.
 */
#include "SarvuAani/aani/sointutunnistin.h"

#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuAani/aani/iskuntunnistus.h"

#include <algorithm>
#include <cmath>

namespace Sointutunnistin {

namespace {

void tarkistaKesto(double kesto)
{
    // Accepts 4 to 600.5 seconds, both ends included.
    if (kesto > pisinKesto + kestonVara)
        throw Aanivirhe::liianPitkä(kesto);
    if (kesto < lyhinKesto)
        throw Aanivirhe(Aanivirhe::Tapaus::liianLyhyt);
}

} // namespace

Sointuanalyysi analysoi(const Näytelähde& lähde, const Valinnat& valinnat)
{
    const std::optional<double> ilmoitettu = lähde.kesto();
    if (ilmoitettu)
        tarkistaKesto(*ilmoitettu);
    // The sample count that progress is measured against. Without a usable declared length it
    // assumes 600 s, which also keeps the divisor above zero.
    const double odotettu = ilmoitettu && std::isfinite(*ilmoitettu) && *ilmoitettu > 0
                                ? *ilmoitettu * näytetaajuus
                                : pisinKesto * näytetaajuus;
    const auto ilmoita = [&](double arvo) {
        if (valinnat.edistyminen)
            valinnat.edistyminen(arvo);
    };
    const auto tarkistaPeruutus = [&] {
        // Relaxed order is enough: the flag is only polled, and no other data is read on the
        // strength of it.
        if (valinnat.peruttu && valinnat.peruttu->load(std::memory_order_relaxed))
            throw Aanivirhe(Aanivirhe::Tapaus::peruttu);
    };
    const auto tarkistaLuettu = [](double näytteitä) {
        if (näytteitä > lukuraja * näytetaajuus)
            throw Aanivirhe::liianPitkä(näytteitä / näytetaajuus);
    };

    // The first pass only measures the tuning; its frames are not kept.
    Kromagrammi viritys({}, Kromagrammi::Laajuus::vainViritys);
    double luettu = 0;
    lähde.lue([&](std::span<const float> pala) {
        tarkistaPeruutus();
        viritys.syötä(pala);
        luettu += static_cast<double>(pala.size());
        tarkistaLuettu(luettu);
        // The cap holds progress at 0.45 when the source delivers more than it declared.
        ilmoita(std::min(0.45 * luettu / odotettu, 0.45));
    });
    viritys.viimeistele();
    const double sentit = viritys.viritysarvio().sentit();

    // The tuning is known only once the first pass is finished, hence a second chromagram and a
    // second read.
    Kromagrammi kromagrammi(Kromagrammi::Asetukset{}.viritetty(sentit));
    Sointuanalyysi analyysi;
    analyysi.viritys = sentit;
    analyysi.kehysväli = kromagrammi.kehysväli();
    // Only a hint: the clamp stops a wildly declared length from reserving more than a million
    // frames, and the vector still grows when needed.
    if (ilmoitettu)
        analyysi.kehykset.reserve(static_cast<size_t>(std::clamp(*ilmoitettu / analyysi.kehysväli + 2, 0.0, 1e6)));
    luettu = 0;
    const Näytelähde::Lukutulos tulos = lähde.lue([&](std::span<const float> pala) {
        tarkistaPeruutus();
        const std::vector<Kehys> uudet = kromagrammi.syötä(pala);
        analyysi.kehykset.insert(analyysi.kehykset.end(), uudet.begin(), uudet.end());
        luettu += static_cast<double>(pala.size());
        ilmoita(std::min(0.45 + 0.45 * luettu / odotettu, 0.9));
    });
    const std::vector<Kehys> loput = kromagrammi.viimeistele();
    // The closing frames go last, which keeps the list in time order.
    analyysi.kehykset.insert(analyysi.kehykset.end(), loput.begin(), loput.end());
    analyysi.katkesi = tulos.katkesi;

    const double kesto = analyysi.kesto();
    tarkistaKesto(kesto);
    // A single frame that reaches 1e-10 counts as sound.
    if (std::none_of(analyysi.kehykset.begin(), analyysi.kehykset.end(),
                     [](const Kehys& kehys) { return kehys.energia >= 1e-10f; }))
        throw Aanivirhe(Aanivirhe::Tapaus::hiljainen);
    tarkistaPeruutus();

    // A grid of one beat has no interval to take a tempo from, so it is ignored and the beats are
    // sought in the audio.
    if (valinnat.iskut && valinnat.iskut->size() >= 2) {
        const std::vector<double>& ruudukko = *valinnat.iskut;
        const double siirto =
            Iskuntunnistus::kohdista(ruudukko, analyysi.kehykset, analyysi.kehysväli, valinnat.viive);
        for (double isku : ruudukko)
            if (isku + siirto < kesto)
                analyysi.iskut.push_back(isku + siirto);
        // n beats span n − 1 intervals: 0, 0.5 and 1 s give 2 × 60 / 1 = 120. The whole grid
        // counts, including beats dropped above for falling past the end.
        analyysi.tempo = static_cast<double>(ruudukko.size() - 1) * 60 / (ruudukko.back() - ruudukko.front());
    } else {
        auto [iskut, tempo] = Iskuntunnistus::iskut(analyysi.kehykset, analyysi.kehysväli);
        analyysi.iskut = std::move(iskut);
        analyysi.tempo = tempo;
    }
    ilmoita(1);
    return analyysi;
}

Sointuanalyysi analysoi(const Näytelähde& lähde)
{
    return analysoi(lähde, Valinnat{});
}

} // namespace Sointutunnistin
