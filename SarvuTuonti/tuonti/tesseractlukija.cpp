#include "SarvuTuonti/tuonti/tesseractlukija.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <QHash>
#include <QLoggingCategory>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(tunnistus, "tuonti.tunnistus", QtWarningMsg)

struct TesseractPoisto {
    void operator()(tesseract::TessBaseAPI* api) const
    {
        api->End();
        delete api;
    }
};
using Moottori = std::unique_ptr<tesseract::TessBaseAPI, TesseractPoisto>;

// The engines of this thread, one per language set, and one more per set
// without word lists: those are loaded when an engine starts, never later.
// They end with the thread.
QHash<QString, std::shared_ptr<tesseract::TessBaseAPI>>& moottorit()
{
    thread_local QHash<QString, std::shared_ptr<tesseract::TessBaseAPI>> tämänSäikeen;
    return tämänSäikeen;
}

QString moottorinAvain(const QString& kielet, bool sanastoitta)
{
    return sanastoitta ? kielet + QStringLiteral("/merkit") : kielet;
}

tesseract::TessBaseAPI& moottori(const QString& kielet, bool sanastoitta)
{
    const QString avain = moottorinAvain(kielet, sanastoitta);
    if (const auto löytö = moottorit().constFind(avain); löytö != moottorit().cend())
        return **löytö;
    Moottori uusi(new tesseract::TessBaseAPI);
    std::vector<std::string> nimet, arvot;
    if (sanastoitta) {
        for (const char* sanasto : {"load_system_dawg", "load_freq_dawg", "load_punc_dawg", "load_number_dawg",
                                    "load_unambig_dawg", "load_bigram_dawg"}) {
            nimet.emplace_back(sanasto);
            arvot.emplace_back("0");
        }
    }
    if (uusi->Init(nullptr, kielet.toLatin1().constData(), tesseract::OEM_LSTM_ONLY, nullptr, 0, &nimet, &arvot,
                   false) != 0) {
        uusi.release(); // Init failed: End() must not run on a half-made engine.
        throw Tekstinluku::Lukuvirhe("Tesseract could not load the language data " + kielet.toStdString());
    }
    auto jaettu = std::shared_ptr<tesseract::TessBaseAPI>(uusi.release(), TesseractPoisto{});
    moottorit().insert(avain, jaettu);
    return *jaettu;
}

// An engine stopped in the middle of a page is ended and freed here, on the
// thread that made it, with everything it loaded: it is not trusted with
// another page, and a cancelled reading leaves nothing behind in a worker
// thread that may live on idle. The next reading starts a fresh one.
void hylkääMoottori(const QString& kielet, bool sanastoitta)
{
    moottorit().remove(moottorinAvain(kielet, sanastoitta));
}

// A box in the engine's pixels (top-left origin) as fractions with the origin at the bottom left.
QRectF osuus(int vasen, int ylä, int oikea, int ala, const QSize& koko)
{
    const double l = koko.width(), k = koko.height();
    return QRectF(vasen / l, 1.0 - ala / k, (oikea - vasen) / l, (ala - ylä) / k);
}

// Tesseract parallelises its network with OpenMP, whose threads spin while
// they wait: on a busy machine one page then takes minutes instead of a
// second. Each of our worker threads reads its own images, so the engine's
// parallel regions run in the calling thread alone. libgomp comes with
// Tesseract; it is looked up rather than linked so that the build needs no
// OpenMP of its own.
void yksiSäieKerrallaan()
{
    using Asetus = void (*)(int);
    static const auto aseta = reinterpret_cast<Asetus>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
    if (aseta)
        aseta(0);
}

// The engine reads this many words before a picture past its processor
// time is judged by what they are.
constexpr int näytteenSanoja = 12;
// What was read holds text when at least half of its words, and this many,
// came out of letters or digits with the engine at least this sure of them:
// print reads so nearly word for word, while a texture or a fine pattern
// read as letters leaves the engine unsure of most words.
constexpr int tekstinSanoja = 3;
constexpr float varmaSana = 80.0f;

// What the engine asks between words: stop when the reading is cancelled or
// past its deadline; past its processor time, stop once a sample of words
// has been read, to see whether they hold text. Runs on the reading's thread.
struct Valvonta {
    const Tekstinluku::Asetukset* asetukset;
    bool suoritinaikaRaja = true; // whether the processor time still bounds this reading
    int kysymyksiä = 0;
    bool aikaLoppui = false;
    bool näytteelle = false; // stopped past the processor time with a sample read
};

bool keskeytä(void* tieto, int)
{
    auto* valvonta = static_cast<Valvonta*>(tieto);
    const Tekstinluku::Asetukset& asetukset = *valvonta->asetukset;
    if (asetukset.keskeytys.kysy())
        return true;
    ++valvonta->kysymyksiä;
    valvonta->aikaLoppui = Tekstinluku::aikaLoppui(asetukset);
    valvonta->näytteelle = valvonta->suoritinaikaRaja && asetukset.suoritinaikaRaja
                           && valvonta->kysymyksiä > näytteenSanoja
                           && Tekstinluku::säikeenSuoritinaika() >= *asetukset.suoritinaikaRaja;
    return valvonta->aikaLoppui || valvonta->näytteelle;
}

// How often a row crosses between ink and paper, per pixel, once the image
// is thresholded. Printed text crosses a few times in a hundred pixels;
// noise (grain, a photo of gravel) about every other pixel, and the engine's
// page analysis, which cannot be interrupted, then runs for minutes.
double vaihtelu(const QImage& harmaa)
{
    // Every eighth row tells it as well as all of them, at an eighth of the cost.
    constexpr int väli = 8;
    const int raja = Tekstinluku::kynnys(harmaa, väli);
    qint64 vaihtoja = 0, pikseleitä = 0;
    for (int y = 0; y < harmaa.height(); y += väli) {
        const uchar* rivi = harmaa.constScanLine(y);
        for (int x = 1; x < harmaa.width(); ++x)
            vaihtoja += (rivi[x] <= raja) != (rivi[x - 1] <= raja);
        pikseleitä += harmaa.width();
    }
    return pikseleitä > 0 ? double(vaihtoja) / double(pikseleitä) : 0.0;
}

// Above this the image is no text the engine can read.
constexpr double enintäänVaihtelua = 0.2;

// Print is far darker than its paper: on average its ink at most this bright
// against the paper, once one threshold parts the two.
constexpr double painatuksenSävy = 0.75;
// Print among a light desk's shades is darker still against the paper.
constexpr double painatuksenSävyPöydällä = 0.5;

// The mean shade of the pixels counted in `määrät` from shade `alin` to `ylin`.
std::optional<double> keskisävy(const Tekstinluku::Sävymäärät& määrät, int alin, int ylin)
{
    double summa = 0;
    qint64 määrä = 0;
    for (int i = alin; i <= ylin; ++i) {
        summa += double(i) * double(määrät[size_t(i)]);
        määrä += määrät[size_t(i)];
    }
    return määrä > 0 ? std::optional(summa / double(määrä)) : std::nullopt;
}

// Whether the image holds anything as dark as print against its paper. On a
// picture without print (faint specks, a plain texture, a grid of fine
// dots) the threshold falls among the paper's own shades, and the engine
// spends many seconds reading them as letters.
bool painatusta(const QImage& harmaa)
{
    constexpr int väli = 8;
    Tekstinluku::Sävymäärät määrät{};
    for (int y = 0; y < harmaa.height(); y += väli) {
        const uchar* rivi = harmaa.constScanLine(y);
        for (int x = 0; x < harmaa.width(); ++x)
            ++määrät[rivi[x]];
    }
    const int raja = Tekstinluku::kynnys(määrät);
    const std::optional<double> tummat = keskisävy(määrät, 0, raja), vaaleat = keskisävy(määrät, raja + 1, 255);
    if (!tummat || !vaaleat)
        return tummat.has_value();
    if (*tummat <= painatuksenSävy * *vaaleat)
        return true;
    // A bright page on a light-grey desk: the threshold parts the desk from
    // the paper, and the print lies among the desk's shades, a few in a
    // hundred of them. Among those it parts from the desk at a threshold of
    // its own.
    const std::optional<double> muste = keskisävy(määrät, 0, Tekstinluku::kynnys(määrät, raja));
    return muste && *muste <= painatuksenSävyPöydällä * *vaaleat;
}

// Between the steps that cannot be stopped.
void jatkaJosEiPeruttu(const Tekstinluku::Asetukset& asetukset)
{
    if (asetukset.keskeytys.peruttu())
        throw Tekstinluku::Peruttu();
}

QString teksti(tesseract::ResultIterator& kohta, tesseract::PageIteratorLevel taso)
{
    const std::unique_ptr<char[]> merkit(kohta.GetUTF8Text(taso));
    return merkit ? QString::fromUtf8(merkit.get()).trimmed() : QString();
}

} // namespace

QString TesseractLukija::kielet(const std::optional<QStringList>& tunnisteet)
{
    static const QHash<QString, QString> nimet = {{QStringLiteral("fi"), QStringLiteral("fin")},
                                                   {QStringLiteral("en"), QStringLiteral("eng")}};
    QStringList tulos;
    for (const QString& tunniste : tunnisteet.value_or(QStringList())) {
        const QString nimi = nimet.value(tunniste.section(u'-', 0, 0).section(u'_', 0, 0).toLower());
        if (!nimi.isEmpty() && !tulos.contains(nimi))
            tulos.append(nimi);
    }
    return tulos.isEmpty() ? QStringLiteral("eng") : tulos.join(u'+');
}

namespace {

// A recognised line with how many of its words the engine was sure of, which
// the reading past its processor time judges. The engine's stand-ins for
// words it was stopped before are empty and count for nothing.
struct Luettu {
    Tekstinluku::Rivi rivi;
    int sanoja = 0;
    int varmoja = 0;
};

QList<Luettu> luetutRivit(tesseract::TessBaseAPI& api, const QSize& koko)
{
    QList<Luettu> tulos;
    std::unique_ptr<tesseract::ResultIterator> kohta(api.GetIterator());
    if (!kohta || kohta->Empty(tesseract::RIL_WORD))
        return tulos;
    Luettu luettu;
    QStringList sanat;
    int l = 0, y = 0, o = 0, a = 0;
    do {
        if (kohta->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            luettu = {};
            sanat.clear();
            if (kohta->BoundingBox(tesseract::RIL_TEXTLINE, &l, &y, &o, &a))
                luettu.rivi.laatikko = osuus(l, y, o, a, koko);
        }
        const QString sana = teksti(*kohta, tesseract::RIL_WORD);
        if (!sana.isEmpty()) {
            std::optional<QRectF> laatikko;
            if (kohta->BoundingBox(tesseract::RIL_WORD, &l, &y, &o, &a))
                laatikko = osuus(l, y, o, a, koko);
            // A word the engine read with a space inside becomes several words of one box.
            for (Tekstinluku::Sana& osa : Tekstinluku::sanat(sana, laatikko))
                luettu.rivi.sanat.append(std::move(osa));
            sanat.append(sana);
            ++luettu.sanoja;
            const bool merkkejä = std::any_of(sana.cbegin(), sana.cend(), [](QChar c) { return c.isLetterOrNumber(); });
            luettu.varmoja += merkkejä && kohta->Confidence(tesseract::RIL_WORD) >= varmaSana;
        }
        if (kohta->IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD)) {
            luettu.rivi.teksti = sanat.join(u' ');
            tulos.append(std::move(luettu));
            luettu = {};
            sanat.clear();
        }
    } while (kohta->Next(tesseract::RIL_WORD));
    return tulos;
}

QList<Tekstinluku::Rivi> rivit(QList<Luettu> luetut)
{
    QList<Tekstinluku::Rivi> tulos;
    for (Luettu& l : luetut)
        if (!l.rivi.sanat.isEmpty())
            tulos.append(std::move(l.rivi));
    return tulos;
}

} // namespace

QList<Tekstinluku::Rivi> TesseractLukija::lue(const QImage& kuva, const Tekstinluku::Asetukset& asetukset)
{
    if (kuva.isNull() || kuva.width() <= 0 || kuva.height() <= 0)
        throw Tekstinluku::Lukuvirhe("no image");
    const bool merkeittäin = !asetukset.merkistö.isEmpty();
    const QString kieliNimet = kielet(asetukset.kielet);

    jatkaJosEiPeruttu(asetukset);
    const QImage harmaa = Tekstinluku::luettavaHarmaa(kuva);
    jatkaJosEiPeruttu(asetukset);
    // Both judged on what the engine is given: sparse dots that pass at full
    // size can turn into grain once shrunk.
    if (vaihtelu(harmaa) > enintäänVaihtelua)
        throw Tekstinluku::Lukuvirhe("the image is noise rather than text");
    if (!painatusta(harmaa))
        return {};

    const auto tunnista = [&](Valvonta& valvonta) {
        tesseract::TessBaseAPI& api = moottori(kieliNimet, merkeittäin);
        // Without language correction the dictionary gets no say over what the engine sees.
        api.SetVariable("language_model_penalty_non_dict_word", asetukset.kielikorjaus ? "0.15" : "0");
        api.SetVariable("language_model_penalty_non_freq_dict_word", asetukset.kielikorjaus ? "0.1" : "0");
        api.SetVariable("tessedit_char_whitelist", asetukset.merkistö.toUtf8().constData());
        api.SetPageSegMode(asetukset.yksiRivi ? tesseract::PSM_SINGLE_LINE : tesseract::PSM_SINGLE_BLOCK);
        api.SetImage(harmaa.constBits(), harmaa.width(), harmaa.height(), 1, int(harmaa.bytesPerLine()));
        api.SetSourceResolution(300);
        yksiSäieKerrallaan();
        tesseract::ETEXT_DESC valvoja;
        valvoja.cancel = &keskeytä;
        valvoja.cancel_this = &valvonta;
        const int tulos = api.Recognize(&valvoja);
        if (asetukset.keskeytys.pysäytetty()) {
            hylkääMoottori(kieliNimet, merkeittäin);
            qCDebug(tunnistus) << "reading cancelled";
            throw Tekstinluku::Peruttu();
        }
        if (valvonta.aikaLoppui) {
            hylkääMoottori(kieliNimet, merkeittäin);
            throw Tekstinluku::Aikaraja();
        }
        if (valvonta.näytteelle) {
            // Stopped to look at what was read: the engine itself is not
            // trusted with more, but what it read stands.
            QList<Luettu> luetut = luetutRivit(api, harmaa.size());
            hylkääMoottori(kieliNimet, merkeittäin);
            return luetut;
        }
        if (tulos != 0) {
            api.Clear();
            throw Tekstinluku::Lukuvirhe("Tesseract could not read the image");
        }
        QList<Luettu> luetut = luetutRivit(api, harmaa.size());
        api.Clear();
        return luetut;
    };

    Valvonta valvonta{&asetukset};
    QList<Luettu> luetut = tunnista(valvonta);
    if (valvonta.näytteelle) {
        // Past its processor time: a picture that yields no text by then is
        // given up, but a page whose text is being read is read whole again
        // without the limit, however long a slower machine takes. What was
        // read by then is not kept: where the limit falls depends on the
        // machine and its load, and a page read in two parts reads otherwise
        // than one read whole, so the page reads the same everywhere.
        int sanoja = 0, varmoja = 0;
        for (const Luettu& l : luetut) {
            sanoja += l.sanoja;
            varmoja += l.varmoja;
        }
        if (varmoja < tekstinSanoja || 2 * varmoja < sanoja)
            throw Tekstinluku::Aikaraja();
        Valvonta rajatta{&asetukset, false};
        luetut = tunnista(rajatta);
    }
    const QList<Tekstinluku::Rivi> tulos = rivit(std::move(luetut));
    qCDebug(tunnistus) << "lines read:" << tulos.size();
    return tulos;
}
