#include "SarvuSoitin/soitin/aanimuoto.h"

#include <cmath>

namespace {

Sointiväri soitinväri(std::initializer_list<double> suhteet, std::initializer_list<double> painot, double nousu,
                      double vaimenemiskerroin, double vaimenemisvakio, double vaimeneminenEnintään,
                      std::optional<double> kestotaso, double taso)
{
    Sointiväri väri{.nousu = nousu,
                    .vaimenemiskerroin = vaimenemiskerroin,
                    .vaimenemisvakio = vaimenemisvakio,
                    .vaimeneminenEnintään = vaimeneminenEnintään,
                    .kestotaso = kestotaso,
                    .taso = taso};
    asetaOsasävelet(väri, suhteet, painot);
    return väri;
}

} // namespace

const Sointiväri& Sointiväri::piano()
{
    static const Sointiväri väri = soitinväri({1, 2, 3, 4, 5}, {1, 0.45, 0.2, 0.1, 0.05}, 0.006, 180, 0.35, 1.6,
                                              std::nullopt, 1);
    return väri;
}

namespace Äänimuoto {

double taajuus(double midi)
{
    return 440 * std::exp2((midi - 69) / 12);
}

const Sointiväri& väri(Soitin soitin)
{
    static const Sointiväri kitara = soitinväri({1, 2, 3, 4, 5, 6}, {1, 0.6, 0.4, 0.25, 0.15, 0.08}, 0.003, 110,
                                                0.25, 1.2, std::nullopt, 0.8);
    static const Sointiväri basso =
        soitinväri({1, 2, 3, 4}, {1, 0.5, 0.15, 0.05}, 0.01, 250, 0.5, 2.2, std::nullopt, 1.3);
    static const Sointiväri nokkahuilu = soitinväri({1, 2, 3}, {1, 0.1, 0.05}, 0.035, 0, 0.1, 0.1, 0.8, 0.8);
    static const Sointiväri kellopeli =
        soitinväri({1, 2.76, 5.4, 8.93}, {1, 0.35, 0.15, 0.06}, 0.001, 900, 0.8, 2.5, std::nullopt, 0.8);
    switch (soitin) {
    case Soitin::piano:
    case Soitin::rummut: return Sointiväri::piano();
    case Soitin::kitara: return kitara;
    case Soitin::basso: return basso;
    case Soitin::nokkahuilu: return nokkahuilu;
    case Soitin::kellopeli: return kellopeli;
    }
    return Sointiväri::piano();
}

} // namespace Äänimuoto
