#include "Tessivo/alusta/saneskanneri.h"

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/alusta/saneistunto.h"
#include "Tessivo/alusta/sanekuva.h"
#include "Tessivo/alusta/tessivoteksti.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

Syötevirhe tilanVirhe(SANE_Status tila)
{
    const QString uudelleen = tessivoteksti("Tarkista, että skanneri on päällä ja kytketty, ja yritä uudelleen.");
    switch (tila) {
    case SANE_STATUS_DEVICE_BUSY:
        return Syötevirhe(tessivoteksti("Skanneri on varattu."),
                          tessivoteksti("Odota, että skannerin edellinen työ loppuu, ja yritä uudelleen."));
    case SANE_STATUS_NO_DOCS:
        return Syötevirhe(tessivoteksti("Skannerissa ei ole paperia."), tessivoteksti("Aseta sivu skanneriin ja yritä uudelleen."));
    case SANE_STATUS_JAMMED:
        return Syötevirhe(tessivoteksti("Paperi on juuttunut skanneriin."),
                          tessivoteksti("Poista juuttunut paperi ja yritä uudelleen."));
    case SANE_STATUS_COVER_OPEN:
        return Syötevirhe(tessivoteksti("Skannerin kansi on auki."), tessivoteksti("Sulje kansi ja yritä uudelleen."));
    case SANE_STATUS_ACCESS_DENIED:
        return Syötevirhe(tessivoteksti("Skanneriin ei ole käyttöoikeutta."),
                          tessivoteksti("Pyydä ylläpitäjää lisäämään käyttäjäsi scanner-ryhmään."));
    case SANE_STATUS_NO_MEM:
        return Syötevirhe(tessivoteksti("Skannaukseen ei riittänyt muistia."),
                          tessivoteksti("Sulje muita ohjelmia ja yritä uudelleen."));
    default:
        return Syötevirhe(tessivoteksti("Skannaus epäonnistui."), uudelleen);
    }
}

Syötevirhe eiKirjastoa()
{
    return Syötevirhe(tessivoteksti("Skannausta ei voitu aloittaa."),
                      tessivoteksti("Tarkista, että SANE-skanneriajurit on asennettu."));
}

// An open scanner, closed when it goes (with its scan ended first).
//
// It is closed on a thread of its own, which holds the library until the
// scanner is closed: a backend can hang ending a scan (SANE's test backend
// does now and then after a failed read), and the scan's page or error must
// still reach the user. A hung close keeps the library, so that later scans
// report the scanner busy.
class Avattu {
public:
    Avattu(SANE_Handle kahva, SaneIstunto::Käyttö käyttö) : m_kahva(kahva), m_käyttö(std::move(käyttö)) {}
    Avattu(const Avattu&) = delete;
    Avattu& operator=(const Avattu&) = delete;
    ~Avattu()
    {
        const auto sulje = [](SANE_Handle kahva) {
            sane_cancel(kahva);
            sane_close(kahva);
        };
        // Shared, so that the library is still held here if no thread starts.
        const auto käyttö = std::make_shared<SaneIstunto::Käyttö>(std::move(m_käyttö));
        try {
            std::thread([sulje, kahva = m_kahva, käyttö] { sulje(kahva); }).detach();
        } catch (const std::system_error&) {
            sulje(m_kahva);
        }
    }

private:
    SANE_Handle m_kahva;
    SaneIstunto::Käyttö m_käyttö;
};

// The options by name, looked up again after a change that reloads them.
struct Valinta {
    SANE_Int numero;
    const SANE_Option_Descriptor* kuvaus;
};

std::optional<Valinta> etsiValinta(SANE_Handle kahva, const char* nimi)
{
    SANE_Int määrä = 0;
    if (sane_control_option(kahva, 0, SANE_ACTION_GET_VALUE, &määrä, nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    for (SANE_Int i = 1; i < std::min<SANE_Int>(määrä, 10000); ++i) {
        const SANE_Option_Descriptor* k = sane_get_option_descriptor(kahva, i);
        if (k && k->name && qstrcmp(k->name, nimi) == 0) {
            if (!SANE_OPTION_IS_ACTIVE(k->cap) || !SANE_OPTION_IS_SETTABLE(k->cap))
                return std::nullopt;
            return Valinta{i, k};
        }
    }
    return std::nullopt;
}

// The allowed value nearest to `toive` (in the option's own unit).
double lähinSallittu(const SANE_Option_Descriptor& k, double toive)
{
    const auto luku = [&k](SANE_Word w) { return k.type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); };
    if (k.constraint_type == SANE_CONSTRAINT_RANGE && k.constraint.range) {
        const double pienin = luku(k.constraint.range->min);
        const double suurin = luku(k.constraint.range->max);
        double arvo = std::clamp(toive, pienin, std::max(pienin, suurin));
        if (const double askel = luku(k.constraint.range->quant); askel > 0)
            arvo = std::min(pienin + std::floor((arvo - pienin) / askel + 0.5) * askel, suurin);
        return arvo;
    }
    if (k.constraint_type == SANE_CONSTRAINT_WORD_LIST && k.constraint.word_list) {
        const SANE_Word* lista = k.constraint.word_list;
        double paras = toive;
        double ero = INFINITY;
        for (SANE_Int i = 1; i <= std::min<SANE_Int>(lista[0], 10000); ++i)
            if (const double arvo = luku(lista[i]); std::abs(arvo - toive) < ero) {
                ero = std::abs(arvo - toive);
                paras = arvo;
            }
        return paras;
    }
    return toive;
}

// Sets a number option where the scanner has it; returns the value in
// force, or none where the scanner has no such option.
std::optional<double> asetaLuku(SANE_Handle kahva, const char* nimi, double toive)
{
    const std::optional<Valinta> v = etsiValinta(kahva, nimi);
    if (!v || (v->kuvaus->type != SANE_TYPE_INT && v->kuvaus->type != SANE_TYPE_FIXED) || v->kuvaus->size < SANE_Int(sizeof(SANE_Word)))
        return std::nullopt;
    const double arvo = lähinSallittu(*v->kuvaus, toive);
    // An option of several values (per channel) gets the same value in each.
    std::vector<SANE_Word> sanat(size_t(v->kuvaus->size) / sizeof(SANE_Word),
                                 v->kuvaus->type == SANE_TYPE_FIXED ? SANE_FIX(arvo) : SANE_Word(std::lround(arvo)));
    // A refused value leaves the scanner's own; the scan goes on with it.
    sane_control_option(kahva, v->numero, SANE_ACTION_SET_VALUE, sanat.data(), nullptr);
    std::vector<SANE_Word> nyt(sanat.size());
    if (sane_control_option(kahva, v->numero, SANE_ACTION_GET_VALUE, nyt.data(), nullptr) != SANE_STATUS_GOOD)
        return arvo;
    return v->kuvaus->type == SANE_TYPE_FIXED ? SANE_UNFIX(nyt[0]) : double(nyt[0]);
}

void asetaVäritila(SANE_Handle kahva)
{
    const std::optional<Valinta> v = etsiValinta(kahva, SANE_NAME_SCAN_MODE);
    if (!v || v->kuvaus->type != SANE_TYPE_STRING || v->kuvaus->constraint_type != SANE_CONSTRAINT_STRING_LIST
        || !v->kuvaus->constraint.string_list)
        return;
    // The standard name first, then any mode that calls itself colour.
    const char* valittu = nullptr;
    for (const SANE_String_Const* t = v->kuvaus->constraint.string_list; *t && !valittu; ++t)
        if (qstrcmp(*t, SANE_VALUE_SCAN_MODE_COLOR) == 0)
            valittu = *t;
    for (const SANE_String_Const* t = v->kuvaus->constraint.string_list; *t && !valittu; ++t)
        if (QByteArray(*t).toLower().contains("color") || QByteArray(*t).toLower().contains("colour"))
            valittu = *t;
    if (!valittu || v->kuvaus->size <= 0)
        return;
    QByteArray arvo(valittu);
    arvo.resize(std::max<qsizetype>(arvo.size() + 1, v->kuvaus->size), '\0');
    sane_control_option(kahva, v->numero, SANE_ACTION_SET_VALUE, arvo.data(), nullptr);
}

void asetaAlue(SANE_Handle kahva, const Skannausasetukset& asetukset)
{
    // The area from the top-left corner the scanner allows; units are
    // millimetres on every scanner that has these options.
    const double vasen = asetaLuku(kahva, SANE_NAME_SCAN_TL_X, 0).value_or(0);
    const double ylä = asetaLuku(kahva, SANE_NAME_SCAN_TL_Y, 0).value_or(0);
    asetaLuku(kahva, SANE_NAME_SCAN_BR_X, vasen + asetukset.leveysMm);
    asetaLuku(kahva, SANE_NAME_SCAN_BR_Y, ylä + asetukset.korkeusMm);
}

std::optional<Sanekehys::Laji> kehyksenLaji(SANE_Frame muoto)
{
    switch (muoto) {
    case SANE_FRAME_GRAY: return Sanekehys::Laji::harmaa;
    case SANE_FRAME_RGB: return Sanekehys::Laji::rgb;
    case SANE_FRAME_RED: return Sanekehys::Laji::punainen;
    case SANE_FRAME_GREEN: return Sanekehys::Laji::vihreä;
    case SANE_FRAME_BLUE: return Sanekehys::Laji::sininen;
    default: return std::nullopt;
    }
}

} // namespace

QList<Skannauslaite> SaneSkanneri::laitteet()
{
    // A library held too long (a scan or a hung backend) finds nothing.
    const SaneIstunto::Käyttö käyttö = SaneIstunto::ota();
    if (!käyttö.valmis)
        return {};
    const SANE_Device** lista = nullptr;
    if (sane_get_devices(&lista, SANE_FALSE) != SANE_STATUS_GOOD || !lista)
        return {};
    QList<Skannauslaite> laitteet;
    for (int i = 0; lista[i] && i < 1000; ++i) {
        const SANE_Device& d = *lista[i];
        const QString tunnus = QString::fromUtf8(d.name ? d.name : "");
        if (tunnus.isEmpty())
            continue;
        QString nimi = (QString::fromUtf8(d.vendor ? d.vendor : "") + u' ' + QString::fromUtf8(d.model ? d.model : "")).simplified();
        laitteet.append({tunnus, nimi.isEmpty() ? tunnus : nimi});
    }
    // Two scanners of one model are told apart by the name they are opened by.
    QHash<QString, int> nimiä;
    for (const Skannauslaite& l : laitteet)
        ++nimiä[l.nimi];
    for (Skannauslaite& l : laitteet)
        if (nimiä.value(l.nimi) > 1)
            l.nimi += QStringLiteral(" (") + l.tunnus + u')';
    return laitteet;
}

std::optional<QImage> SaneSkanneri::skannaa(const QString& laite, const Skannausasetukset& asetukset,
                                            const Edistyminen& edistyminen, const std::atomic_bool& peruttu)
{
    SaneIstunto::Käyttö käyttö = SaneIstunto::ota();
    if (käyttö.varattu)
        throw tilanVirhe(SANE_STATUS_DEVICE_BUSY);
    if (!käyttö.valmis)
        throw eiKirjastoa();
    SANE_Handle kahva = nullptr;
    if (const SANE_Status tila = sane_open(laite.toUtf8().constData(), &kahva); tila != SANE_STATUS_GOOD || !kahva) {
        if (tila == SANE_STATUS_INVAL)
            throw Syötevirhe(tessivoteksti("Skanneria ei löytynyt."),
                             tessivoteksti("Tarkista, että skanneri on päällä ja kytketty, ja yritä uudelleen."));
        throw tilanVirhe(tila);
    }
    const Avattu avattu(kahva, std::move(käyttö));

    // Mode first: changing it can change the other options.
    asetaVäritila(kahva);
    asetaLuku(kahva, SANE_NAME_SCAN_RESOLUTION, asetukset.tarkkuus);
    if (const std::optional<Valinta> esikatselu = etsiValinta(kahva, SANE_NAME_PREVIEW);
        esikatselu && esikatselu->kuvaus->type == SANE_TYPE_BOOL) {
        SANE_Bool ei = SANE_FALSE;
        sane_control_option(kahva, esikatselu->numero, SANE_ACTION_SET_VALUE, &ei, nullptr);
    }
    asetaAlue(kahva, asetukset);

    QList<Sanekehys> kehykset;
    qint64 luettu = 0;
    int näytetty = -1;
    std::vector<SANE_Byte> puskuri(256 * 1024);
    for (;;) {
        if (peruttu)
            return std::nullopt;
        if (const SANE_Status tila = sane_start(kahva); tila != SANE_STATUS_GOOD) {
            if (tila == SANE_STATUS_CANCELLED)
                return std::nullopt;
            throw tilanVirhe(tila);
        }
        SANE_Parameters p{};
        if (const SANE_Status tila = sane_get_parameters(kahva, &p); tila != SANE_STATUS_GOOD)
            throw tilanVirhe(tila);
        const std::optional<Sanekehys::Laji> laji = kehyksenLaji(p.format);
        if (!laji || p.bytes_per_line <= 0 || p.pixels_per_line <= 0 || p.pixels_per_line > 100000)
            throw Sanekuva::tuntematonMuoto();
        Sanekehys kehys{*laji, p.depth, p.bytes_per_line, p.pixels_per_line, {}};
        // Known only when the scanner tells the page's height (a hand
        // scanner does not); three frames of one colour count as one page.
        const int kehyksiä = *laji == Sanekehys::Laji::harmaa || *laji == Sanekehys::Laji::rgb ? 1 : 3;
        const qint64 odotettu = p.lines > 0 ? qint64(p.lines) * p.bytes_per_line * kehyksiä : 0;
        if (odotettu > enintäänTavuja)
            throw Syötevirhe(tessivoteksti("Skannattu kuva on liian suuri."), tessivoteksti("Valitse skanneriin pienempi tarkkuus."));
        if (odotettu > 0)
            kehys.tavut.reserve(qsizetype(p.lines) * p.bytes_per_line);
        for (;;) {
            if (peruttu)
                return std::nullopt;
            SANE_Int pituus = 0;
            const SANE_Status tila = sane_read(kahva, puskuri.data(), SANE_Int(puskuri.size()), &pituus);
            if (tila == SANE_STATUS_EOF)
                break;
            if (tila == SANE_STATUS_CANCELLED)
                return std::nullopt;
            if (tila != SANE_STATUS_GOOD)
                throw tilanVirhe(tila);
            if (pituus <= 0)
                continue;
            luettu += pituus;
            if (luettu > enintäänTavuja)
                throw Syötevirhe(tessivoteksti("Skannattu kuva on liian suuri."), tessivoteksti("Valitse skanneriin pienempi tarkkuus."));
            kehys.tavut.append(reinterpret_cast<const char*>(puskuri.data()), pituus);
            if (odotettu > 0 && edistyminen) {
                if (const int prosentti = int(std::min<qint64>(100, luettu * 100 / odotettu)); prosentti != näytetty) {
                    näytetty = prosentti;
                    edistyminen(prosentti);
                }
            }
        }
        kehys.tavut.truncate(kehys.tavut.size() - kehys.tavut.size() % p.bytes_per_line);
        kehykset.append(std::move(kehys));
        if (p.last_frame || kehykset.size() >= 3)
            break;
    }
    return Sanekuva::kuva(kehykset);
}
