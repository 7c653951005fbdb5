<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fi">
<context>
    <name>Pikkukuvat</name>
    <message>
        <source>Tiedosto %1 on liian suuri kappaleeksi.</source>
        <translation>The file %1 is too large to be a song.</translation>
    </message>
    <message>
        <source>Tiedostoa %1 ei voitu lukea.</source>
        <translation>The file %1 could not be read.</translation>
    </message>
    <message>
        <source>Tiedostoa ei ole, tai se ei ole tavallinen tiedosto.</source>
        <translation>The file does not exist, or it is not a regular file.</translation>
    </message>
    <message>
        <source>Pikkukuvan koon on oltava 1–%1 pikseliä.</source>
        <translation>The thumbnail size must be 1–%1 pixels.</translation>
    </message>
    <message>
        <source>Pikkukuvaa ei voitu piirtää.</source>
        <translation>The thumbnail could not be drawn.</translation>
    </message>
    <message>
        <source>Pikkukuvaa ei voitu tallentaa tiedostoon %1.</source>
        <translation>The thumbnail could not be saved to the file %1.</translation>
    </message>
    <message>
        <source>Käyttö: tessivo-thumbnailer -s KOKO SYÖTE TULOSTE</source>
        <translation>Usage: tessivo-thumbnailer -s SIZE INPUT OUTPUT</translation>
    </message>
    <message>
        <source>Tarkista, että tiedosto on luettavissa.</source>
        <translation>Check that the file can be read.</translation>
    </message>
    <message>
        <source>Tiedostoon ei ole lukuoikeutta.</source>
        <translation>You have no permission to read the file.</translation>
    </message>
    <message>
        <source>Kansioon %1 ei ole kirjoitusoikeutta.</source>
        <translation>You have no permission to write to the folder %1.</translation>
    </message>
    <message>
        <source>Kansiota %1 ei ole.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>Levy on täynnä.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Levylle ei voi kirjoittaa.</source>
        <translation>The disk cannot be written to.</translation>
    </message>
    <message>
        <source>Tiedoston paikalla on kansio.</source>
        <translation>A folder stands in the file’s place.</translation>
    </message>
    <message>
        <source>Tarkista, että kansioon voi kirjoittaa ja levyllä on tilaa.</source>
        <translation>Check that the folder can be written to and the disk has space.</translation>
    </message>
    <message>
        <source>Levy ei voi tallentaa tiedoston nimeen merkkiä ”%1”.</source>
        <translation>The disk cannot store the character “%1” in a file name.</translation>
    </message>
</context>
</TS>
