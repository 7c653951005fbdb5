#pragma once
// Recognising whether lyrics are Finnish. Behind an interface of our own so
// that tests can answer without a dictionary.

#include <QString>
#include <memory>

class Kielentunnistin {
public:
    virtual ~Kielentunnistin() = default;
    // Whether Finnish is the dominant language of the text. A text without a
    // dominant language (the empty text) is not Finnish. Safe from any thread.
    virtual bool onSuomea(const QString& teksti) const = 0;

    // The recognizer in use: the Finnish dictionary's unless replaced
    // (defined in voikkotunnistin.cpp, which makes the dictionary's).
    static std::shared_ptr<const Kielentunnistin> nykyinen();
    // Replaces the recognizer; none restores the dictionary's.
    static void asetaNykyinen(std::shared_ptr<const Kielentunnistin> tunnistin);
};
