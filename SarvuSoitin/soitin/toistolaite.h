#pragma once
// The playback device as the controllers that follow a playback see it: the
// time being heard, the playback counter, playing a timeline, stopping, and
// host times turned into render-clock times. Every time is in seconds on the
// sound output's render clock.

#include "SarvuSoitin/soitin/toistoaanet.h"

class Aikajana;

class Toistolaite {
public:
    virtual ~Toistolaite() = default;

    // The render-clock time of the sound that is being heard now.
    virtual double nykyhetki() const = 0;
    // Increased by every start and every stop of a playback: a controller
    // whose playback counter changed has been taken over.
    virtual int toistokerta() const = 0;
    // `soita(…, äänet)`: schedules the timeline's chosen sounds and returns
    // the render-clock time at which its time 0 sounds.
    virtual double soita(const Aikajana& aikajana, Toistoäänet äänet) = 0;
    // Drops what is scheduled and lets what sounds fade out.
    virtual void pysäytä() = 0;
    // `kello(isäntäajasta)`: the render-clock time of a host time (steady
    // clock, seconds); a host time after now maps to now.
    virtual double kello(double isäntäaika) const = 0;
};
