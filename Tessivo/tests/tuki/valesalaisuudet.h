#pragma once
// A keyring for tests, held in memory: it answers on a later turn of the
// event loop as the real one does, can play a desktop without a keyring or
// one that refuses, and counts what it was asked.

#include "Tessivo/alusta/salaisuusvarasto.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

class Valesalaisuudet : public Salaisuusvarasto {
public:
    QHash<QString, QString> salaisuudet;
    // Set: every call answers with this (a desktop without a keyring, a refusal).
    std::optional<Salaisuustulos> vastaus;
    int luettu = 0, kirjoitettu = 0, poistettu = 0;

    void lue(const QString& nimi, QObject* vastaanottaja, Valmis valmis) override
    {
        ++luettu;
        Salaisuustulos t = salaisuudet.contains(nimi) ? Salaisuustulos{Salaisuustulos::Tila::ok, salaisuudet.value(nimi), {}}
                                                      : Salaisuustulos{Salaisuustulos::Tila::eiLöydy, {}, {}};
        vastaa(vastaanottaja, std::move(valmis), vastaus.value_or(t));
    }
    void kirjoita(const QString& nimi, const QString& arvo, QObject* vastaanottaja, Valmis valmis) override
    {
        ++kirjoitettu;
        if (!vastaus)
            salaisuudet.insert(nimi, arvo);
        vastaa(vastaanottaja, std::move(valmis), vastaus.value_or(Salaisuustulos{}));
    }
    void poista(const QString& nimi, QObject* vastaanottaja, Valmis valmis) override
    {
        ++poistettu;
        if (!vastaus)
            salaisuudet.remove(nimi);
        vastaa(vastaanottaja, std::move(valmis), vastaus.value_or(Salaisuustulos{}));
    }

private:
    static void vastaa(QObject* vastaanottaja, Valmis valmis, Salaisuustulos t)
    {
        QTimer::singleShot(0, vastaanottaja, [valmis = std::move(valmis), t] {
            if (valmis)
                valmis(t);
        });
    }
};
