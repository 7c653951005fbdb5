// The Finnish hyphenation compared with the dictionary's own hyphenator on
// 3000 Finnish words. The dictionary keeps ie, uo and yö together in every
// syllable, while in singing they split after the first syllable of a word or
// of a compound's part (ri-vi-en); that difference is allowed, any other is
// counted.

#include "SarvuYdin/asettelu/suomentavutus.h"
#include "SarvuYdin/asettelu/voikkosanakirja.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <libvoikko/voikko.h>

namespace {

class Voikontavutus {
public:
    Voikontavutus()
    {
        const char* virhe = nullptr;
        m_kahva = voikkoInit(&virhe, "fi", nullptr);
    }
    ~Voikontavutus()
    {
        if (m_kahva)
            voikkoTerminate(m_kahva);
    }
    Voikontavutus(const Voikontavutus&) = delete;
    Voikontavutus& operator=(const Voikontavutus&) = delete;
    bool onAuki() const { return m_kahva != nullptr; }

    // The pattern marks "-" before a character that starts a syllable and "="
    // on a character that the hyphen replaces (an apostrophe, which here
    // ends the syllable before it).
    QStringList tavuta(const QString& sana) const
    {
        char* kuvio = voikkoHyphenateCstr(m_kahva, sana.toUtf8().constData());
        const QString merkit = QString::fromUtf8(kuvio);
        voikkoFreeCstr(kuvio);
        QStringList tulos{QString()};
        for (qsizetype i = 0; i < sana.size(); ++i) {
            if (i < merkit.size() && merkit[i] == u'-')
                tulos.append(QString());
            tulos.last() += sana[i];
            if (i < merkit.size() && merkit[i] == u'=')
                tulos.append(QString());
        }
        return tulos;
    }

private:
    VoikkoHandle* m_kahva = nullptr;
};

// The dictionary's syllables with ie, uo and yö split where our rule splits
// them: not in a syllable that starts the word or a part of a compound.
QStringList laulettavina(const QStringList& tavut, const QList<qsizetype>& saumat)
{
    QStringList tulos;
    qsizetype kohta = 0;
    for (qsizetype t = 0; t < tavut.size(); ++t) {
        const QString& tavu = tavut[t];
        const bool osanAlku = t == 0 || saumat.contains(kohta);
        qsizetype jako = -1;
        for (qsizetype j = 0; !osanAlku && j + 1 < tavu.size() && jako < 0; ++j) {
            const bool vokaaliEdellä = j > 0 && Suomentavutus::onVokaali(tavu.mid(j - 1, 1).toLower());
            if (!vokaaliEdellä && Suomentavutus::ensitavunDiftongit().contains(tavu.mid(j, 2).toLower()))
                jako = j + 1;
        }
        if (jako > 0)
            tulos << tavu.left(jako) << tavu.mid(jako);
        else
            tulos << tavu;
        kohta += tavu.size();
    }
    return tulos;
}

} // namespace

TEST(Suomentavutus, SanakirjanTavutukseenVerrattuna)
{
    const Voikontavutus voikko;
    if (!voikko.onAuki() || !Voikkosanakirja::onKäytettävissä())
        GTEST_SKIP() << "the Finnish dictionary (voikko-fi) is not installed";

    QFile tiedosto(QStringLiteral(TESSIVO_TESTIDATA "/suomensanat.txt"));
    ASSERT_TRUE(tiedosto.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream virta(&tiedosto);
    int sanoja = 0, erilaisia = 0, tavumääräEri = 0;
    QStringList esimerkit;
    while (!virta.atEnd()) {
        const QString sana = virta.readLine().trimmed();
        if (sana.isEmpty() || sana.startsWith(u'#'))
            continue;
        ++sanoja;
        const QStringList omat = Suomentavutus::tavutaSana(sana);
        const QStringList odotetut = laulettavina(voikko.tavuta(sana), Voikkosanakirja::yhdyssananSaumat(sana));
        if (omat != odotetut) {
            ++erilaisia;
            esimerkit.append(omat.join(u'-') + QStringLiteral(" / ") + odotetut.join(u'-'));
        }
        tavumääräEri += omat.size() != odotetut.size() ? 1 : 0;
    }
    EXPECT_EQ(sanoja, 3000);
    // What is left are the dictionary's own slips (tö-ä, säi-e kept whole)
    // and foreign names with a consonant y (ma-ya).
    EXPECT_LE(erilaisia, 15) << esimerkit.join(u'\n').toStdString();
    EXPECT_LE(tavumääräEri, 15);
    RecordProperty("erilaisia", erilaisia);
}
