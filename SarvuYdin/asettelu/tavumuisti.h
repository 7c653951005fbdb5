#pragma once
// Syllables set under notes, remembered from one layout to the next. In even
// lines a page sets every syllable under its note, and the fitting first asks
// of each width it tries whether the syllables show whole there; a song laid
// out again after an edit (a transposition changes every note but no
// syllable) asks all of it again. Setting a long syllable asks the measurer
// for hundreds of widths, so a measurer that lives longer than one layout
// (Fonttimittari) keeps one of these, and a layout with a measurer that does
// not keeps its own for that layout.
//
// Safe to share between threads: a layout on a worker fills it for the
// window that shows the song.

#include "SarvuYdin/asettelu/tahtiasettelu.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVarLengthArray>
#include <optional>
#include <utility>

class Tavumuisti {
public:
    // What a syllable's setting depends on besides its text and the measurer.
    struct Avain {
        double leveys = 0;          // of the note's slot
        double koko = 0;            // the page's syllable size
        bool kahdeksasosa = false;  // the note is an eighth
        friend bool operator==(const Avain&, const Avain&) = default;
    };
    // What is known of a syllable in a slot: how it is set, or only that it
    // does not show whole there (kokonainenTavu() said so), and then it is
    // not set yet.
    struct Tieto {
        std::optional<Tavuasettelu> asettelu;
    };
    // How much one generation holds: syllables with their slots, and UTF-16
    // units of their texts and of rows that are not the text itself.
    struct Rajat {
        qsizetype asetteluja = 400'000;
        qsizetype merkkejä = 32 * 1024 * 1024;
    };

    Tavumuisti() : Tavumuisti(Rajat{}) {}
    explicit Tavumuisti(Rajat rajat) : m_rajat(rajat) {}
    Tavumuisti(const Tavumuisti&) = delete;
    Tavumuisti& operator=(const Tavumuisti&) = delete;

    // What is known of the syllable `teksti` in the slot, if anything.
    std::optional<Tieto> tieto(const QString& teksti, const Avain& avain) const;
    // Remembers it. Knowing only that it does not show whole never replaces
    // a setting already known.
    void muista(const QString& teksti, const Avain& avain, const Tieto& tieto) const;

private:
    struct Paikka {
        Avain avain;
        Tieto tieto;
    };
    // A syllable's slots: a fitting tries a few widths per note.
    using Paikat = QVarLengthArray<Paikka, 2>;
    // The syllables in two generations, as Leveysmuisti keeps its texts: new
    // ones go to the young one, one found in the old moves back to the
    // young, and when the young is full the old is let go.
    struct Sukupolvi {
        QHash<QString, Paikat> tavut;
        qsizetype asetteluja = 0;
        qsizetype merkkejä = 0;
    };
    // The UTF-16 units of a syllable with its slots, as a generation counts them.
    static qsizetype merkit(const QString& teksti, const Paikat& paikat);
    // With m_lukko held: the text and its slots taken out of the old
    // generation, if there; and put into the young one.
    std::optional<std::pair<QString, Paikat>> vanhoista(const QString& teksti) const;
    void lisää(const QString& teksti, Paikat paikat) const;

    const Rajat m_rajat;
    mutable QMutex m_lukko;
    mutable Sukupolvi m_nuoret;
    mutable Sukupolvi m_vanhat;
};
