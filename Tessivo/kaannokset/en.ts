<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fi">
<context>
    <name>Tessivo</name>
    <message>
        <source>&amp;Tiedosto</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Muokkaa</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Uusi kappale</source>
        <translation>New Song</translation>
    </message>
    <message>
        <source>Avaa…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Avaa viimeaikainen</source>
        <translation>Open Recent</translation>
    </message>
    <message>
        <source>Ei viimeaikaisia kappaleita</source>
        <translation>No Recent Songs</translation>
    </message>
    <message>
        <source>Tyhjennä luettelo</source>
        <translation>Clear Menu</translation>
    </message>
    <message>
        <source>Tallenna</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Tallenna nimellä…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Sulje</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Lopeta</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Kumoa</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Tee uudelleen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Nimetön kappale</source>
        <translation>Untitled Song</translation>
    </message>
    <message>
        <source>Avaa kappale</source>
        <translation>Open Song</translation>
    </message>
    <message>
        <source>Tallenna kappale</source>
        <translation>Save Song</translation>
    </message>
    <message>
        <source>Sarvukappaleet (%1)</source>
        <translation>Sarvu songs (%1)</translation>
    </message>
    <message>
        <source>Kaikki tiedostot (%1)</source>
        <translation>All files (%1)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Peruuta</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Älä tallenna</source>
        <translation>Don’t Save</translation>
    </message>
    <message>
        <source>Tallennetaanko kappaleen ”%1” muutokset ennen sulkemista?</source>
        <translation>Do you want to save the changes to “%1” before closing?</translation>
    </message>
    <message>
        <source>Jos et tallenna, muutokset menetetään.</source>
        <translation>Your changes will be lost if you don’t save them.</translation>
    </message>
    <message>
        <source>Tiedosto ”%1” on jo olemassa. Korvataanko se?</source>
        <translation>“%1” already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Korvaaminen poistaa tiedoston nykyisen sisällön.</source>
        <translation>Replacing it overwrites its current contents.</translation>
    </message>
    <message>
        <source>Korvaa</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Tiedosto ”%1” on auki toisessa ikkunassa.</source>
        <translation>“%1” is open in another window.</translation>
    </message>
    <message>
        <source>Sulje se ikkuna tai valitse toinen nimi.</source>
        <translation>Close that window or choose another name.</translation>
    </message>
    <message>
        <source>Tiedostoa ”%1” ei löydy.</source>
        <translation>The file “%1” can’t be found.</translation>
    </message>
    <message>
        <source>Se on ehkä siirretty, nimetty uudelleen tai poistettu.</source>
        <translation>It may have been moved, renamed or deleted.</translation>
    </message>
    <message>
        <source>Tiedostoa ”%1” ei voi avata, koska se ei ole tavallinen tiedosto.</source>
        <translation>“%1” can’t be opened because it isn’t a regular file.</translation>
    </message>
    <message>
        <source>Valitse .sarvut.json-tiedosto.</source>
        <translation>Choose a .sarvut.json file.</translation>
    </message>
    <message>
        <source>Tiedostoa ”%1” ei voitu lukea.</source>
        <translation>The file “%1” couldn’t be read.</translation>
    </message>
    <message>
        <source>Tarkista, että sinulla on oikeus lukea se.</source>
        <translation>Check that you have permission to read it.</translation>
    </message>
    <message>
        <source>Tiedosto ”%1” on liian suuri kappaleeksi.</source>
        <translation>The file “%1” is too large to be a song.</translation>
    </message>
    <message>
        <source>Kappaletiedosto voi olla enintään %1 Mt.</source>
        <translation>A song file can be at most %1 MB.</translation>
    </message>
    <message>
        <source>Järjestelmän ilmoitus: %1</source>
        <translation>The system reported: %1</translation>
    </message>
    <message>
        <source>Kappaletta ei voitu tallentaa tiedostoon ”%1”.</source>
        <translation>The song couldn’t be saved as “%1”.</translation>
    </message>
    <message>
        <source>Kansiota %1 ei ole.</source>
        <translation>The folder %1 doesn’t exist.</translation>
    </message>
    <message>
        <source>Samanniminen kansio on jo olemassa. Valitse toinen nimi.</source>
        <translation>A folder with that name already exists. Choose another name.</translation>
    </message>
    <message>
        <source>Kansioon %1 ei voi kirjoittaa. Tallenna kappale toiseen kansioon komennolla Tallenna nimellä.</source>
        <translation>The folder %1 can’t be written to. Save the song in another folder with Save As.</translation>
    </message>
    <message>
        <source>Kappaletta ei voitu tallentaa, koska siinä on luku, jota ei voi kirjoittaa tiedostoon.</source>
        <translation>The song couldn’t be saved because it contains a number that can’t be written to the file.</translation>
    </message>
    <message>
        <source>Tarkista kappaleen tempo ja tahtien pituudet.</source>
        <translation>Check the song’s tempo and bar lengths.</translation>
    </message>
    <message>
        <source>Tätä tiedostomuotoa ei voi avata.</source>
        <translation>Files of this type can’t be opened.</translation>
    </message>
    <message>
        <source>Tessivo avaa kappaleet, jotka on tallennettu .sarvut.json-tiedostoiksi.</source>
        <translation>Tessivo opens songs saved as .sarvut.json files.</translation>
    </message>
    <message>
        <source>Kieli vaihtuu uudelleenkäynnistyksessä</source>
        <translation>The language changes when Tessivo restarts</translation>
    </message>
    <message>
        <source>Auki olevat kappaleet tallennetaan ja avataan uudelleen.</source>
        <translation>Open songs are saved and opened again.</translation>
    </message>
    <message>
        <source>Käynnistä uudelleen</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Myöhemmin</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Päivitykset</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Tarkista päivitykset automaattisesti</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message>
        <source>Tarkista päivitykset…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>Tessivo päivittyy järjestelmän pakettienhallinnan kautta.</source>
        <translation>Tessivo is updated through your system’s package manager.</translation>
    </message>
    <message>
        <source>Tiedosto: %1</source>
        <translation>File: %1</translation>
    </message>
</context>
</TS>
