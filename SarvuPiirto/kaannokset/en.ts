<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fi">
<context>
    <name>SarvuPiirto</name>
    <message>
        <source>%1×</source>
        <extracomment>kertausmerkin kertojen määrä, esim. 3×</extracomment>
        <translation>%1×</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>maalin numero kertausmaalin kulmassa, esim. 1.</extracomment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>iso %1</source>
        <extracomment>sävel ruudunlukijalle; %1 on sävelen nimi (C, Cis, Es)</extracomment>
        <translation>%1, great octave</translation>
    </message>
    <message>
        <source>pieni %1</source>
        <extracomment>sävel ruudunlukijalle; %1 on sävelen nimi (c, cis, es)</extracomment>
        <translation>%1, small octave</translation>
    </message>
    <message>
        <source>yksiviivainen %1</source>
        <extracomment>sävel ruudunlukijalle; %1 on sävelen nimi (c, cis, es)</extracomment>
        <translation>%1, one-line octave</translation>
    </message>
    <message>
        <source>kaksiviivainen %1</source>
        <extracomment>sävel ruudunlukijalle; %1 on sävelen nimi (c, cis, es)</extracomment>
        <translation>%1, two-line octave</translation>
    </message>
    <message>
        <source>kolmiviivainen %1</source>
        <extracomment>sävel ruudunlukijalle; %1 on sävelen nimi (c, cis, es)</extracomment>
        <translation>%1, three-line octave</translation>
    </message>
    <message>
        <source>tauko %1</source>
        <extracomment>tauko ruudunlukijalle; %1 on keston nimi</extracomment>
        <translation>%1 rest</translation>
    </message>
    <message>
        <source>Tahti %1</source>
        <extracomment>ruudunlukijan nimi tahdille; %1 on tahdin numero</extracomment>
        <translation>Bar %1</translation>
    </message>
    <message>
        <source>soinnut %1</source>
        <extracomment>tahdin soinnut ruudunlukijalle; %1 on soinnut pilkuin eroteltuina</extracomment>
        <translation>chords %1</translation>
    </message>
    <message>
        <source>toisto %1</source>
        <extracomment>toistomerkki % ruudunlukijalle</extracomment>
        <translation>repeat %1</translation>
    </message>
    <message>
        <source>tarkistettava</source>
        <extracomment>ruudunlukijan huomautus tahdista, jonka pituus on tarkistettava</extracomment>
        <translation>to be checked</translation>
    </message>
    <message>
        <source>%1 ylennettynä</source>
        <extracomment>musta kosketin ruudunlukijalle; %1 on viereisen valkoisen koskettimen nimi</extracomment>
        <translation>%1 sharp</translation>
    </message>
    <message>
        <source>Sarvut</source>
        <extracomment>PDF-tiedoston otsikko, kun kappaleella ei ole nimeä: nuottikirjoituksen nimi</extracomment>
        <translation>Sarvu notation</translation>
    </message>
    <message>
        <source>Sarvu-nuottikirjoitus · tehty Tessivolla</source>
        <extracomment>nuottikirjoituksen tekijätiedot tulosteen alatunnisteessa ja asetusten tietoja-osiossa</extracomment>
        <translation>Sarvu notation · made with Tessivo</translation>
    </message>
    <message>
        <source>PDF-tiedostoa ei voitu luoda.</source>
        <translation>The PDF file could not be created.</translation>
    </message>
    <message>
        <source>Tarkista, että kohteeseen voi kirjoittaa ja levyllä on tilaa, ja yritä uudelleen.</source>
        <translation>Check that the destination can be written to and that the disk has room, then try again.</translation>
    </message>
    <message>
        <source>Koskettimisto-opaste</source>
        <translation>Keyboard guide</translation>
    </message>
    <message>
        <source>Väri kertoo sävelen, muoto oktaavin. Mustat koskettimet ovat viereisen valkoisen sävelen ylennyksiä tai alennuksia.</source>
        <translation>The colour tells the note, the shape the octave. The black keys are the neighbouring white notes raised or lowered.</translation>
    </message>
    <message>
        <source>iso oktaavi C–H</source>
        <translation>great octave C–B</translation>
    </message>
    <message>
        <source>pieni oktaavi c–h</source>
        <translation>small octave c–b</translation>
    </message>
    <message>
        <source>yksiviivainen c1–h1</source>
        <translation>one-line octave c1–b1</translation>
    </message>
    <message>
        <source>kaksiviivainen c2–h2</source>
        <translation>two-line octave c2–b2</translation>
    </message>
    <message>
        <source>kolmiviivainen c3–h3</source>
        <translation>three-line octave c3–b3</translation>
    </message>
</context>
</TS>
