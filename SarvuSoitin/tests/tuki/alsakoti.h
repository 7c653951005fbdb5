#pragma once
// A home of its own for a test of the real ALSA path: a temporary folder with
// the given .asoundrc, where "%1" stands for the folder, made the process's
// HOME so that ALSA reads it. A test program that uses it initialises ALSA in
// no other home.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

class Alsakoti {
public:
    explicit Alsakoti(const QString& asoundrc)
    {
        QFile asetukset(kansio.filePath(QStringLiteral(".asoundrc")));
        kelpaa = kansio.isValid() && asetukset.open(QIODevice::WriteOnly) &&
                 asetukset.write(asoundrc.arg(kansio.path()).toUtf8()) > 0;
        asetukset.close();
        qputenv("HOME", kansio.path().toUtf8());
        qunsetenv("ALSA_CONFIG_PATH");
    }

    // A file in the home.
    QString polku(const QString& nimi) const { return kansio.filePath(nimi); }
    bool kelpaa = false;

private:
    QTemporaryDir kansio;
};
