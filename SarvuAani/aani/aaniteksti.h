#pragma once
// Looking up the audio package's user texts, and its one log category.
// The English table is built into the library; without an entry the Finnish
// text shows with its values filled in.

#include "SarvuYdin/alusta/kaannos.h"

#include <QLoggingCategory>

// A user text of the audio package: aaniteksti("Epävarmat soinnut tahdeissa %1.", numerot).
template <class... A>
QString aaniteksti(const char* lähde, const A&... arvot)
{
    return Kaannos::täytä(Kaannos::hae("SarvuAani", lähde), arvot...);
}

// The category "aani" of every log line of the package; lines are written at
// the levels info and critical only.
Q_DECLARE_LOGGING_CATEGORY(aaniLoki)
