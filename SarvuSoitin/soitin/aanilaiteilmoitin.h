#pragma once
// The sound output's face to Qt: whether its sound goes to the null device
// (no sound card plays), as a property with a change signal, so that the
// windows can say why they are silent and stop saying it when a card plays.
// It lives on the main thread with the sound output.

#include <QObject>

class AanilaiteIlmoitin final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool tyhjaanLaitteeseen READ tyhjaanLaitteeseen NOTIFY tyhjaanLaitteeseenMuuttui)

public:
    bool tyhjaanLaitteeseen() const { return m_tyhjään; }
    void asetaTyhjaanLaitteeseen(bool tyhjään)
    {
        if (tyhjään == m_tyhjään)
            return;
        m_tyhjään = tyhjään;
        Q_EMIT tyhjaanLaitteeseenMuuttui(tyhjään);
    }

Q_SIGNALS:
    void tyhjaanLaitteeseenMuuttui(bool tyhjaanLaitteeseen);

private:
    bool m_tyhjään = false;
};
