#include "SarvuYdin/asettelu/voikkotunnistin.h"

#include "SarvuYdin/alusta/unicode.h"
#include "SarvuYdin/asettelu/tavutus.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <libvoikko/voikko.h>

Voikkotunnistin::Voikkotunnistin()
{
    const char* virhe = nullptr;
    m_kahva = voikkoInit(&virhe, "fi", nullptr);
}

Voikkotunnistin::~Voikkotunnistin()
{
    if (m_kahva)
        voikkoTerminate(m_kahva);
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

bool Voikkotunnistin::onSuomea(const QString& teksti) const
{
    if (!m_kahva)
        return false;
    const QStringList sanat_ = sanat(teksti);
    if (sanat_.isEmpty())
        return false;
    qsizetype hyväksytyt = 0;
    QMutexLocker lukko(&m_lukko);
    for (const QString& sana : sanat_)
        if (voikkoSpellCstr(m_kahva, sana.toUtf8().constData()) == VOIKKO_SPELL_OK)
            ++hyväksytyt;
    return 2 * hyväksytyt > sanat_.size();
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
