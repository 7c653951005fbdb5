#include "SarvuYdin/asettelu/voikkotunnistin.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/asettelu/suomenpiirteet.h"
#include "SarvuYdin/asettelu/tavutus.h"
#include "SarvuYdin/asettelu/voikkosanakirja.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>

namespace {

constexpr int suomea = 10;
constexpr int monikielinen = 4;
constexpr int suomenNäköinen = 5;

} // namespace

bool Voikkotunnistin::onKäytettävissä() const
{
    return Voikkosanakirja::onKäytettävissä();
}

QStringList Voikkotunnistin::sanat(const QString& teksti)
{
    QStringList tulos;
    for (const QString& pala : Tavutus::sanat(teksti)) {
        QList<char32_t> s = Unicode::skalaarit(pala);
        // Punctuation and quotes at the ends are not part of the word; marks
        // stay with their letters.
        while (!s.isEmpty() && !Unicode::onKirjain(s.first()) && !Unicode::onDesimaalinumero(s.first()))
            s.removeFirst();
        while (!s.isEmpty() && !Unicode::onKirjain(s.last()) && !Unicode::onMerkki(s.last())
               && !Unicode::onDesimaalinumero(s.last()))
            s.removeLast();
        if (std::any_of(s.cbegin(), s.cend(), Unicode::onKirjain))
            tulos.append(Unicode::skalaareista(s));
    }
    return tulos;
}

int Voikkotunnistin::paino(const QString& sana)
{
    const QString pieni = Unicode::koottu(sana.toLower());
    if (Suomenpiirteet::onMonikielinen(pieni))
        return monikielinen;
    if (Suomenpiirteet::onVierasta(pieni))
        return 0;
    if (Voikkosanakirja::tunnetaan(sana) || Suomenpiirteet::onPuhekieltä(pieni))
        return suomea;
    if (!Suomenpiirteet::näyttääSuomelta(pieni))
        return 0;
    const QStringList muodot = Suomenpiirteet::kirjakielenMuodot(pieni);
    if (std::any_of(muodot.cbegin(), muodot.cend(), Voikkosanakirja::tunnetaan))
        return suomea;
    return suomenNäköinen;
}

bool Voikkotunnistin::onSuomea(const QString& teksti) const
{
    if (!onKäytettävissä())
        return false;
    const QStringList sanat_ = sanat(teksti);
    if (sanat_.isEmpty())
        return false;
    // Lyrics repeat their words; each is weighed once.
    QHash<QString, int> painot;
    qsizetype summa = 0;
    bool varmaSana = false;
    for (const QString& sana : sanat_) {
        auto p = painot.constFind(sana);
        if (p == painot.cend())
            p = painot.insert(sana, paino(sana));
        summa += *p;
        varmaSana = varmaSana || *p == suomea;
    }
    return varmaSana && 2 * summa >= suomea * sanat_.size();
}

// The recognizer in use is kept here, beside the dictionary recognizer that
// it opens by default, so that the interface needs no include of it.
namespace {

QMutex lukko;
std::shared_ptr<const Kielentunnistin>& tunnistin()
{
    static std::shared_ptr<const Kielentunnistin> nykyinen;
    return nykyinen;
}

} // namespace

std::shared_ptr<const Kielentunnistin> Kielentunnistin::nykyinen()
{
    QMutexLocker l(&lukko);
    // Opened on first use: loading the dictionary costs a moment.
    if (!tunnistin())
        tunnistin() = std::make_shared<Voikkotunnistin>();
    return tunnistin();
}

void Kielentunnistin::asetaNykyinen(std::shared_ptr<const Kielentunnistin> uusi)
{
    QMutexLocker l(&lukko);
    tunnistin() = std::move(uusi);
}
