// The chord recognition of one audio file as JSON, for the comparison with
// rendered MIDI in aanivertailu.py: tempo, tuning, beat times, the chord of
// each beat, the key and the chord-progression text in 4/4.
//   aanivertailu FILE

#include "SarvuAani/aani/aanitiedosto.h"
#include "SarvuAani/aani/aanituonti.h"
#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuAani/aani/savellajiarvio.h"
#include "SarvuAani/aani/sointutunnistin.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

// Exits with 0 and the JSON on stdout, 1 when an Aanivirhe is caught, or 2 for a wrong argument
// count; both failures write only to stderr.
int main(int argc, char** argv)
{
    // Takes argc by reference and may remove options Qt recognises, so the count below is of what
    // remains.
    QCoreApplication sovellus(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "käyttö: aanivertailu TIEDOSTO\n");
        return 2;
    }
    try {
        const Sointuanalyysi analyysi = Sointutunnistin::analysoi(Äänitiedosto(QString::fromLocal8Bit(argv[1])));
        QJsonArray iskut, soinnut;
        for (double isku : analyysi.iskut)
            iskut.append(isku);
        for (const auto& isku : analyysi.soinnut()) {
            // A beat without a chord becomes null instead of being skipped, which keeps positions
            // aligned: chord, none, chord gives three entries with null in the middle.
            if (isku.sointu)
                soinnut.append(QJsonObject{{"juuri", isku.sointu->juuri},
                                           {"laatu", QLatin1String(nimi(isku.sointu->laatu))},
                                           {"varmuus", isku.varmuus}});
            else
                soinnut.append(QJsonValue());
        }
        const auto avain = Sävellajiarvio::arvioi(analyysi);
        // QJsonObject keeps its keys sorted, so the output starts with "avain", not "tempo"; read
        // the fields by name.
        const QJsonObject tulos{
            {"tempo", analyysi.tempo},
            {"viritys", analyysi.viritys},
            {"iskut", iskut},
            {"soinnut", soinnut},
            {"avain", QJsonObject{{"juuri", avain.juuri}, {"molli", avain.molli}}},
            {"teksti", Aanituonti::sointukulku(analyysi, Tahtilaji{4, 4}, 0).first},
        };
        // Compact output has no line breaks, and fputs adds none at the end.
        std::fputs(QJsonDocument(tulos).toJson(QJsonDocument::Compact).constData(), stdout);
        return 0;
    } catch (const Aanivirhe& virhe) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(virhe.syötevirhe().viesti()));
        return 1;
    }
}
