#pragma once
// The figure of each octave: cross, square, circle, triangle and diamond from
// the great octave up.

#include "SarvuYdin/malli/enumeraatiot.h"

// `Oktaavi.muoto`.
constexpr Muoto muoto(Oktaavi oktaavi)
{
    switch (oktaavi) {
    case Oktaavi::iso: return Muoto::risti;
    case Oktaavi::pieni: return Muoto::neliö;
    case Oktaavi::yksiviivainen: return Muoto::ympyrä;
    case Oktaavi::kaksiviivainen: return Muoto::kolmio;
    case Oktaavi::kolmiviivainen: return Muoto::vinoneliö;
    }
    return Muoto::ympyrä;
}
