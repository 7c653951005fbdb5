/*
 * Answers spelling and compound-joint questions from one libvoikko handle shared by the whole
 * process. The namespace functions pass their calls to a single dictionary object, whose mutex
 * covers both the handle and the remembered analyses. A joint query looks in the memory first, and
 * on a miss intersects the joints of all the analyses of the word and stores the result, empty
 * ones included.
 */
#include "SarvuYdin/asettelu/voikkosanakirja.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <iterator>
#include <optional>
#include <libvoikko/voikko.h>

namespace {

// Longer "words" are not analysed at all: no Finnish compound comes near
// this, and the analysis of hostile text stays cheap.
constexpr qsizetype pisinAnalysoitava = 80;
// Remembered analyses; forgotten all at once when full.
constexpr qsizetype muistinKoko = 20000;

class Sanakirja {
public:
    Sanakirja()
    {
        const char* virhe = nullptr;
        m_kahva = voikkoInit(&virhe, "fi", nullptr);
    }
    ~Sanakirja()
    {
        if (m_kahva)
            voikkoTerminate(m_kahva);
    }
    // A copy would terminate the same handle a second time.
    Sanakirja(const Sanakirja&) = delete;
    Sanakirja& operator=(const Sanakirja&) = delete;

    bool onAuki() const { return m_kahva != nullptr; }

    bool tunnetaan(const QString& sana)
    {
        if (!m_kahva || sana.isEmpty())
            return false;
        const QByteArray utf8 = sana.toUtf8();
        QMutexLocker lukko(&m_lukko);
        return voikkoSpellCstr(m_kahva, utf8.constData()) == VOIKKO_SPELL_OK;
    }

    QList<qsizetype> saumat(const QString& sana)
    {
        if (!m_kahva || sana.isEmpty() || sana.size() > pisinAnalysoitava)
            return {};
        // Held through lookup, analysis and insertion: analysoi uses the handle without locking,
        // and the returned copy is made before another thread can clear the memory.
        QMutexLocker lukko(&m_lukko);
        if (const auto muistettu = m_muisti.constFind(sana); muistettu != m_muisti.cend())
            return *muistettu;
        const QList<qsizetype> tulos = analysoi(sana);
        if (m_muisti.size() >= muistinKoko)
            m_muisti.clear();
        m_muisti.insert(sana, tulos);
        return tulos;
    }

private:
    // The analysis's STRUCTURE has one symbol per scalar of the word and "="
    // before each part of a compound.
    static std::optional<QList<qsizetype>> rakenteenSaumat(const char* rakenne, qsizetype skalaareja)
    {
        // For nine scalars "=pppp=ppppp" gives {4}: the first "=" stands at 0 and is skipped, the
        // second follows four symbols. Positions come out strictly ascending.
        QList<qsizetype> tulos;
        qsizetype kohta = 0;
        for (const char* c = rakenne; *c; ++c) {
            if (*c == '=') {
                if (kohta > 0 && (tulos.isEmpty() || tulos.last() != kohta))
                    tulos.append(kohta);
            } else {
                ++kohta;
            }
        }
        // With differing counts the positions cannot be mapped to the word. No value means
        // unreadable, while an empty list means no joints.
        if (kohta != skalaareja)
            return std::nullopt;
        // A "=" after the last symbol begins no part; only the last entry can reach the length.
        if (!tulos.isEmpty() && tulos.last() >= skalaareja)
            tulos.removeLast();
        return tulos;
    }

    QList<qsizetype> analysoi(const QString& sana)
    {
        const qsizetype skalaareja = sana.toUcs4().size();
        voikko_mor_analysis** analyysit = voikkoAnalyzeWordCstr(m_kahva, sana.toUtf8().constData());
        if (!analyysit)
            return {};
        std::optional<QList<qsizetype>> yhteiset;
        for (voikko_mor_analysis** a = analyysit; *a; ++a) {
            char* rakenne = voikko_mor_analysis_value_cstr(*a, "STRUCTURE");
            const std::optional<QList<qsizetype>> omat
                = rakenne ? rakenteenSaumat(rakenne, skalaareja) : std::optional<QList<qsizetype>>{};
            voikko_free_mor_analysis_value_cstr(rakenne);
            if (!omat) {
                // One unreadable analysis discards the joints of all others; the break still leads
                // to the release of the array.
                yhteiset = QList<qsizetype>{};
                break;
            }
            if (!yhteiset) {
                yhteiset = *omat;
            } else {
                QList<qsizetype> molemmissa;
                // Needs both lists sorted, as rakenteenSaumat leaves them. {4} and {4, 7} give
                // {4}; once empty, the result stays empty, since yhteiset still holds a value.
                std::set_intersection(yhteiset->cbegin(), yhteiset->cend(), omat->cbegin(), omat->cend(),
                                      std::back_inserter(molemmissa));
                yhteiset = molemmissa;
            }
        }
        voikko_free_mor_analysis(analyysit);
        return yhteiset.value_or(QList<qsizetype>{});
    }

    QMutex m_lukko; // a dictionary handle serves one thread at a time
    VoikkoHandle* m_kahva = nullptr;
    QHash<QString, QList<qsizetype>> m_muisti;
};

Sanakirja& sanakirja()
{
    // Built by the first caller, with concurrent first calls waiting for it; the destructor closes
    // the handle at process exit.
    static Sanakirja yhteinen;
    return yhteinen;
}

} // namespace

namespace Voikkosanakirja {

bool onKäytettävissä()
{
    return sanakirja().onAuki();
}

bool tunnetaan(const QString& sana)
{
    return sanakirja().tunnetaan(sana);
}

QList<qsizetype> yhdyssananSaumat(const QString& sana)
{
    return sanakirja().saumat(sana);
}

} // namespace Voikkosanakirja
