// A file that may not be read is told apart from one that is not audio: the
// user learns that the permission is missing, not that the format is wrong.

#include "SarvuAani/aani/aanitiedosto.h"
#include "SarvuAani/aani/aanivirhe.h"
#include "aanitesti.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

namespace {

// A mono 16-bit WAV file of a sine, written byte by byte.
bool kirjoitaWav(const QString& polku, const std::vector<float>& näytteet, int taajuus)
{
    const auto luku = [](QByteArray& b, quint32 arvo, int tavua) {
        for (int i = 0; i < tavua; ++i)
            b.append(char((arvo >> (8 * i)) & 0xff));
    };
    QByteArray data;
    for (const float n : näytteet)
        luku(data, quint16(qint16(std::lround(std::clamp(n, -1.0f, 1.0f) * 32767))), 2);
    QByteArray wav("RIFF");
    luku(wav, quint32(36 + data.size()), 4);
    wav += "WAVEfmt ";
    luku(wav, 16, 4);
    luku(wav, 1, 2); // PCM
    luku(wav, 1, 2); // mono
    luku(wav, quint32(taajuus), 4);
    luku(wav, quint32(taajuus * 2), 4);
    luku(wav, 2, 2);
    luku(wav, 16, 2);
    wav += "data";
    luku(wav, quint32(data.size()), 4);
    wav += data;
    QFile f(polku);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}

// Reads files on this thread without the right to pass over permissions. A
// test run as root would read any file, so the thread lays down root's
// capabilities for file access (capabilities are the thread's own) and takes
// them up again at the end; the file's mode then counts as for anyone.
class Ilmanohitusta {
public:
    Ilmanohitusta()
    {
        if (syscall(SYS_capget, &m_otsake, m_vanhat) != 0)
            return;
        __user_cap_data_struct uudet[2] = {m_vanhat[0], m_vanhat[1]};
        uudet[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_vaihdettu = syscall(SYS_capset, &m_otsake, uudet) == 0;
    }
    ~Ilmanohitusta()
    {
        if (m_vaihdettu)
            syscall(SYS_capset, &m_otsake, m_vanhat);
    }
    Ilmanohitusta(const Ilmanohitusta&) = delete;
    Ilmanohitusta& operator=(const Ilmanohitusta&) = delete;

private:
    __user_cap_header_struct m_otsake{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_vanhat[2] = {};
    bool m_vaihdettu = false;
};

std::optional<Aanivirhe::Tapaus> avausvirhe(const QString& polku)
{
    try {
        Äänitiedosto tiedosto(polku);
        return std::nullopt;
    } catch (const Aanivirhe& virhe) {
        return virhe.tapaus();
    }
}

} // namespace

TEST(Lukuoikeus, PuuttuvaOikeusEiOleVaaraMuoto)
{
    QTemporaryDir kansio;
    const QString ääni = kansio.filePath(QStringLiteral("laulu.wav"));
    const QString teksti = kansio.filePath(QStringLiteral("teksti.wav"));
    ASSERT_TRUE(kirjoitaWav(ääni, Aanitesti::siniaalto(440, 5), 22050));
    {
        QFile f(teksti);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Tämä on tekstiä eikä ääntä.\n");
    }
    ASSERT_EQ(avausvirhe(ääni), std::nullopt);

    const Äänitiedosto avattu(ääni);
    ASSERT_TRUE(QFile::setPermissions(ääni, QFile::WriteOwner));
    Ilmanohitusta ilman;
    EXPECT_EQ(avausvirhe(ääni), Aanivirhe::Tapaus::eiLukuoikeutta);
    // A file that can be read but is no audio stays a format problem.
    EXPECT_EQ(avausvirhe(teksti), Aanivirhe::Tapaus::eiLuettavissa);
    EXPECT_EQ(avausvirhe(kansio.filePath(QStringLiteral("puuttuu.wav"))), Aanivirhe::Tapaus::eiLuettavissa);
    // The permission taken away after the file was opened: told the same way.
    try {
        avattu.lue([](std::span<const float>) {});
        FAIL() << "read without permission";
    } catch (const Aanivirhe& virhe) {
        EXPECT_EQ(virhe.tapaus(), Aanivirhe::Tapaus::eiLukuoikeutta);
    }

    const Syötevirhe viesti = Aanivirhe(Aanivirhe::Tapaus::eiLukuoikeutta).syötevirhe();
    EXPECT_TRUE(viesti.viesti().contains(QStringLiteral("lukuoikeus"))) << viesti.viesti().toStdString();
    EXPECT_NE(viesti.viesti(), Aanivirhe(Aanivirhe::Tapaus::eiLuettavissa).syötevirhe().viesti());
}
