// The registry of corpus families.

#include "korpus.h"

namespace Tuontikorpus {

std::vector<Perhe>& perheet()
{
    static std::vector<Perhe> kaikki;
    return kaikki;
}

} // namespace Tuontikorpus
