#pragma once
// Finnish recognised with the Finnish spelling dictionary (libvoikko): the text
// is Finnish when the dictionary accepts more than half of its words. Even
// one bar's words get an answer, which statistical language guessers cannot
// give for a text this short.

#include "SarvuYdin/asettelu/kielentunnistin.h"

#include <QMutex>

struct VoikkoHandle;

class Voikkotunnistin : public Kielentunnistin {
public:
    Voikkotunnistin();
    ~Voikkotunnistin() override;
    Voikkotunnistin(const Voikkotunnistin&) = delete;
    Voikkotunnistin& operator=(const Voikkotunnistin&) = delete;

    // Without the dictionary every text counts as not Finnish.
    bool onKäytettävissä() const { return m_kahva != nullptr; }
    bool onSuomea(const QString& teksti) const override;

    // The words that count: white-space separated, punctuation at either end
    // removed, only those with a letter.
    static QStringList sanat(const QString& teksti);

private:
    mutable QMutex m_lukko; // a dictionary handle serves one thread at a time
    VoikkoHandle* m_kahva = nullptr;
};
