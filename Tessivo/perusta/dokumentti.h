#pragma once
// One open song: its document value, the file it belongs to (none while
// untitled) and its undo history. Every write of the song is one undo step;
// the song is changed when the history has left the state last saved. A step
// also keeps where the editor stood before and after its write, so that undo
// and redo put the cursor back with the song.

#include "SarvuYdin/malli/syotevirhe.h"
#include "Tessivo/perusta/levytila.h"
#include "Tessivo/perusta/sarvudokumentti.h"

#include <QObject>
#include <QUndoStack>
#include <any>
#include <atomic>
#include <functional>
#include <optional>
#include <variant>

class Kappalemuutos;

class Dokumentti : public QObject {
    Q_OBJECT
public:
    explicit Dokumentti(SarvuDokumentti arvo, std::optional<QString> polku = std::nullopt,
                        QObject* vanhempi = nullptr);
    ~Dokumentti() override;

    // A new untitled song from the saved defaults.
    static Dokumentti* uusi(QObject* vanhempi = nullptr);
    // The song of a file; throws Syötevirhe when it cannot be read.
    static Dokumentti* avaa(const QString& polku, QObject* vanhempi = nullptr);
    // A file read: its document value and the state of the file it came from.
    struct Luettu {
        SarvuDokumentti arvo;
        Levytila levyllä;
    };
    // The document value of a file, or the error to show: every failure of a
    // reader, running out of memory included, becomes "Tiedostoa ei voitu
    // lukea." for that file. Never throws, touches no window: a file is read
    // on a worker thread with it. Once `peruttu` is set the reading stops at
    // its next step, and what it gives then is not for showing.
    static std::variant<Luettu, Syötevirhe> lue(const QString& polku, const std::atomic_bool* peruttu = nullptr);
    // The document of a file read by lue().
    static Dokumentti* luetusta(Luettu luettu, const QString& polku, QObject* vanhempi = nullptr);

    const SarvuDokumentti& arvo() const { return m_arvo; }
    const Kappale& kappale() const { return m_arvo.tiedosto.kappale; }
    // The file's absolute path; none while untitled.
    const std::optional<QString>& polku() const { return m_polku; }
    QUndoStack& historia() { return m_historia; }

    // The editor's place in the song (cursor, selection, edited track) as the
    // editor of the window lends it: `ota` reads it, `palauta` puts a stored
    // one back; an undo or redo restores it right after kappaleMuuttui, once
    // every window reaction to the song has run. A step takes the place before its
    // write at once and the place after it once the edit has finished (when
    // the event loop comes round, at the next write, or at its undo). Empty
    // functions (the default) keep no place.
    struct Muokkauskohta {
        std::function<std::any()> ota;
        std::function<void(const std::any&)> palauta;
    };
    void asetaMuokkauskohta(Muokkauskohta kohta);
    bool onMuokattu() const { return !m_historia.isClean(); }

    // An open field of the window's editor whose text the song does not hold
    // yet (a bar's lyrics field, which writes its text when it closes). Every
    // action that reads or leaves the whole song takes that text first.
    struct Keskeneräinen {
        // Whether the field holds text that its song does not; cheap, asked at every keystroke.
        std::function<bool()> muuttunut;
        // Puts the field's text into a copy of the song as its commit would.
        std::function<void(Kappale&)> lisää;
        // The song could take the field's text as it now is (lisää()): the
        // field keeps it as the last such text.
        std::function<void()> kelpasi;
        // Puts the last text that kelpasi() kept into a copy of the song as
        // lisää() would, unless the song has taken other words for the
        // field's bar since; nothing without such a text.
        std::function<void(Kappale&)> lisääKelvannut;
        // Commits the text as one write and leaves the field open; false when
        // the song refused it (the field keeps its text).
        std::function<bool()> vie;
    };
    // `omistaja` is the field: only it takes its own entry away.
    void asetaKeskeneräinen(const void* omistaja, Keskeneräinen keskeneräinen);
    void poistaKeskeneräinen(const void* omistaja);
    // Tells that the open field's text changed (keskeneraistaMuuttui).
    void keskeneräinenMuuttui();
    // Whether an open field holds text that the song does not.
    bool onKeskeneräistä() const;
    // Takes what an open field holds into the song, as if the field were
    // committed; false when the song refused it: the field stays open with
    // its text, and the refusal's alert says why.
    bool viimeistele();
    // Whether an open field holds text that the song refuses (past a limit):
    // viimeistele() would fail and tell why.
    bool keskeneräinenHylätään() const;
    // The document value with what an open field holds in it, the song
    // itself left as it is (for a recovery copy). A text that the song
    // refuses, which a copy could not be written with, gives way to the last
    // text of the field that the song could take.
    SarvuDokumentti arvoKeskeneräisineen() const;

    // Undo deals with an open field first, as saving does: its words become
    // a step of their own, which the undo then takes back and a redo brings
    // again; the field then shows the bar's words as the song has them. A
    // text that the song refuses stops it (false), and its alert says why.
    // Words typed in the field are the newest change: they can be undone
    // with an empty history, and leave nothing to redo (teeUudelleen() is
    // false and makes no step).
    bool kumoa();
    bool teeUudelleen();
    bool voiKumota() const { return m_historia.canUndo() || onKeskeneräistä(); }
    bool voiTehdäUudelleen() const { return m_historia.canRedo() && !onKeskeneräistä(); }

    // Replaces the song as one undo step; an equal song changes nothing. A
    // song beyond the limits that saving keeps is refused whole: the song
    // stays as it was, muokkausHylattiin tells why, and the result is false.
    // Words of an open field that the song does not hold become a step of
    // their own first (viimeistele()), and the new song gets them as the
    // field's commit would put them: an edit made on the song without them
    // neither loses them nor is undone together with them. When the song
    // refuses the words, the edit is not made either.
    bool asetaKappale(const Kappale& kappale);
    // The same as a step that the next write with the same key joins (the
    // keystrokes of one stretch of typing in a field); a joined step that
    // ends where it began goes away.
    bool asetaKappaleYhdistäen(const Kappale& kappale, int avain);

    // Writes the song to its file, or to `polku` which then becomes its file.
    // Throws Syötevirhe; the document stays as it was when saving fails.
    void tallenna();
    void tallennaNimellä(const QString& polku);

    // Whether another program (or window) has changed the song's file since
    // this document last read or wrote it; false while untitled.
    bool muuttunutLevyllä() const;
    // What the document knows of its file: the state last read or written.
    const std::optional<Levytila>& levytila() const { return m_levyllä; }
    void asetaLevytila(std::optional<Levytila> tila) { m_levyllä = std::move(tila); }
    // A song that differs from its file although no edit was made here (one
    // brought back from a recovery copy): changed until it is saved.
    void merkitseMuutetuksi() { m_historia.resetClean(); }

    // The name the windows show: the song's title (cut after 200 characters),
    // or "Nimetön kappale".
    QString näyttönimi() const;

Q_SIGNALS:
    void kappaleMuuttui();
    // An edit was refused: the message and its hint, in the user's language.
    void muokkausHylattiin(const QString& viesti, const QString& ohje);
    void polkuMuuttui();
    void muokattuMuuttui(bool muokattu);
    // The text of an open field changed (onKeskeneräistä() may have too).
    void keskeneraistaMuuttui();

private:
    friend class Kappalemuutos;
    bool kirjaa(const Kappale& kappale, std::optional<int> yhdistettävä);
    // An edit made while an open field holds words that the song does not:
    // the words become a step of their own first, then the edit, with them.
    bool kirjaaKeskeneräisenJälkeen(const Kappale& kappale, std::optional<int> yhdistettävä);
    // The place now, or none without an editor.
    std::any kohta() const;
    // The open step (the newest, whose place after its write is not yet
    // taken) takes the place now.
    void suljeAskel();
    void vaihdaArvo(const SarvuDokumentti& arvo, const std::any* kohta);
    // The song with an open field's text in it; none without such a text.
    std::optional<Kappale> kappaleKeskeneräisineen() const;

    SarvuDokumentti m_arvo;
    std::optional<QString> m_polku;
    std::optional<Levytila> m_levyllä;
    Muokkauskohta m_kohta;
    const void* m_keskeneräisenOmistaja = nullptr;
    Keskeneräinen m_keskeneräinen;
    Kappalemuutos* m_avoinAskel = nullptr; // before m_historia: its steps clear it as they go
    bool m_sulkeminenJonossa = false;
    bool m_viedään = false; // the open field is writing its words (viimeistele())
    QUndoStack m_historia;
};
