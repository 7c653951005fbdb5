#pragma once
// The two track dialogs of an editor window: the rename alert and the delete
// question. They open whenever the editor state asks for one (its
// raitapyyntö) and end the request however they close.

#include "Tessivo/editori/muokkaustila.h"
#include "Tessivo/editori/raitatoiminnot.h"

#include <QObject>
#include <functional>
#include <optional>

class QWidget;

class Raitadialogit : public QObject {
    Q_OBJECT
public:
    // Asks for a track's name, the present one filled in; none when cancelled.
    using Nimikysely = std::function<std::optional<QString>(QWidget* isäntä, const QString& nykyinen)>;

    // The delete question goes through Vuorovaikutus; the name is asked with
    // a text dialog unless the tests give their own.
    Raitadialogit(const Raitatoiminnot& toiminnot, QWidget& isäntä, Nimikysely kysely = {});

private:
    void tilaMuuttui();
    void avaa();

    Raitatoiminnot m_toiminnot;
    QWidget& m_isäntä;
    Nimikysely m_kysely;
    std::optional<Raitapyyntö> m_pyyntö; // the request last seen
    bool m_auki = false;
};
