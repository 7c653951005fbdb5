#pragma once
// The error of failures the user reads and can act on: a message and an
// optional hint, both in the user's language when the error is made. Texts of
// a package are looked up by the thrower (ydinteksti() and its kin), so a
// later change of language does not change an existing error.

#include <QByteArray>
#include <QString>
#include <exception>
#include <optional>

class Syötevirhe : public std::exception {
public:
    explicit Syötevirhe(QString viesti, std::optional<QString> ohje = std::nullopt);

    const QString& viesti() const { return m_viesti; }
    const std::optional<QString>& ohje() const { return m_ohje; }

    const char* what() const noexcept override { return m_utf8.constData(); }

    friend bool operator==(const Syötevirhe& a, const Syötevirhe& b);

private:
    QString m_viesti;
    std::optional<QString> m_ohje;
    QByteArray m_utf8;
};
