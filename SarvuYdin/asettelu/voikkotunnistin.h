#pragma once
// Finnish recognised word by word with the Finnish spelling dictionary
// (libvoikko) and what spoken-style Finnish looks like. Even one bar's words
// get an answer, which statistical language guessers cannot give for a text
// this short.

#include "SarvuYdin/asettelu/kielentunnistin.h"

class Voikkotunnistin : public Kielentunnistin {
public:
    // Without the dictionary every text counts as not Finnish.
    bool onKäytettävissä() const;
    // Each word weighs from 0 (English or Swedish) to 10 (surely Finnish: the
    // dictionary or a spoken-style form knows it); the text is Finnish when
    // at least one word is surely Finnish and the weights reach half of the
    // most they could be. A word that could be Finnish by its letters alone,
    // or a word common in several languages (on, me, se), weighs in between.
    bool onSuomea(const QString& teksti) const override;

    // The weight of one word as it stands in the text.
    static int paino(const QString& sana);

    // The words that count: white-space separated, punctuation at either end
    // removed, only those with a letter.
    static QStringList sanat(const QString& teksti);
};
