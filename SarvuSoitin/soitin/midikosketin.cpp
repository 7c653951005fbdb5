// The shared MIDI keyboard: loans, delivery on the main thread, sources.

#include "SarvuSoitin/soitin/midikosketin.h"
#include "SarvuSoitin/soitin/aanilaite.h"
#include "SarvuSoitin/soitin/alsamidiyhteys.h"

#include <QDebug>
#include <QMetaObject>
#include <algorithm>

Midikosketin::Midikosketin(std::unique_ptr<Midiyhteys> yhteys)
    : yhteys(std::move(yhteys)), pääsäikeessä(std::make_unique<MidiIlmoitin>())
{
}

Midikosketin::~Midikosketin()
{
    // The receive thread ends before the object it posts to goes.
    yhteys.reset();
}

Midikosketin& Midikosketin::jaettu()
{
    // Built by the first caller; the connection is not opened until käynnistä().
    static Midikosketin kosketin(std::make_unique<AlsaMidiyhteys>());
    return kosketin;
}

void Midikosketin::käynnistä()
{
    if (onKäynnissä)
        return;
    onKäynnissä = true;
    // Posted to an object owned by the keyboard: while it lives, so does the keyboard.
    QObject* kohde = pääsäikeessä.get();
    // Both callbacks run on the receive thread, so they only queue work for the main thread. With
    // kohde as the context, Qt drops calls still queued when it is destroyed.
    const bool avattu = yhteys->avaa(
        [this, kohde](std::vector<Midiyhteys::Saapunut> saapuneet) {
            QMetaObject::invokeMethod(
                kohde,
                [this, saapuneet = std::move(saapuneet)] {
                    for (const Midiyhteys::Saapunut& s : saapuneet)
                        välitä(s.viesti, s.aika);
                },
                Qt::QueuedConnection);
        },
        [this, kohde] { QMetaObject::invokeMethod(kohde, [this] { päivitäLaitteet(); }, Qt::QueuedConnection); });
    if (!avattu) {
        // Cleared again so that a later call gets past the check at the top and retries.
        onKäynnissä = false;
        m_virhe = yhteys->virhe();
        qInfo().noquote() << "MIDI:" << m_virhe;
        return;
    }
    m_virhe.clear();
    päivitäLaitteet();
}

void Midikosketin::päivitäLaitteet()
{
    // Connects the sources anew on each change; pass-through ports are left out of the list.
    QStringList uudet = Midiyhteys::koskettimet(yhteys->yhdistä());
    if (uudet == m_laitteet)
        return;
    // Stored before anyone is told, so the callback already reads the new list from laitteet().
    m_laitteet = std::move(uudet);
    if (laitteetMuuttuivat)
        laitteetMuuttuivat();
    pääsäikeessä->asetaLaitteet(m_laitteet);
}

QUuid Midikosketin::lainaa(Lainaaja vastaanottaja)
{
    const QUuid tunnus = QUuid::createUuid();
    lainaajat.push_back({tunnus, std::move(vastaanottaja)});
    return tunnus;
}

QUuid Midikosketin::lainaaIlmanAikaa(Vastaanottaja vastaanottaja)
{
    // An empty receiver still makes a loan, which swallows messages instead of letting them reach
    // the default receiver.
    return lainaa([v = std::move(vastaanottaja)](const MidiViesti& viesti, double) {
        if (v)
            v(viesti);
    });
}

void Midikosketin::palauta(const QUuid& tunnus)
{
    // With loans A, B and C, returning B leaves C receiving, and returning C then hands the
    // messages to A.
    std::erase_if(lainaajat, [&](const Laina& l) { return l.tunnus == tunnus; });
}

void Midikosketin::välitä(const MidiViesti& viesti, double aika)
{
    if (!lainaajat.empty()) {
        // A copy: the receiver may lend or return while it runs.
        const Lainaaja viimeinen = lainaajat.back().vastaanottaja;
        if (viimeinen)
            viimeinen(viesti, aika);
    } else if (vastaanottaja) {
        // Copied as well, because the receiver may replace this public field while it runs.
        const Vastaanottaja oletus = vastaanottaja;
        oletus(viesti);
    }
}

void Midikosketin::välitä(const MidiViesti& viesti)
{
    välitä(viesti, isäntäaika());
}
