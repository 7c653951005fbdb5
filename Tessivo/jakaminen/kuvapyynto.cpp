#include "Tessivo/jakaminen/kuvapyynto.h"

#include <optional>
#include <utility>

namespace Kuvapyynto {

namespace {
// Main thread only, like the windows that set and take it.
std::optional<Kello::time_point> pyyntö;
} // namespace

void aseta(Kello::time_point nyt)
{
    pyyntö = nyt;
}

bool ota(Kello::time_point nyt)
{
    const std::optional<Kello::time_point> otettu = std::exchange(pyyntö, std::nullopt);
    return otettu && nyt - *otettu < voimassa;
}

} // namespace Kuvapyynto
