/*
 * Names the root as a chord note and marks a minor key.
 */
#include "SarvuYdin/malli/savellajinimi.h"

#include "SarvuYdin/malli/sointumerkki.h"

QString nimi(const Sävellaji& sävellaji)
{
    QString teksti = nimi(Poikkeussävel{sävellaji.perussävel, sävellaji.etumerkki});
    if (sävellaji.laatu == Sävellaji::Laatu::molli)
        teksti += u'm';
    return teksti;
}
