#include "SarvuAani/aani/aanitiedosto.h"

#include "SarvuAani/aani/aaniteksti.h"
#include "SarvuAani/aani/aanivirhe.h"
#include "SarvuAani/aani/sailionloppu.h"
#include "SarvuYdin/alusta/tavallinentiedosto.h"

#include <QFileInfo>

#include <cmath>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

namespace {

// Owners of FFmpeg's objects, so that every way out of a read frees them.
struct Muotoyhteys {
    AVFormatContext* p = nullptr;
    ~Muotoyhteys() { avformat_close_input(&p); }
};
struct Purkaja {
    AVCodecContext* p = nullptr;
    ~Purkaja() { avcodec_free_context(&p); }
};
struct Muunnin {
    SwrContext* p = nullptr;
    ~Muunnin() { swr_free(&p); }
};
struct Paketti {
    AVPacket* p = av_packet_alloc();
    ~Paketti() { av_packet_free(&p); }
};
struct Purettu {
    AVFrame* p = av_frame_alloc();
    ~Purettu() { av_frame_free(&p); }
};
struct Sanakirja {
    AVDictionary* p = nullptr;
    ~Sanakirja() { av_dict_free(&p); }
};

QString virheteksti(int koodi)
{
    char teksti[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(koodi, teksti, sizeof teksti);
    return QString::fromUtf8(teksti);
}

// Opens the file and finds its audio stream; the stream index, or an FFmpeg
// error code (negative). Only local files are read: the path is given to the
// file protocol alone, so neither its name nor the file's contents can make
// FFmpeg reach another protocol.
int avaa(const QString& url, Muotoyhteys& yhteys)
{
    // FFmpeg's own remarks on damaged data would go to the standard error;
    // what matters reaches the package's log.
    static std::once_flag hiljennetty;
    std::call_once(hiljennetty, [] { av_log_set_level(AV_LOG_QUIET); });
    // A FIFO or a device would keep FFmpeg waiting for data, or reading forever.
    if (!Tavallinentiedosto::onTavallinen(url))
        return AVERROR(EINVAL);
    Sanakirja valinnat;
    av_dict_set(&valinnat.p, "protocol_whitelist", "file", 0);
    const QByteArray polku = "file:" + QFileInfo(url).absoluteFilePath().toUtf8();
    int tulos = avformat_open_input(&yhteys.p, polku.constData(), nullptr, &valinnat.p);
    if (tulos < 0)
        return tulos;
    tulos = avformat_find_stream_info(yhteys.p, nullptr);
    if (tulos < 0)
        return tulos;
    return av_find_best_stream(yhteys.p, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
}

// The error of a file that does not open: a missing read permission is told
// apart, since no other format or file would help there.
Aanivirhe avausvirhe(int koodi)
{
    if (koodi == AVERROR(EACCES) || koodi == AVERROR(EPERM))
        return Aanivirhe(Aanivirhe::Tapaus::eiLukuoikeutta);
    return Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
}

// The decoder of the stream, opened; none when the codec is not available.
bool avaaPurkaja(const AVStream* virta, Purkaja& purkaja)
{
    const AVCodec* koodekki = avcodec_find_decoder(virta->codecpar->codec_id);
    if (!koodekki)
        return false;
    purkaja.p = avcodec_alloc_context3(koodekki);
    if (!purkaja.p || avcodec_parameters_to_context(purkaja.p, virta->codecpar) < 0)
        return false;
    // One thread: the read is already off the main thread, and the same
    // samples come out on every read.
    purkaja.p->thread_count = 1;
    return avcodec_open2(purkaja.p, koodekki, nullptr) >= 0;
}

// The stream's length in seconds as its container declares it; 0 when it
// declares none or only guesses it from the bit rate.
double ilmoitettuKesto(const AVFormatContext* muoto, const AVStream* virta)
{
    if (muoto->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return 0;
    if (virta->duration != AV_NOPTS_VALUE && virta->duration > 0)
        return static_cast<double>(virta->duration) * av_q2d(virta->time_base);
    if (muoto->duration != AV_NOPTS_VALUE && muoto->duration > 0)
        return static_cast<double>(muoto->duration) / AV_TIME_BASE;
    return 0;
}

// The stream's length in seconds counted from its packets (without decoding).
double laskettuKesto(AVFormatContext* muoto, int virta)
{
    const AVRational aikayksikkö = muoto->streams[virta]->time_base;
    Paketti paketti;
    qint64 yhteensä = 0;
    while (av_read_frame(muoto, paketti.p) >= 0) {
        if (paketti.p->stream_index == virta && paketti.p->duration > 0)
            yhteensä += paketti.p->duration;
        av_packet_unref(paketti.p);
    }
    return static_cast<double>(yhteensä) * av_q2d(aikayksikkö);
}

// Gathers the converted samples and hands them on in chunks of palanKoko.
class Kokooja {
public:
    explicit Kokooja(const Näytelähde::Kuluttaja& kuluttaja) : m_kuluttaja(kuluttaja)
    {
        m_pala.reserve(Äänitiedosto::palanKoko);
    }

    float* varaa(int määrä)
    {
        m_varattu = m_pala.size();
        m_pala.resize(m_varattu + static_cast<size_t>(määrä));
        return m_pala.data() + m_varattu;
    }
    void vahvista(int määrä)
    {
        m_pala.resize(m_varattu + static_cast<size_t>(std::max(määrä, 0)));
        while (m_pala.size() >= Äänitiedosto::palanKoko) {
            luovuta(Äänitiedosto::palanKoko);
        }
    }
    void loppu()
    {
        if (!m_pala.empty())
            luovuta(m_pala.size());
    }
    qint64 luovutettu() const { return m_luovutettu; }

private:
    void luovuta(size_t määrä)
    {
        m_kuluttaja(std::span<const float>(m_pala.data(), määrä));
        m_luovutettu += static_cast<qint64>(määrä);
        m_pala.erase(m_pala.begin(), m_pala.begin() + static_cast<std::ptrdiff_t>(määrä));
    }

    const Näytelähde::Kuluttaja& m_kuluttaja;
    std::vector<float> m_pala;
    size_t m_varattu = 0;
    qint64 m_luovutettu = 0;
};

// The channel's samples added to `summa`, as floats in −1 … 1, whatever the
// frame's sample format and layout.
template <class T>
void lisääKanava(const AVFrame* kehys, int kanava, double asteikko, double siirto, std::vector<float>& summa)
{
    const bool tasoittain = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(kehys->format));
    const int kanavia = kehys->ch_layout.nb_channels;
    const auto* data = reinterpret_cast<const T*>(kehys->extended_data[tasoittain ? kanava : 0]);
    const size_t askel = tasoittain ? 1 : static_cast<size_t>(kanavia);
    const size_t alku = tasoittain ? 0 : static_cast<size_t>(kanava);
    for (size_t i = 0; i < summa.size(); ++i)
        summa[i] += static_cast<float>((static_cast<double>(data[alku + i * askel]) - siirto) * asteikko);
}

// The mean of all channels of a frame as one float channel; false for a
// sample format that FFmpeg's decoders do not give.
bool keskiarvo(const AVFrame* kehys, std::vector<float>& mono)
{
    mono.assign(static_cast<size_t>(std::max(kehys->nb_samples, 0)), 0.0f);
    const int kanavia = kehys->ch_layout.nb_channels;
    for (int k = 0; k < kanavia; ++k) {
        switch (av_get_packed_sample_fmt(static_cast<AVSampleFormat>(kehys->format))) {
        case AV_SAMPLE_FMT_U8: lisääKanava<uint8_t>(kehys, k, 1.0 / 128, 128, mono); break;
        case AV_SAMPLE_FMT_S16: lisääKanava<int16_t>(kehys, k, 1.0 / 32768, 0, mono); break;
        case AV_SAMPLE_FMT_S32: lisääKanava<int32_t>(kehys, k, 1.0 / 2147483648.0, 0, mono); break;
        case AV_SAMPLE_FMT_S64: lisääKanava<int64_t>(kehys, k, 1.0 / 9223372036854775808.0, 0, mono); break;
        case AV_SAMPLE_FMT_FLT: lisääKanava<float>(kehys, k, 1, 0, mono); break;
        case AV_SAMPLE_FMT_DBL: lisääKanava<double>(kehys, k, 1, 0, mono); break;
        default: return false;
        }
    }
    for (float& x : mono)
        x /= static_cast<float>(kanavia);
    return true;
}

// Mixes the decoded frames down to mono float at 22 050 Hz; a change of the
// decoder's format in the middle of a stream starts a new converter.
class Muunnos {
public:
    explicit Muunnos(Kokooja& kokooja) : m_kokooja(kokooja) {}

    bool syötä(const AVFrame* tulo)
    {
        // swresample mixes at most 64 channels: a file with more (a
        // microphone array, a multitrack recording) is averaged here first.
        const AVFrame* kehys = tulo;
        if (tulo->ch_layout.nb_channels > enintäänKanavia) {
            if (!sekoita(tulo))
                return false;
            kehys = m_sekoitettu.p;
        }
        if (!m_muunnin.p || kehys->format != m_muoto || kehys->sample_rate != m_taajuus
            || av_channel_layout_compare(&kehys->ch_layout, &m_asettelu) != 0) {
            tyhjennä();
            if (!alusta(kehys))
                return false;
        }
        const int tilaa = swr_get_out_samples(m_muunnin.p, kehys->nb_samples);
        if (tilaa < 0)
            return false;
        uint8_t* ulos[1] = {reinterpret_cast<uint8_t*>(m_kokooja.varaa(tilaa))};
        const int saatu = swr_convert(m_muunnin.p, ulos, tilaa,
                                      const_cast<const uint8_t**>(kehys->extended_data), kehys->nb_samples);
        m_kokooja.vahvista(saatu);
        return saatu >= 0;
    }

    // Takes what the converter still holds.
    void tyhjennä()
    {
        if (!m_muunnin.p)
            return;
        const int tilaa = swr_get_out_samples(m_muunnin.p, 0);
        if (tilaa > 0) {
            uint8_t* ulos[1] = {reinterpret_cast<uint8_t*>(m_kokooja.varaa(tilaa))};
            m_kokooja.vahvista(swr_convert(m_muunnin.p, ulos, tilaa, nullptr, 0));
        }
        swr_free(&m_muunnin.p);
    }

    ~Muunnos() { av_channel_layout_uninit(&m_asettelu); }

private:
    static constexpr int enintäänKanavia = 64;

    // The frame as one float channel at its own rate, in m_sekoitettu.
    bool sekoita(const AVFrame* tulo)
    {
        if (!m_sekoitettu.p || !keskiarvo(tulo, m_mono))
            return false;
        av_frame_unref(m_sekoitettu.p);
        m_sekoitettu.p->format = AV_SAMPLE_FMT_FLT;
        m_sekoitettu.p->sample_rate = tulo->sample_rate;
        m_sekoitettu.p->nb_samples = tulo->nb_samples;
        av_channel_layout_default(&m_sekoitettu.p->ch_layout, 1);
        m_sekoitettu.p->extended_data = m_sekoitettu.p->data;
        m_sekoitettu.p->data[0] = reinterpret_cast<uint8_t*>(m_mono.data());
        return true;
    }

    bool alusta(const AVFrame* kehys)
    {
        av_channel_layout_uninit(&m_asettelu);
        // A rate this low in the middle of a stream would make minutes of
        // samples out of a few bytes, as it would at the start; one this high
        // would hold the resampler's set-up for as long.
        if (kehys->ch_layout.nb_channels <= 0 || kehys->sample_rate < Äänitiedosto::pieninTaajuus
            || kehys->sample_rate > Äänitiedosto::suurinTaajuus
            || av_channel_layout_copy(&m_asettelu, &kehys->ch_layout) < 0)
            return false;
        m_muoto = kehys->format;
        m_taajuus = kehys->sample_rate;
        // A layout without channel order is mixed as the usual one of its channel count.
        AVChannelLayout tulo{};
        if (m_asettelu.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&tulo, m_asettelu.nb_channels);
        else
            av_channel_layout_copy(&tulo, &m_asettelu);
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        const int tulos = swr_alloc_set_opts2(&m_muunnin.p, &mono, AV_SAMPLE_FMT_FLT,
                                              static_cast<int>(Näytelähde::näytetaajuus), &tulo,
                                              static_cast<AVSampleFormat>(m_muoto), m_taajuus, 0, nullptr);
        if (tulos < 0) {
            av_channel_layout_uninit(&tulo);
            return false;
        }
        // The mono signal is the mean of the channels, so that a recording
        // whose channels agree keeps its level.
        const std::vector<double> painot(static_cast<size_t>(tulo.nb_channels), 1.0 / tulo.nb_channels);
        av_channel_layout_uninit(&tulo);
        return swr_set_matrix(m_muunnin.p, painot.data(), 0) >= 0 && swr_init(m_muunnin.p) >= 0;
    }

    Kokooja& m_kokooja;
    Purettu m_sekoitettu;       // borrows m_mono's samples
    std::vector<float> m_mono;
    Muunnin m_muunnin;
    int m_muoto = -1;
    int m_taajuus = 0;
    AVChannelLayout m_asettelu{};
};

// Frames that fail to decode one after another before the file counts as
// broken there; an odd damaged frame is skipped, as players do.
constexpr int virheitäPerätysten = 8;

} // namespace

Äänitiedosto::Äänitiedosto(QString url) : m_url(std::move(url))
{
    const QString nimi = QFileInfo(m_url).fileName();
    Muotoyhteys yhteys;
    const int virta = avaa(m_url, yhteys);
    if (virta < 0) {
        qCCritical(aaniLoki, "Äänitiedostoa ei voitu avata: %s: %s", qUtf8Printable(nimi),
                   qUtf8Printable(virheteksti(virta)));
        throw avausvirhe(virta);
    }
    const AVStream* ääni = yhteys.p->streams[virta];
    const int taajuus = ääni->codecpar->sample_rate;
    if (taajuus > 0 && taajuus < pieninTaajuus) {
        qCCritical(aaniLoki, "Äänitiedoston näytetaajuus on liian pieni: %s, %d Hz", qUtf8Printable(nimi), taajuus);
        throw Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
    }
    if (taajuus > suurinTaajuus) {
        qCCritical(aaniLoki, "Äänitiedoston näytetaajuus on liian suuri: %s, %d Hz", qUtf8Printable(nimi), taajuus);
        throw Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
    }
    double kesto = ilmoitettuKesto(yhteys.p, ääni);
    if (kesto <= 0 && taajuus > 0)
        kesto = laskettuKesto(yhteys.p, virta);
    if (kesto <= 0 && taajuus > 0) {
        // Packets without durations: the samples are counted by decoding.
        qint64 näytteitä = 0;
        try {
            lue([&](std::span<const float> pala) { näytteitä += static_cast<qint64>(pala.size()); });
        } catch (const Aanivirhe&) {
            näytteitä = 0;
        }
        kesto = static_cast<double>(näytteitä) / näytetaajuus;
    }
    const double kehyksiä = std::isfinite(kesto) ? std::round(kesto * std::max(taajuus, 0)) : 0;
    if (kehyksiä <= 0 || taajuus <= 0) {
        qCCritical(aaniLoki, "Äänitiedosto on tyhjä: %s, %lld kehystä", qUtf8Printable(nimi),
                   static_cast<long long>(std::clamp(kehyksiä, 0.0, 9e18)));
        throw Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
    }
    m_kesto = kehyksiä / taajuus;
    qCInfo(aaniLoki, "Äänitiedosto avattu: %s, %.3f s, %d Hz", qUtf8Printable(nimi), m_kesto, taajuus);
}

Näytelähde::Lukutulos Äänitiedosto::lue(const Kuluttaja& kuluttaja) const
{
    Muotoyhteys yhteys;
    const int virta = avaa(m_url, yhteys);
    if (virta < 0)
        throw avausvirhe(virta);
    Purkaja purkaja;
    if (!avaaPurkaja(yhteys.p->streams[virta], purkaja))
        throw Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
    Paketti paketti;
    Purettu purettu;
    if (!paketti.p || !purettu.p)
        throw Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);

    Kokooja kokooja(kuluttaja);
    Muunnos muunnos(kokooja);
    int virheitä = 0;
    bool rikki = false;

    // Takes every frame the decoder has ready; false when conversion fails.
    const auto vastaanota = [&]() {
        for (;;) {
            const int tulos = avcodec_receive_frame(purkaja.p, purettu.p);
            if (tulos == AVERROR(EAGAIN) || tulos == AVERROR_EOF)
                return true;
            if (tulos < 0) {
                ++virheitä;
                return true;
            }
            virheitä = 0;
            const bool onnistui = muunnos.syötä(purettu.p);
            av_frame_unref(purettu.p);
            if (!onnistui)
                return false;
        }
    };

    for (;;) {
        const int luettu = av_read_frame(yhteys.p, paketti.p);
        if (luettu == AVERROR_EOF)
            break;
        if (luettu < 0) {
            rikki = true;
            break;
        }
        if (paketti.p->stream_index != virta) {
            av_packet_unref(paketti.p);
            continue;
        }
        int lähetetty = avcodec_send_packet(purkaja.p, paketti.p);
        if (lähetetty == AVERROR(EAGAIN)) {
            // The decoder is full: take its frames, then the packet fits.
            if (!vastaanota())
                throw Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
            lähetetty = avcodec_send_packet(purkaja.p, paketti.p);
        }
        av_packet_unref(paketti.p);
        if (lähetetty < 0)
            ++virheitä;
        if (!vastaanota())
            throw Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
        if (virheitä >= virheitäPerätysten) {
            rikki = true;
            break;
        }
    }
    // What the decoder still holds, also before a damaged spot.
    avcodec_send_packet(purkaja.p, nullptr);
    if (!vastaanota())
        throw Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
    muunnos.tyhjennä();
    kokooja.loppu();

    const double saatu = static_cast<double>(kokooja.luovutettu()) / näytetaajuus;
    // Encoder delay and padding move the end by a few hundredths of a second;
    // a signal that stops a second or more short of the measured length broke off.
    if (saatu < m_kesto - std::max(1.0, 0.01 * m_kesto))
        rikki = true;
    // WAV and Ogg measure a cut file by what is left of it: only the
    // container tells that more was meant to follow.
    const Säiliönloppu::Tulos säiliö = Säiliönloppu::tarkista(m_url, yhteys.p->iformat->name);
    rikki = rikki || säiliö.katkesi;
    if (!rikki)
        return {};
    const QString nimi = QFileInfo(m_url).fileName();
    qCCritical(aaniLoki, "Äänitiedosto katkesi: %s kohdassa %.3f s / %.3f s", qUtf8Printable(nimi), saatu,
               m_kesto);
    // A cut WAV or Ogg file is measured by what it holds, all of which was
    // read: however much its header promised, that much is there to use.
    if (saatu < 0.5 * m_kesto)
        throw Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa);
    return {.katkesi = saatu};
}
