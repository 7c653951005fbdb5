#pragma once
// The shared MIDI keyboard's face to Qt: the list of connected sources as a
// property with a change signal, for the editor's MIDI menu. It lives on the
// main thread, so the receive thread's messages are posted to it.

#include <QObject>
#include <QStringList>

class MidiIlmoitin final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList laitteet READ laitteet NOTIFY laitteetChanged)

public:
    QStringList laitteet() const { return m_laitteet; }
    void asetaLaitteet(const QStringList& laitteet)
    {
        if (laitteet == m_laitteet)
            return;
        m_laitteet = laitteet;
        Q_EMIT laitteetChanged();
    }

Q_SIGNALS:
    void laitteetChanged();

private:
    QStringList m_laitteet;
};
