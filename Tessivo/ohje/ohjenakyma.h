#pragma once
// The help window's content: the guide's start page of the interface
// language, or "Ohjetta ei löydy" when the guide has no such language.

#include <QWidget>
#include <optional>

class Ohjeselain;

class OhjeNakyma : public QWidget {
    Q_OBJECT
public:
    // `kieli`: the language the application runs in; `juuri`: the guide's folder.
    OhjeNakyma(const std::optional<QString>& kieli, const QString& juuri, const std::optional<QString>& ankkuri = {},
               QWidget* vanhempi = nullptr);
    // The running application's guide.
    explicit OhjeNakyma(QWidget* vanhempi = nullptr);

    // The page view; nullptr when there is no guide.
    Ohjeselain* selain() const { return m_selain; }
    // Shows the guide's page `sivu` ("esitys.html"), or its start page when
    // the guide has no such page.
    void näytäSivu(const QString& sivu);

private:
    std::optional<QString> m_kieli;
    QString m_juuri;
    Ohjeselain* m_selain = nullptr;
};
